#pragma once

#include "commands/SrtHistoryDataTable.h"
#include "core/SrtSubTitleDataTable.h"

#include <QString>
#include <memory>
#include <vector>

using TSrtSubTitleDataTableList = std::vector<std::unique_ptr<TSrtSubTitleDataTable>>;

// Undo and redo by whole snapshots: each recorded step keeps a row in the step table and a
// complete copy of the subtitle table as it stood right after the step. Going to a step
// copies its snapshot back into the table it is given; snapshots are never changed.
//
// Two positions are kept apart: the step whose snapshot the live table holds
// (SynchronousStepNo) and the step table's cursor, which the history list moves on its own.
class TSrtHistoryManager {
public:
    TSrtHistoryManager();
    TSrtHistoryManager(const TSrtHistoryManager &) = delete;
    TSrtHistoryManager &operator=(const TSrtHistoryManager &) = delete;
    ~TSrtHistoryManager();

    TSrtHistoryDataTable *HistoryDataTable() const { return FHistoryDataTable.get(); }
    // Item i-1 is the snapshot of step i.
    const TSrtSubTitleDataTableList &HistorySubTitles() const { return FHistorySubTitles; }
    // The snapshot of the step under the step table's cursor; null when there is no step.
    TSrtSubTitleDataTable *CurrentSubTitle() const;
    // 0 when there is no step.
    int SynchronousStepNo() const { return synchronousStepNo; }
    bool CanGoToPrevStep() const { return synchronousStepNo > 1; }
    bool CanGoToNextStep() const { return synchronousStepNo < FHistoryDataTable->RecordCount(); }

    // Records the content of `subtitle` as a new step after the step table's cursor; the
    // steps after the cursor are dropped first. changedRecNo is the record to focus when the
    // step is restored (1 when it is not above 0).
    void Add(const QString &description, int changedRecNo, TSrtSubTitleDataTable &subtitle);
    // Replaces the content of `subTitle` by the snapshot of step stepNo. False, with nothing
    // changed, for the step already held or a number that is not a step.
    bool GoToStep(int stepNo, TSrtSubTitleDataTable &subTitle);
    bool GoToCurrentStep(TSrtSubTitleDataTable &subTitle);
    bool GoToPrevStep(TSrtSubTitleDataTable &subTitle);
    bool GoToNextStep(TSrtSubTitleDataTable &subTitle);
    void ClearSteps();

private:
    void DiscardStepsAfterCursor();
    int FocusLeftByCurrentStep();

    int synchronousStepNo = 0;
    std::unique_ptr<TSrtHistoryDataTable> FHistoryDataTable;
    TSrtSubTitleDataTableList FHistorySubTitles;
};
