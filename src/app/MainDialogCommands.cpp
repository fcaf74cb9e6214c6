// The commands that take their options from a modal dialog: times, text clean-up, split,
// text import, export and merge. A dialog only collects the values; a cancelled one changes
// nothing and commits nothing, and a confirmed one is read before it is freed.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/dialogs/AddAffixOptions.h"
#include "app/dialogs/DeleteAffixStringOptions.h"
#include "app/dialogs/DeleteEmptyOptions.h"
#include "app/dialogs/ExportOptions.h"
#include "app/dialogs/MainDialogs.h"
#include "app/dialogs/MergeOptions.h"
#include "app/dialogs/RemoveAffixOptions.h"
#include "app/dialogs/SplitOptions.h"
#include "app/dialogs/TextImportOptions.h"
#include "app/dialogs/TimeFromResizeOptions.h"
#include "app/dialogs/TimeMoveOptions.h"
#include "app/dialogs/TimeScaleOptions.h"
#include "app/dialogs/TimeToResizeOptions.h"
#include "app/dialogs/TrimOptions.h"
#include "app/widgets/TimeEdit.h"
#include "commands/SrtActionCommander.h"

#include <QFileInfo>

namespace {

using TMergeCommand = void (TSrtActionCommander::*)(TSrtTimeMergeMode, const QString &, MergePosition, bool,
                                                    const QString &);

TMergeCommand MergeCommandOf(TActionId id)
{
    switch (id) {
    case TActionId::actMergeByNo: return &TSrtActionCommander::ExecuteMergeByNo;
    case TActionId::actMergeByTimeFrom: return &TSrtActionCommander::ExecuteMergeByTimeFrom;
    default: return &TSrtActionCommander::ExecuteMergeBySequence;
    }
}

} // namespace

void TfrmMain::ConnectDialogCommands()
{
    using A = TActionId;
    TActionRegistry &actions = *FActions;
    actions.Connect(A::actMoveTime, this, &TfrmMain::actMoveTimeExecute);
    actions.Connect(A::actResizeTimeFrom, this, &TfrmMain::actResizeTimeFromExecute);
    actions.Connect(A::actResizeTimeTo, this, &TfrmMain::actResizeTimeToExecute);
    actions.Connect(A::actScaleTime, this, &TfrmMain::actScaleTimeExecute);
    actions.Connect(A::actAddAffix, this, &TfrmMain::actAddAffixExecute);
    actions.Connect(A::actRemoveAffix, this, &TfrmMain::actRemoveAffixExecute);
    actions.Connect(A::actDeleteAffixString, this, &TfrmMain::actDeleteAffixStringExecute);
    actions.Connect(A::actTrimWhiteSpace, this, &TfrmMain::actTrimWhiteSpaceExecute);
    actions.Connect(A::actDeleteEmptySubTitle, this, &TfrmMain::actDeleteEmptySubTitleExecute);
    actions.Connect(A::actSplitSub, this, &TfrmMain::actSplitSubExecute);
    actions.Connect(A::actImportText, this, &TfrmMain::actImportTextExecute);
    actions.Connect(A::actExport, this, &TfrmMain::actExportExecute);
    for (A id : {A::actMergeBySequence, A::actMergeByNo, A::actMergeByTimeFrom})
        actions.Connect(id, [this, id] { Merge(id); });
}

bool TfrmMain::RunOptions(TOptionsDialog &dialog)
{
    for (TTimeEdit *edit : dialog.TimeEdits()) {
        edit->SetOnKeyPress(edtTimeKeyPress);
        edit->SetOnValidate(edtTimePropertiesValidate);
    }
    dialog.SetMessenger([this](QMessageBox::Icon icon, const QString &caption, const QString &text,
                               QMessageBox::StandardButtons buttons) {
        return Dialogs().MessageBox(icon, caption, text, buttons);
    });
    return Dialogs().Exec(dialog) == QDialog::Accepted;
}

void TfrmMain::RunTimeOffset(TTimeOffsetOptions &dialog,
                             void (TSrtActionCommander::*command)(TSrtTimeMoveDirection, const TSrtTimeManager &,
                                                                  const TRecNoList &))
{
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    (srtCommander.get()->*command)(dialog.Direction(), dialog.OffsetTime(), recNos);
}

void TfrmMain::actMoveTimeExecute()
{
    TfrmTimeMoveOptions dialog;
    RunTimeOffset(dialog, &TSrtActionCommander::ExecuteMoveTime);
}

void TfrmMain::actResizeTimeFromExecute()
{
    TfrmTimeFromResizeOptions dialog;
    RunTimeOffset(dialog, &TSrtActionCommander::ExecuteResizeTimeFrom);
}

void TfrmMain::actResizeTimeToExecute()
{
    TfrmTimeToResizeOptions dialog;
    RunTimeOffset(dialog, &TSrtActionCommander::ExecuteResizeTimeTo);
}

void TfrmMain::actScaleTimeExecute()
{
    TfrmTimeScaleOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteScaleTime(dialog.NewTimeMin(), dialog.NewTimeMax(), recNos);
}

void TfrmMain::actAddAffixExecute()
{
    TfrmAddAffixOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteAddAffix(dialog.Prefix(), dialog.Postfix(), recNos);
}

void TfrmMain::actRemoveAffixExecute()
{
    TfrmRemoveAffixOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteRemoveAffix(dialog.Prefix(), dialog.Postfix(), !dialog.IgnoreCase(), recNos);
}

void TfrmMain::actDeleteAffixStringExecute()
{
    TfrmDeleteAffixStringOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteDeleteAffix(dialog.DeletePrefixLength(), dialog.DeletePostfixLength(), recNos);
}

void TfrmMain::actTrimWhiteSpaceExecute()
{
    TfrmTrimOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteTrimWhiteSpace(dialog.TrimLeft(), dialog.TrimRight(), dialog.TrimEmptyLine(), recNos);
}

void TfrmMain::actDeleteEmptySubTitleExecute()
{
    TfrmDeleteEmptyOptions dialog;
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteDeleteEmptySubTitle(dialog.IncludeWhiteSpaceLine(), recNos);
}

// Unlike the other dialog commands, the split commits the pending edit before its dialog: the
// dialog shows the record's text as edited. There is no record to split only in an empty view:
// the table also reports its end while the cursor stands on the last record (after a save's
// renumbering, say), which is a record like any other.
void TfrmMain::actSplitSubExecute()
{
    TSrtSubTitleDataTable *table = srtCommander->SrtSubTitle();
    if (table->RecordCount() == 0 && table->State() != TDataSetState::dsInsert)
        return;
    CommitEditing();
    TfrmSplitOptions dialog;
    dialog.SetText(table->CurrentContent());
    if (!RunOptions(dialog))
        return;
    srtCommander->ExecuteSplitCurrent(dialog.GetSplitedSub());
}

void TfrmMain::actImportTextExecute()
{
    TfrmTextImportOptions dialog;
    dialog.SetOpenDialog([this](const QString &proposal) {
        return Dialogs().RunFileDialog(TfrmTextImportOptions::OpenDialogKind, proposal);
    });
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    srtCommander->ExecuteImportText(dialog.Text(), dialog.Separator());
}

void TfrmMain::actExportExecute()
{
    TfrmExportOptions dialog;
    const QString shown = StatusText();
    dialog.SetExportDialog([this](const QString &proposal) { return Dialogs().RunFileDialog(MainDialogs::Export, proposal); },
                           shown.isEmpty() ? QString() : QFileInfo(shown).completeBaseName());
    dialog.SetEncoding(srtCommander->FileEncoding());
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteExportFile(dialog.FileName(), recNos, dialog.Encoding());
}

void TfrmMain::Merge(TActionId id)
{
    TfrmMergeOptions dialog;
    dialog.SetImportDialog([this](const QString &proposal) { return Dialogs().RunFileDialog(MainDialogs::Import, proposal); });
    dialog.SetSubCaption(QString::fromUtf8(ActionRow(id).Caption));
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    (srtCommander.get()->*MergeCommandOf(id))(dialog.TimeMergeMode(), dialog.Separator(), dialog.MergePosition(),
                                               dialog.ImportUnmatched(), dialog.ImportFileName());
}
