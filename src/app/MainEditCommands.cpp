// Record commands, combining, file import, auto-save and the focus moves of the window.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "commands/SrtActionCommander.h"

#include <QPlainTextEdit>

// The new record's text is what the user types next.
void TfrmMain::actNewRecExecute()
{
    CommitEditing();
    srtCommander->ExecuteAppendAfterCurrent();
    grpEdit->ContentMemo()->setFocus();
}

void TfrmMain::actNewRecBeforeExecute()
{
    CommitEditing();
    srtCommander->ExecuteInsertBeforeCurrent();
    grpEdit->ContentMemo()->setFocus();
}

void TfrmMain::actUpdateRecExecute()
{
    CommitEditing();
}

void TfrmMain::actCancelUpdateRecExecute()
{
    grpEdit->Cancel();
}

void TfrmMain::actDeleteRecExecute()
{
    const auto answer = Dialogs().MessageBox(QMessageBox::Warning, tr("删除记录"),
                                             tr("确实要删除选定记录吗？"),
                                             QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    // A pending edit becomes a step of its own first: folded into the deletion, no step of the
    // history would hold both the edit and the deleted records.
    const QList<int> rows = gridSub->PostEditKeepingSelection();
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::Edit);
    gridSub->DeleteRows(rows);
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::DeleteRecords);
}

void TfrmMain::actResetNosExecute()
{
    CommitEditing();
    srtCommander->ExecuteResetNos();
}

void TfrmMain::actAutoSaveExecute()
{
    srtCommander->SetAutoSave(FActions->Action(TActionId::actAutoSave)->isChecked());
    CommitEditing();
    srtCommander->ExecuteAutoSave();
}

// Data changes arrive from inside the table's own work (a post, a restored step, an
// operation's last EnableControls), where writing the file would renumber the records under
// it; the save runs once that work is done, and not while an edit is still pending.
void TfrmMain::dscSourceDataChange()
{
    SyncRecovery();
    if (FAutoSavePending || !srtCommander->CanAutoSave())
        return;
    FAutoSavePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FAutoSavePending = false;
            if (srtCommander->SrtSubTitle()->State() == TDataSetState::dsBrowse)
                Guarded([this] { srtCommander->ExecuteAutoSave(); });
            SyncRecovery();
        },
        Qt::QueuedConnection);
}

// Down stops only at the last row: with no focused row (-1) it goes to the first. Up needs a
// row above the focused one, so with none it does nothing.
void TfrmMain::MoveFocus(int step)
{
    const int row = gridSub->FocusedRow();
    const int target = row + step;
    if ((step < 0 && row <= 0) || target < 0 || target >= FSubTitleModel->rowCount())
        return;
    gridSub->FocusRow(target);
    SelectFocusedRowOnly();
    QPlainTextEdit *memo = grpEdit->ContentMemo();
    if (memo->hasFocus())
        memo->selectAll();
}

void TfrmMain::actFocusUpExecute()
{
    MoveFocus(-1);
}

void TfrmMain::actFocusDownExecute()
{
    MoveFocus(1);
}

void TfrmMain::Combine(bool multiLine, ActionScope scope)
{
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(scope);
    if (multiLine)
        srtCommander->ExecuteCombineMultiLine(recNos);
    else
        srtCommander->ExecuteCombineSingleLine(recNos);
}

void TfrmMain::actImportExecute()
{
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::Import, QString());
    if (fileName.isEmpty())
        return;
    CommitEditing();
    srtCommander->ExecuteImportFile(fileName);
}
