// The timing checks in the window: the status bar's count, going from problem to problem and
// the column of durations and reading speeds. None of it changes the subtitles or the history.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/config/GlobalConfig.h"
#include "app/grid/SubTitleGrid.h"
#include "commands/SrtActionCommander.h"
#include "operations/TimingChecker.h"

void TfrmMain::ConnectCheckCommands()
{
    FActions->Connect(TActionId::actPriorProblem, [this] { GoToProblem(-1); });
    FActions->Connect(TActionId::actNextProblem, [this] { GoToProblem(1); });
    FActions->Connect(TActionId::actShowTimingColumn, this, &TfrmMain::actShowTimingColumnExecute);
    connect(FTimingChecker.get(), &TTimingChecker::ProblemsChanged, this, &TfrmMain::ShowCheckState);
    ShowCheckState();
}

void TfrmMain::ApplyTimingSettings()
{
    const TTimingCheckSettings &settings = globalConfig->TimingChecks();
    FTimingChecker->SetLimits(settings.Limits());
    srtCommander->SetNewRecordTiming(settings.NewRecordTiming());
    FActions->Action(TActionId::actShowTimingColumn)->setChecked(settings.ShowTimingColumn());
    gridSub->SetTimingColumnVisible(settings.ShowTimingColumn());
}

void TfrmMain::StoreTimingSettings()
{
    globalConfig->TimingChecks().SetShowTimingColumn(gridSub->TimingColumnVisible());
}

void TfrmMain::ShowCheckState()
{
    const TTimingChecker &checker = *FTimingChecker;
    if (checker.ProblemCount() == 0) {
        SetChecksText(tr("时间检查：无问题"));
        return;
    }
    SetChecksText(tr("时间检查：%1 条有问题（错误 %2，警告 %3）")
                      .arg(checker.ProblemCount())
                      .arg(checker.ErrorCount())
                      .arg(checker.WarningCount()));
}

// A pending edit is posted first, as any move to another record does, so the search starts
// where the edited record stands once it is sorted in.
void TfrmMain::GoToProblem(int step)
{
    gridSub->PostEditKeepingSelection();
    const int row = FTimingChecker->ProblemRow(gridSub->FocusedRow(), step);
    if (row < 0)
        return;
    gridSub->FocusRow(row);
    SelectFocusedRowOnly();
}

void TfrmMain::actShowTimingColumnExecute()
{
    gridSub->SetTimingColumnVisible(FActions->Action(TActionId::actShowTimingColumn)->isChecked());
}
