#include "commands/SrtHistoryManager.h"

#include "core/TableGuards.h"

TSrtHistoryManager::TSrtHistoryManager() : FHistoryDataTable(std::make_unique<TSrtHistoryDataTable>())
{
    ClearSteps();
}

TSrtHistoryManager::~TSrtHistoryManager() = default;

TSrtSubTitleDataTable *TSrtHistoryManager::CurrentSubTitle() const
{
    const int recNo = FHistoryDataTable->RecNo();
    if (recNo < 1 || recNo > static_cast<int>(FHistorySubTitles.size()))
        return nullptr;
    return FHistorySubTitles[recNo - 1].get();
}

// The redo tail is measured from the cursor, not from the synchronized step: a row the user
// focused in the history list without restoring it still decides what is kept.
void TSrtHistoryManager::DiscardStepsAfterCursor()
{
    TSrtHistoryDataTable &steps = *FHistoryDataTable;
    const int cursor = steps.RecNo();
    if (cursor == -1 || cursor == steps.RecordCount())
        return;
    TControlsDisabled controls(steps);
    for (int k = steps.RecordCount(); k > cursor; --k) {
        steps.SetRecNo(k);
        steps.Delete();
        FHistorySubTitles.erase(FHistorySubTitles.begin() + (k - 1));
    }
}

int TSrtHistoryManager::FocusLeftByCurrentStep()
{
    TSrtHistoryDataTable &steps = *FHistoryDataTable;
    if (steps.Eof() || steps.Bof())
        return 1;
    return steps.CurrentLaterRecNo();
}

void TSrtHistoryManager::Add(const QString &description, int changedRecNo, TSrtSubTitleDataTable &subtitle)
{
    DiscardStepsAfterCursor();
    TSrtHistoryDataTable &steps = *FHistoryDataTable;
    const int stepNo = steps.RecordCount() + 1;
    const int earlyRecNo = FocusLeftByCurrentStep();
    const int laterRecNo = changedRecNo > 0 ? changedRecNo : 1;

    TControlsDisabled stepControls(steps);
    // The snapshot is taken before the row is added, so a failed copy adds neither.
    auto snapshot = std::make_unique<TSrtSubTitleDataTable>();
    {
        TControlsDisabled subtitleControls(subtitle);
        snapshot->CopyFrom(&subtitle);
    }
    FHistorySubTitles.reserve(FHistorySubTitles.size() + 1);
    steps.Append();
    steps.SetCurrentNo(stepNo);
    steps.SetCurrentDescription(description);
    steps.SetCurrentEarlyRecNo(earlyRecNo);
    steps.SetCurrentLaterRecNo(laterRecNo);
    steps.Post();
    FHistorySubTitles.push_back(std::move(snapshot));
    synchronousStepNo = stepNo;
}

bool TSrtHistoryManager::GoToStep(int stepNo, TSrtSubTitleDataTable &subTitle)
{
    TSrtHistoryDataTable &steps = *FHistoryDataTable;
    if (stepNo == synchronousStepNo || stepNo < 1 || stepNo > steps.RecordCount())
        return false;
    // The content is in place, and its views told, before the step table's cursor moves: the
    // history list's owner answers that move by marking the restored focus in the grid.
    {
        TControlsDisabled controls(subTitle);
        subTitle.CopyFrom(FHistorySubTitles[stepNo - 1].get());
        const int laterRecNo = steps.ValueAt(stepNo, SrtHistoryTable::FieldLaterRecNo).Integer();
        if (laterRecNo > 0 && laterRecNo <= subTitle.RecordCount())
            subTitle.SetRecNo(laterRecNo);
    }
    synchronousStepNo = stepNo;
    steps.SetRecNo(stepNo);
    return true;
}

bool TSrtHistoryManager::GoToCurrentStep(TSrtSubTitleDataTable &subTitle)
{
    return GoToStep(FHistoryDataTable->RecNo(), subTitle);
}

bool TSrtHistoryManager::GoToPrevStep(TSrtSubTitleDataTable &subTitle)
{
    return GoToStep(synchronousStepNo - 1, subTitle);
}

bool TSrtHistoryManager::GoToNextStep(TSrtSubTitleDataTable &subTitle)
{
    return GoToStep(synchronousStepNo + 1, subTitle);
}

void TSrtHistoryManager::ClearSteps()
{
    synchronousStepNo = 0;
    FHistoryDataTable->Clear();
    FHistorySubTitles.clear();
}
