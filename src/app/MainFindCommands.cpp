// Filter, find and replace from the ribbon's search controls, undo, redo and the history list.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/grid/HistoryList.h"
#include "app/ribbon/RegexFieldCheck.h"
#include "app/ribbon/Ribbon.h"
#include "commands/SrtActionCommander.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The item of the search mode box that makes the search text a regular expression.
constexpr int RegexModeIndex = 3;

} // namespace

void TfrmMain::ConnectFindControls()
{
    FRegexFieldCheck = new TRegexFieldCheck(dxRibbon->FilterEdit(), dxRibbon->FilterModeBox(),
                                            dxRibbon->FilterCaseSensitiveBox(), RegexModeIndex, this);
    const auto change = [this] { Guarded([this] { edtFilterChange(); }); };
    connect(dxRibbon->FilterEdit(), &QLineEdit::returnPressed, this, [this] { Guarded([this] { edtFilterKeyDown(); }); });
    // Keystrokes that come faster than a filter of a large file takes would queue up one
    // filter each; live filtering waits for a short pause and filters the latest text only.
    FLiveFilterTimer = new QTimer(this);
    FLiveFilterTimer->setSingleShot(true);
    FLiveFilterTimer->setInterval(LiveFilterPauseMs);
    connect(FLiveFilterTimer, &QTimer::timeout, this, change);
    connect(dxRibbon->FilterEdit(), &QLineEdit::textChanged, FLiveFilterTimer, qOverload<>(&QTimer::start));
    connect(dxRibbon->FilterModeBox(), &QComboBox::currentIndexChanged, this, change);
    connect(dxRibbon->FilterCaseSensitiveBox(), &QCheckBox::toggled, this, change);
    connect(dxRibbon->RapidFilterBox(), &QCheckBox::toggled, this, change);
}

FilterMode TfrmMain::SelectedFilterMode() const
{
    switch (dxRibbon->FilterModeBox()->currentIndex()) {
    case 1: return fmStartsWith;
    case 2: return fmEndsWith;
    case RegexModeIndex: return fmRegExp;
    default: return fmInclude;
    }
}

FindMode TfrmMain::SelectedFindMode() const
{
    switch (dxRibbon->FilterModeBox()->currentIndex()) {
    case 1: return fdStartsWith;
    case 2: return fdEndsWith;
    case RegexModeIndex: return fdRegExp;
    default: return fdInclude;
    }
}

QString TfrmMain::FindText() const
{
    return dxRibbon->FilterEdit()->text();
}

bool TfrmMain::CaseSensitive() const
{
    return dxRibbon->FilterCaseSensitiveBox()->isChecked();
}

void TfrmMain::actFilterExecute()
{
    FLiveFilterTimer->stop();
    srtCommander->ExecuteFilter(SelectedFilterMode(), CaseSensitive(), FindText());
    SelectFocusedRowOnly();
}

void TfrmMain::actClearFilterExecute()
{
    FLiveFilterTimer->stop();
    {
        // Resetting the mode is part of clearing, not a change that filters live.
        const QSignalBlocker blocker(dxRibbon->FilterModeBox());
        dxRibbon->FilterModeBox()->setCurrentIndex(0);
    }
    srtCommander->ExecuteClearFilter();
    SelectFocusedRowOnly();
}

void TfrmMain::ShowNothingFound()
{
    Dialogs().MessageBox(QMessageBox::Warning, tr("查找"), tr("找不到匹配项。"),
                         QMessageBox::Ok);
}

// A live filter due must not start while a search runs: the window's events go on meanwhile.
void TfrmMain::Find(bool (TSrtActionCommander::*find)(FindMode, bool, const QString &))
{
    FLiveFilterTimer->stop();
    if ((srtCommander.get()->*find)(SelectedFindMode(), CaseSensitive(), FindText()))
        SelectFocusedRowOnly();
    else
        ShowNothingFound();
}

void TfrmMain::Replace(bool (TSrtActionCommander::*replace)(FindMode, bool, const QString &, const QString &))
{
    FLiveFilterTimer->stop();
    if ((srtCommander.get()->*replace)(SelectedFindMode(), CaseSensitive(), FindText(), dxRibbon->ReplaceEdit()->text()))
        SelectFocusedRowOnly();
    else
        ShowNothingFound();
}

void TfrmMain::edtFilterKeyDown()
{
    Execute(TActionId::actFilter);
}

// A pattern still being typed is often invalid for a while: live filtering waits for a valid
// one, which the field's own check points the way to, instead of a message per keystroke.
void TfrmMain::edtFilterChange()
{
    if (dxRibbon->RapidFilterBox()->isChecked() && FRegexFieldCheck->Problem().isEmpty())
        Execute(TActionId::actFilter);
}

void TfrmMain::ShowFilterState()
{
    const TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    if (!table.Filtered() || table.Filter().isEmpty()) {
        SetFilterStatusText(QString());
        return;
    }
    SetFilterStatusText(tr("已筛选：显示 %1 / %2 条").arg(table.RecordCount()).arg(table.UnfilteredRecordCount()));
}

// A hand edit not yet recorded becomes the step "编辑" first, so that undo takes away exactly
// that edit and redo gives it back; restoring a step over it would lose it.
void TfrmMain::actUndoExecute()
{
    CommitEditing();
    srtCommander->ExecuteGoToPrevHistoryStep();
}

void TfrmMain::actRedoExecute()
{
    CommitEditing();
    srtCommander->ExecuteGoToNextHistoryStep();
}

// A step picked in the history list, its hand edit recorded first as for undo. Recording it
// drops the steps after the one in force, so a pick among those stays on the new step.
void TfrmMain::grdHistoryStepPicked(int row)
{
    TSrtHistoryManager &history = *srtCommander->HistoryManager();
    const int inForce = history.SynchronousStepNo();
    CommitEditing();
    if (history.SynchronousStepNo() != inForce && row + 1 > inForce)
        return;
    history.HistoryDataTable()->SetRecNo(row + 1);
}

void TfrmMain::grdHistoryFocusedRecordChanged()
{
    srtCommander->ExecuteGoToCurrentHistoryStep();
    SelectFocusedRowOnly();
    UpdateHistoryActions();
}

bool TfrmMain::HasUnrecordedEdit() const
{
    const TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    return !srtCommander->IsHistorySaved() || (table.State() != TDataSetState::dsBrowse && table.Modified());
}

// An unrecorded hand edit can be undone (it is recorded first) but leaves nothing to redo.
void TfrmMain::UpdateHistoryActions()
{
    const TSrtHistoryManager &history = *srtCommander->HistoryManager();
    const bool edited = HasUnrecordedEdit();
    FActions->SetEnabled(TActionId::actUndo, history.CanGoToPrevStep() || edited);
    FActions->SetEnabled(TActionId::actRedo, history.CanGoToNextStep() && !edited);
}
