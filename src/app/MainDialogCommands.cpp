// The commands that take their options from a modal dialog: times, text clean-up, split,
// text import, export and merge. A dialog only collects the values; a cancelled one changes
// nothing and commits nothing, and a confirmed one is read before it is freed.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/config/GlobalConfig.h"
#include "app/dialogs/AddAffixOptions.h"
#include "app/dialogs/ChineseConvertOptions.h"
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
#include "app/player/MediaPlayer.h"
#include "app/widgets/TimeEdit.h"
#include "commands/SrtActionCommander.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

using TMergeCommand = void (TSrtActionCommander::*)(TSrtTimeMergeMode, const QString &, MergePosition, bool,
                                                    const QString &);

// Maps a merge action to the commander's merge command. Any id other than actMergeByNo and
// actMergeByTimeFrom, including actMergeBySequence itself, falls to the merge by sequence.
TMergeCommand MergeCommandOf(TActionId id)
{
    switch (id) {
    case TActionId::actMergeByNo: return &TSrtActionCommander::ExecuteMergeByNo;
    case TActionId::actMergeByTimeFrom: return &TSrtActionCommander::ExecuteMergeByTimeFrom;
    default: return &TSrtActionCommander::ExecuteMergeBySequence;
    }
}

} // namespace

// Binds each dialog action to its handler. The three merge actions share Merge, and the six
// conversions share ConvertChinese. Each lambda keeps its own id or direction by value, so every
// action runs with its own.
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
    // Pairs each conversion action with the direction its dialog opens on.
    const std::pair<A, TChineseConversion> conversions[] = {
        {A::actConvertS2T, ccSimplifiedToTraditional}, {A::actConvertT2S, ccTraditionalToSimplified},
        {A::actConvertS2TW, ccSimplifiedToTaiwan},     {A::actConvertTW2S, ccTaiwanToSimplified},
        {A::actConvertS2HK, ccSimplifiedToHongKong},   {A::actConvertHK2S, ccHongKongToSimplified}};
    // The init-capture copies the direction into the lambda, because the lambda outlives this
    // local table.
    for (const auto &[id, conversion] : conversions)
        actions.Connect(id, [this, conversion = conversion] { ConvertChinese(conversion); });
}

// Every dialog command runs through here. It gives the dialog's time edits the window's own key
// and validation handlers, and sends the dialog's message boxes through Dialogs(). The result is
// true only when the dialog was accepted.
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
    // Run through Dialogs() rather than the dialog's own exec, so the TMainDialogs given to the
    // window decides how the dialog is shown.
    return Dialogs().Exec(dialog) == QDialog::Accepted;
}

// Shared by the move and the two resize commands, which differ only in their dialog and in the
// commander member called. The dialog supplies the direction, the offset and the scope.
void TfrmMain::RunTimeOffset(TTimeOffsetOptions &dialog,
                             void (TSrtActionCommander::*command)(TSrtTimeMoveDirection, const TSrtTimeManager &,
                                                                  const TRecNoList &))
{
    if (!RunOptions(dialog))
        return;
    // The pending edit is posted before the scope is read, so the record numbers describe the
    // table as posted and not as it stood before the edit was sorted in.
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

// The first start and the last end among a scope's records: what scaling starts from.
std::pair<QString, QString> TfrmMain::ScopeSpan(ActionScope scope) const
{
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    const TRecNoList recNos = GetRecNosByScope(scope);
    QString first;
    QString last;
    for (int recNo : recNos) {
        const QString from = table.ValueAt(recNo, SrtTable::FieldTimeFrom).Text();
        const QString to = table.ValueAt(recNo, SrtTable::FieldTimeTo).Text();
        // An empty `first` means nothing has been seen yet, so the first record's times are always
        // taken.
        if (first.isEmpty() || from < first)
            first = from;
        if (last.isEmpty() || to > last)
            last = to;
    }
    return {first, last};
}

void TfrmMain::actScaleTimeExecute()
{
    TfrmTimeScaleOptions dialog;
    // The dialog asks for the span of whichever scope the user picks while it is open. It reads
    // the posted records, since nothing is committed before confirmation.
    dialog.SetSpanReader([this](ActionScope scope) { return ScopeSpan(scope); });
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
    // Stored only after the command returned, so a cancelled or failed add leaves the proposal for
    // the next removal as it was.
    FLastAffix = {dialog.Prefix(), dialog.Postfix()};
}

void TfrmMain::actRemoveAffixExecute()
{
    TfrmRemoveAffixOptions dialog;
    // Offers the prefix and suffix last added as the text to remove.
    dialog.Propose(FLastAffix.first, FLastAffix.second);
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    // IgnoreCase is passed inverted, so the command gets true when case must match.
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
    // The command does not report what it deleted, so the record count is compared instead. For
    // example, 120 records before and 120 after means nothing was empty in the scope, and the user
    // is told so.
    const int before = srtCommander->SrtSubTitle()->RecordCount();
    srtCommander->ExecuteDeleteEmptySubTitle(dialog.IncludeWhiteSpaceLine(), recNos);
    if (srtCommander->SrtSubTitle()->RecordCount() == before)
        Dialogs().MessageBox(QMessageBox::Information, tr("删除空字幕"),
                             tr("所选范围内没有空字幕，没有删除任何记录。"), QMessageBox::Ok);
}

void TfrmMain::ConvertChinese(TChineseConversion conversion)
{
    // The dialog opens on the direction of the action that was chosen. The user can still pick
    // another direction, and Conversion() returns the one picked.
    TfrmChineseConvertOptions dialog(conversion);
    // The preview reads the records as posted; a pending edit is committed only once the
    // dialog is confirmed, as for the other dialog commands.
    dialog.SetPreviewSource([this](TChineseConversion chosen, ActionScope scope) {
        // Scope is resolved anew on each preview call, and at most PreviewCount records are
        // converted for display.
        return srtCommander->ExecutePreviewChineseConversion(chosen, GetRecNosByScope(scope),
                                                             TfrmChineseConvertOptions::PreviewCount);
    });
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteConvertChinese(dialog.Conversion(), recNos);
}

// Unlike the other dialog commands, the split commits the pending edit before its dialog: the
// dialog shows the record's text as edited. There is no record to split only in an empty view:
// the table also reports its end while the cursor stands on the last record (after a save's
// renumbering, say), which is a record like any other.
void TfrmMain::actSplitSubExecute()
{
    TSrtSubTitleDataTable *table = srtCommander->SrtSubTitle();
    // The only early exit is an empty table that is not inserting. A record being inserted counts
    // as a record to split, even with nothing posted yet.
    if (table->RecordCount() == 0 && table->State() != TDataSetState::dsInsert)
        return;
    // The edit stays committed even if the split dialog is then cancelled.
    CommitEditing();
    TfrmSplitOptions dialog;
    dialog.SetText(table->CurrentContent());
    if (!RunOptions(dialog))
        return;
    // Works on the current record alone; the dialog has no scope.
    srtCommander->ExecuteSplitCurrent(dialog.GetSplitedSub());
}

// Where imported subtitles start one after another: at the frame on screen, or without a
// video a gap after the last subtitle ends.
int TfrmMain::SequenceStartMs() const
{
    if (FMediaPlayer->IsMediaOpen())
        return int(std::llround(FMediaPlayer->CurrentPosition() * 1000.0));
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    // -1 means no end has been read yet. An empty table therefore starts at 0.
    int lastEnd = -1;
    // Every record is scanned, because the last record need not end latest.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        TSrtTimeManager end;
        end.Parse(table.ValueAt(recNo, SrtTable::FieldTimeTo).Text());
        lastEnd = std::max(lastEnd, end.TotalMilliSeconds());
    }
    // The gap for new records is added after the latest end. For example, a latest end of 65000
    // and a gap of 200 give 65200.
    return lastEnd < 0 ? 0 : lastEnd + srtCommander->NewRecordTiming().GapMs;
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
    // Left empty unless the dialog asks for sequential times. It is computed after the commit, so
    // a pending edit's end time counts.
    std::optional<int> startMs;
    if (dialog.SequentialTimes())
        startMs = SequenceStartMs();
    srtCommander->ExecuteImportText(dialog.Text(), dialog.Separator(), startMs);
}

void TfrmMain::actExportExecute()
{
    TfrmExportOptions dialog;
    const QString shown = StatusText();
    // The proposal is the shown file's base name. For example, "film.srt" gives "film", and
    // nothing is proposed when no file name is shown.
    QString proposal = shown.isEmpty() ? QString() : QFileInfo(shown).completeBaseName();
    // Exports of a project tend to go to one folder of their own, not the subtitle's.
    TMainWindowStateManager &state = globalConfig->MainWindowStateManager();
    // A remembered export folder is used only while it still exists as a folder. Otherwise the
    // bare name is left to the file dialog's own folder.
    if (!state.ExportFolder().isEmpty() && QFileInfo(state.ExportFolder()).isDir())
        proposal = QDir(state.ExportFolder()).filePath(proposal);
    dialog.SetExportDialog([this](const QString &proposal) { return Dialogs().RunFileDialog(MainDialogs::Export, proposal); },
                           proposal);
    dialog.SetEncoding(srtCommander->FileEncoding());
    if (!RunOptions(dialog))
        return;
    CommitEditing();
    const TRecNoList recNos = GetRecNosByScope(dialog.Scope());
    srtCommander->ExecuteExportFile(dialog.FileName(), recNos, dialog.Encoding());
    // Remembered only after the export returned. A failed export leaves the previous folder in
    // place.
    state.SetExportFolder(QFileInfo(dialog.FileName()).absolutePath());
}

void TfrmMain::Merge(TActionId id)
{
    TfrmMergeOptions dialog;
    // The file to merge in is picked from inside the dialog, through the window's import file
    // dialog.
    dialog.SetImportDialog([this](const QString &proposal) { return Dialogs().RunFileDialog(MainDialogs::Import, proposal); });
    // The dialog's caption names the merge it was opened for, taken from the action's own caption.
    dialog.SetSubCaption(ActionCaption(ActionRow(id)));
    if (!RunOptions(dialog))
        return;
    // The commander member matching the action is called only after the edit is posted, with all
    // options read from the confirmed dialog.
    CommitEditing();
    (srtCommander.get()->*MergeCommandOf(id))(dialog.TimeMergeMode(), dialog.Separator(), dialog.MergePosition(),
                                               dialog.ImportUnmatched(), dialog.ImportFileName());
}
