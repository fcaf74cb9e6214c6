/*
 * Runs every command of an SRT editor on one live table, owned by the SRT file object in
 * FSrtSubTitleFile, alongside a snapshot history and the time helpers that read the table. Editing
 * commands build a short-lived operation on the live table through RunRecorded, which frees it and
 * then asks for a history step; queries and view changes go through RunUnrecorded and record
 * nothing. Opening picks a reader by the file's content: SSA scripts are converted through
 * ssaFile, and other formats are read by the base class through CreateReadingFile and
 * KeepReadingFile. A format other than SRT leaves its data in FFormatData, which then decides how
 * saving writes. Each history step rebinds timeLocateExecuter to the snapshot in force, while
 * liveLocateExecuter stays on the live table.
 */
#include "commands/SrtActionCommander.h"

#include "core/TableGuards.h"
#include "formats/FileTypeRecognizer.h"
#include "formats/FormatSubTitleFile.h"
#include "formats/MicroDvdSubTitleData.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/SrtAddRecordExecuter.h"
#include "operations/SrtAffixAddExecuter.h"
#include "operations/SrtAffixRemoveExecuter.h"
#include "operations/SrtAffixStringDeleteExecuter.h"
#include "operations/SrtChineseConvertExecuter.h"
#include "operations/SrtCombineExecuter.h"
#include "operations/SrtDeleteEmptyExecuter.h"
#include "operations/SrtFileExportExecuter.h"
#include "operations/SrtFileImportExecuter.h"
#include "operations/SrtFileNoMergeExecuter.h"
#include "operations/SrtFileSequenceMergeExecuter.h"
#include "operations/SrtFileTimeFromMergeExecuter.h"
#include "operations/SrtFilterExecuter.h"
#include "operations/SrtFindReplaceExecuter.h"
#include "operations/SrtFromSsaFileImportExecuter.h"
#include "operations/SrtMoveToPlayerTimeExecuter.h"
#include "operations/SrtResetNosExecuter.h"
#include "operations/SrtSplitExecuter.h"
#include "operations/SrtTextImportExecuter.h"
#include "operations/SrtTimeExecuter.h"
#include "operations/SrtTimeFromResizeExecuter.h"
#include "operations/SrtTimeLocateExecuter.h"
#include "operations/SrtTimeMoveExecuter.h"
#include "operations/SrtTimeScaleExecuter.h"
#include "operations/SrtSnapToCutsExecuter.h"
#include "operations/SrtTimeToResizeExecuter.h"
#include "operations/SrtToSsaFileExportExecuter.h"
#include "operations/SrtTrimExecuter.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <type_traits>

namespace {

// The frame of every editing command: the operation is set up and run by `run`, freed, and
// then the command is recorded under `description` if it posted or deleted anything. An
// error of the operation leaves through here before anything is recorded.
template <typename TExecuter, typename TRun>
auto RunRecorded(TSrtActionCommander &commander, std::unique_ptr<TExecuter> executer,
                 const QString &description, TRun run)
{
    using TResult = std::invoke_result_t<TRun, TExecuter &>;
    // Both branches free the executer before ExecuteAddCurrentToHistory, so the step is taken only
    // once the operation object is gone. If run throws, neither the reset nor the recording is
    // reached, and the unique_ptr frees the executer while the stack unwinds.
    if constexpr (std::is_void_v<TResult>) {
        run(*executer);
        executer.reset();
        commander.ExecuteAddCurrentToHistory(description);
    } else {
        // The result is held across the reset and the recording, then returned, for example the
        // int of ExecuteSnapToShotCuts or the bool of a replace.
        TResult result = run(*executer);
        executer.reset();
        commander.ExecuteAddCurrentToHistory(description);
        return result;
    }
}

// Builds the executer on the live table. ExecuteExportFile needs another construction, so it
// passes its own executer to the first overload.
template <typename TExecuter, typename TRun>
auto RunRecorded(TSrtActionCommander &commander, const QString &description, TRun run)
{
    return RunRecorded(commander, std::make_unique<TExecuter>(commander.SrtSubTitle()), description, run);
}

// A view change or query: the operation runs and nothing is recorded.
template <typename TExecuter, typename TRun>
auto RunUnrecorded(TSrtActionCommander &commander, TRun run)
{
    // The executer lives on the stack and is destroyed when run returns; nothing reaches the
    // history.
    TExecuter executer(commander.SrtSubTitle());
    return run(executer);
}

// `find` is a pointer to one of TFindReplaceExecuter's finder members, so all four find commands
// share the same setup and differ only in the call.
template <typename TFind>
bool Find(TSrtActionCommander &commander, FindMode mode, bool caseSensitive, const QString &findText, TFind find)
{
    return RunUnrecorded<TFindReplaceExecuter>(commander, [&](TFindReplaceExecuter &executer) {
        executer.SetMode(mode);
        executer.SetCaseSensitive(caseSensitive);
        executer.SetFindText(findText);
        executer.SetRunWatch(commander.RegexRunWatch());
        // Calls the chosen finder on the configured executer; its bool says whether a match was
        // found.
        return (executer.*find)();
    });
}

// Shared by the move and both resize commands, whose executers all take a direction, an offset and
// the records to change.
template <typename TExecuter>
void MoveTimes(TSrtActionCommander &commander, const QString &description, TSrtTimeMoveDirection direction,
               const TSrtTimeManager &offsettime, const TRecNoList &recNos)
{
    RunRecorded<TExecuter>(commander, description, [&](TExecuter &executer) {
        executer.SetDirection(direction);
        executer.SetOffsetTime(offsettime);
        executer.SetRecNos(recNos);
        executer.MoveTime();
    });
}

} // namespace

// The file object comes first because SrtSubTitle() reads its table, and all three time executers
// are built on that table. Both locators therefore start on the live table. AfterConstruction runs
// last, once every field exists.
TSrtActionCommander::TSrtActionCommander()
{
    FSrtSubTitleFile = std::make_unique<TSrtSubTitleFile>();
    timeExecuter = std::make_unique<TSrtTimeExecuter>(SrtSubTitle());
    timeLocateExecuter = std::make_unique<TSrtTimeLocateExecuter>(SrtSubTitle());
    liveLocateExecuter = std::make_unique<TSrtTimeLocateExecuter>(SrtSubTitle());
    FHistoryManager = std::make_unique<TSrtHistoryManager>();
    ssaFile = std::make_unique<TSrtFromSsaSubTitleFile>();
    fileRecognizer = std::make_unique<TFileTypeRecognizer>();
    AfterConstruction();
}

// Freed in the order the fields are declared; the live table goes with the file, after the
// helpers that borrow it.
TSrtActionCommander::~TSrtActionCommander()
{
    // Events are detached before anything is freed, so no after-post or after-delete handler can
    // run against fields that are already reset.
    DetachSubTitleEvents();
    timeExecuter.reset();
    timeLocateExecuter.reset();
    liveLocateExecuter.reset();
    FSrtSubTitleFile.reset();
    FHistoryManager.reset();
    ssaFile.reset();
    fileRecognizer.reset();
}

// Valid only while FSrtSubTitleFile exists; after the destructor resets the file, this pointer can
// no longer be followed.
TSrtSubTitleDataTable *TSrtActionCommander::SrtSubTitle() const
{
    return FSrtSubTitleFile->SrtData()->SrtSubTitle();
}

TSubTitleFile *TSrtActionCommander::SubFile() const
{
    return FSrtSubTitleFile.get();
}

TDataTable *TSrtActionCommander::SubTitle() const
{
    return FSrtSubTitleFile->Data()->SubTitle();
}

// Gives the table the time locator is bound to: the live table or a history snapshot, as
// BindTimeLocateExecuter last set it.
TSrtSubTitleDataTable *TSrtActionCommander::TimeLocateTable() const
{
    return timeLocateExecuter->SrtSubTitle();
}

// FReadingFormat must be set before this is called, as OpenByContent does. SRT and SSA get the SRT
// file object; any other format gets a format file of its own.
std::unique_ptr<TSubTitleFile> TSrtActionCommander::CreateReadingFile() const
{
    if (FReadingFormat == TSubtitleFormat::Srt || FReadingFormat == TSubtitleFormat::Ssa)
        return std::make_unique<TSrtSubTitleFile>();
    auto file = std::make_unique<TFormatSubTitleFile>(FReadingFormat);
    // MicroDVD counts in frames, so its data needs FFrameRate before reading to turn frames into
    // times.
    if (auto *microDvd = dynamic_cast<TMicroDvdSubTitleData *>(file->FormatData()))
        microDvd->SetFrameRate(FFrameRate);
    return file;
}

void TSrtActionCommander::KeepReadingFile(std::unique_ptr<TSubTitleFile> loaded)
{
    // Only a format file yields format data; an SRT file object makes the cast null, so
    // FFormatData becomes null and the open file counts as SRT.
    auto *formatFile = dynamic_cast<TFormatSubTitleFile *>(loaded.get());
    FFormatData = formatFile ? formatFile->TakeFormatData() : nullptr;
    if (!FFormatData)
        return;
    // The records now live in the live table; the data keeps only what the table cannot hold.
    FFormatData->SrtSubTitle()->Clear();
    // What the reader reported as problems with the format is handed on once the data is kept.
    TakeFormatProblems(FFormatData->Problems().Description());
}

TSubtitleFormat TSrtActionCommander::FileFormat() const
{
    // Without format data the content is SRT.
    return FFormatData ? FFormatData->Format() : TSubtitleFormat::Srt;
}

TSubtitleFormat TSrtActionCommander::SaveFormatOf(const QString &fileName)
{
    const std::optional<TSubtitleFormat> format = SubtitleFormats::ByExtension(fileName);
    // An extension that names no format, and an SSA one, both save as SRT, so SRT is the fallback
    // for any name.
    return !format || *format == TSubtitleFormat::Ssa ? TSubtitleFormat::Srt : *format;
}

QStringList TSrtActionCommander::ExecuteDropsFor(const QString &fileName) const
{
    // Saving in the format already open loses nothing, so the list is empty.
    const TSubtitleFormat target = SaveFormatOf(fileName);
    if (target == FileFormat())
        return {};
    QStringList drops;
    // Everything else is the sum of what the open format keeps beyond the table and what the
    // target's writer drops from the current cues. When CreateFormatData gives no writer, only the
    // first part counts.
    if (FFormatData)
        drops = FFormatData->KeptBeyondTable();
    if (std::unique_ptr<TFormatSubTitleData> writer = CreateFormatData(target))
        drops += writer->Drops(TFormatSubTitleData::CuesOf(*SrtSubTitle()));
    return drops;
}

void TSrtActionCommander::OpenByContent(const QString &openFileName, const TTextEncoding *encoding)
{
    // Recognized from the file's content and stored first, because CreateReadingFile reads
    // FReadingFormat during the base class's open.
    FReadingFormat = SubtitleFormats::RecognizeFile(openFileName);
    // A script is converted rather than read as a format, so it leaves no format data. A read that
    // fails throws before the reset, and the previous format data stays.
    if (FReadingFormat == TSubtitleFormat::Ssa) {
        OpenSsaFile(openFileName, encoding);
        FFormatData.reset();
        return;
    }
    if (encoding)
        ExecuteOpenFileAs(openFileName, *encoding);
    else
        TSingleTableActionCommander::ExecuteOpenFile(openFileName);
    // A failed base open throws before this point too, leaving FFormatData as it was.
    if (FReadingFormat == TSubtitleFormat::Srt)
        FFormatData.reset();
}

// The listed records, in the given encoding where the format allows it, as a new file of the name's format: nothing of
// the open file's own format is carried over, and the content stays as it is.
void TSrtActionCommander::ExportInFormat(const QString &fileName, const TRecNoList &recNos,
                                         const TTextEncoding &encoding) const
{
    using namespace SrtTable;
    // Cues are taken in the order of recNos, then stably sorted by start time. For example,
    // records 5 and 2 starting at 3000 ms and 1000 ms are written as 2 then 5; equal starts keep
    // their list order.
    const TSrtSubTitleDataTable &table = *SrtSubTitle();
    std::vector<TCue> cues;
    cues.reserve(size_t(recNos.size()));
    for (int recNo : recNos) {
        cues.push_back({TFormatSubTitleData::TimeMs(table.ValueAt(recNo, FieldTimeFrom)),
                        TFormatSubTitleData::TimeMs(table.ValueAt(recNo, FieldTimeTo)),
                        table.ValueAt(recNo, FieldContent).Text()});
    }
    std::stable_sort(cues.begin(), cues.end(), [](const TCue &a, const TCue &b) { return a.From < b.From; });
    // The writer comes from the target name's format, not from the open file, and is freed on
    // return without touching FFormatData.
    std::unique_ptr<TFormatSubTitleData> writer = CreateFormatData(SaveFormatOf(fileName));
    if (auto *microDvd = dynamic_cast<TMicroDvdSubTitleData *>(writer.get()))
        microDvd->SetFrameRate(FFrameRate);
    // The encoding is set before SaveCues; as SaveInFormat shows, a format may still write another
    // one.
    writer->TextContent().SetEncoding(encoding);
    writer->SaveCues(cues, fileName);
}

void TSrtActionCommander::SaveInFormat(const QString &fileName)
{
    // Expects FFormatData to be set, as both callers ensure. The format data takes the file's
    // encoding before it writes the table.
    FFormatData->TextContent().SetEncoding(SubFile()->Data()->TextContent().Encoding());
    FFormatData->SaveTable(*SrtSubTitle(), fileName);
    // The format may write only some encodings (WebVTT is UTF-8); the next save writes the same.
    SubFile()->Data()->TextContent().SetEncoding(FFormatData->TextContent().Encoding());
    // The name is set only after a successful write, so a save that throws keeps the old name and
    // the unsaved state.
    SubFile()->SetFileName(fileName);
    MarkSaved();
}

void TSrtActionCommander::BindTimeLocateExecuter(TSrtSubTitleDataTable *table)
{
    // A null table means the live table.
    timeLocateExecuter->SetSrtSubTitle(table ? table : SrtSubTitle());
}

void TSrtActionCommander::ExecuteNewFile()
{
    // Format data is dropped first, so the new file counts as SRT.
    FFormatData.reset();
    TSingleTableActionCommander::ExecuteNewFile();
    ExecuteAddCurrentToHistory(HistoryStep::NewFile);
}

void TSrtActionCommander::ExecuteOpenFile(const QString &openFileName)
{
    OpenByContent(openFileName, nullptr);
    ExecuteAddCurrentToHistory(HistoryStep::OpenFile);
}

void TSrtActionCommander::ExecuteReopenFile(const TTextEncoding &encoding)
{
    // An empty name throws EInvalidOperation before anything changes. Reopening recognizes the
    // format again, so a file that was changed on disk to another format is read as that format.
    const QString fileName = FileName();
    if (fileName.isEmpty())
        throw EInvalidOperation(QCoreApplication::translate("TSrtActionCommander", "新建文件还没有读过任何文件，无法重新打开。"));
    OpenByContent(fileName, &encoding);
    ExecuteAddCurrentToHistory(HistoryStep::OpenFile);
}

void TSrtActionCommander::ExecuteRestoreFile(const QString &fileName, bool isNew, const TTextEncoding &encoding,
                                             const QByteArray &srtText)
{
    // The restored text becomes the content and is then recorded as its own step.
    RestoreContent(fileName, isNew, encoding, srtText);
    ExecuteAddCurrentToHistory(HistoryStep::RestoreFile);
}

// The script is read before anything else changes, so one that cannot be read leaves the
// open file as it was. Read, it becomes a new file that keeps the script's name.
void TSrtActionCommander::OpenSsaFile(const QString &openFileName, const TTextEncoding *encoding)
{
    // Loading comes first and may throw, leaving everything as it was. Only after it succeeds is
    // the content emptied.
    if (encoding)
        ssaFile->LoadFromFile(openFileName, *encoding);
    else
        ssaFile->LoadFromFile(openFileName);
    TSingleTableActionCommander::ExecuteNewFile();
    TakeReading(*ssaFile);
    // Saved as SRT, the script's subtitles are written in the encoding it was read in.
    FSrtSubTitleFile->Data()->TextContent().SetEncoding(ssaFile->Data()->TextContent().Encoding());
    // Index and controls of the converted table are disabled for the copy and restored when the
    // function returns.
    TSrtSubTitleDataTable &converted = *ssaFile->SrtData()->SrtSubTitle();
    TControlsDisabled convertedControls(converted);
    TIndexDisabled convertedIndex(converted);
    {
        TSrtSubTitleDataTable &live = *SrtSubTitle();
        TControlsDisabled liveControls(live);
        live.Clear();
        live.CopyFrom(&converted);
    }
    FSrtSubTitleFile->SetFileName(openFileName);
}

template <typename TSave>
void TSrtActionCommander::SaveInFrame(TSave save)
{
    // The guards restore in reverse order of declaration, on return or throw: the filter first,
    // then the position, then the controls.
    TSrtSubTitleDataTable &table = *SrtSubTitle();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    TFilterBackedUp filter(table);
    // With the filter cleared, every record is both renumbered and saved, not only the rows shown.
    table.ClearFilter();
    // Renumbering is a recorded command, so a save that renumbers anything also adds a ResetNos
    // step before writing.
    ExecuteResetNos();
    save();
}

// A new file is refused before the frame: renumbering first would mark the content as
// modified and record a step for a save that cannot happen.
void TSrtActionCommander::ExecuteSaveFile()
{
    // A file with format data is written in its own format; otherwise the base class writes SRT.
    CheckSaveAllowed();
    if (FFormatData) {
        SaveInFrame([this] { SaveInFormat(FileName()); });
        return;
    }
    SaveInFrame([this] { TSingleTableActionCommander::ExecuteSaveFile(); });
}

// The name's extension chooses the format; the content then stays in it, keeping what the
// open file's format held when it is the same one.
void TSrtActionCommander::ExecuteSaveFileAs(const QString &saveFileName)
{
    // For example, a name whose extension SaveFormatOf maps to Srt saves as SRT and drops any
    // format data. The reset happens only after the save returns, so a failed SRT save keeps it.
    const TSubtitleFormat format = SaveFormatOf(saveFileName);
    if (format == TSubtitleFormat::Srt) {
        SaveInFrame([&] { TSingleTableActionCommander::ExecuteSaveFileAs(saveFileName); });
        FFormatData.reset();
        return;
    }
    std::unique_ptr<TFormatSubTitleData> previous;
    // Data is kept only when the target is the format already open, so what it holds beyond the
    // table is written again. Any other target gets fresh data.
    const bool replaced = !FFormatData || FFormatData->Format() != format;
    if (replaced) {
        // The old data is held in `previous` so the guard below can put it back.
        previous = std::exchange(FFormatData, CreateFormatData(format));
        if (auto *microDvd = dynamic_cast<TMicroDvdSubTitleData *>(FFormatData.get()))
            microDvd->SetFrameRate(FFrameRate);
    }
    // A failed save leaves the content in the format it had.
    auto restore = qScopeGuard([&] {
        // For example, an open file in format A saved as format B that fails to write goes back to
        // A's data; when nothing was replaced, nothing is restored.
        if (replaced)
            FFormatData = std::move(previous);
    });
    SaveInFrame([&] { SaveInFormat(saveFileName); });
    // Reached only after a successful save, so the new data stays.
    restore.dismiss();
}

void TSrtActionCommander::ExecuteClearHistory()
{
    // With the snapshots gone, the locator can only read the live table.
    FHistoryManager->ClearSteps();
    BindTimeLocateExecuter(nullptr);
}

void TSrtActionCommander::ExecuteAddCurrentToHistory(const QString &description)
{
    // IsHistorySaved is true when the current content is already recorded, so an operation that
    // posted or deleted nothing adds no step.
    if (IsHistorySaved())
        return;
    // The changed record is taken as the live table's current record.
    ExecuteAddCurrentToHistory(description, SrtSubTitle()->RecNo());
}

void TSrtActionCommander::ExecuteAddCurrentToHistory(const QString &description, int changedRecNo)
{
    if (IsHistorySaved())
        return;
    // Add frees the snapshots after the step table's cursor, which may hold the one the
    // locator reads; until the new snapshot exists it reads the live table.
    BindTimeLocateExecuter(nullptr);
    // Whoever follows the step table hears of the new step inside Add, and must find it
    // recorded by then; a failed Add records nothing.
    SetIsHistorySaved(true);
    auto unrecorded = qScopeGuard([this] { SetIsHistorySaved(false); });
    FHistoryManager->Add(description, changedRecNo, *SrtSubTitle());
    unrecorded.dismiss();
    // After Add, the newest snapshot is last in HistorySubTitles, and the locator reads it from
    // now on.
    BindTimeLocateExecuter(FHistoryManager->HistorySubTitles().back().get());
}

// Restoring a step counts as a change, even when it is the step that was saved.
bool TSrtActionCommander::MoveInHistory(bool (TSrtHistoryManager::*move)(TSrtSubTitleDataTable &))
{
    // `move` is one of the history manager's step members; false means it did not move, and then
    // nothing is rebound or marked.
    if (!(FHistoryManager.get()->*move)(*SrtSubTitle()))
        return false;
    // The locator follows the snapshot now in force.
    BindTimeLocateExecuter(FHistoryManager->CurrentSubTitle());
    SetIsModified(true);
    return true;
}

bool TSrtActionCommander::ExecuteGoToCurrentHistoryStep()
{
    return MoveInHistory(&TSrtHistoryManager::GoToCurrentStep);
}

bool TSrtActionCommander::ExecuteGoToPrevHistoryStep()
{
    return MoveInHistory(&TSrtHistoryManager::GoToPrevStep);
}

bool TSrtActionCommander::ExecuteGoToNextHistoryStep()
{
    return MoveInHistory(&TSrtHistoryManager::GoToNextStep);
}

void TSrtActionCommander::ExecuteAppendAfterCurrent()
{
    // New records take their times from FNewRecordTiming, the same setting the multi-record
    // commands and text import use.
    RunRecorded<TSrtAddRecordExecuter>(*this, HistoryStep::AppendAfterCurrent,
                                       [this](TSrtAddRecordExecuter &executer) {
                                           executer.SetTiming(FNewRecordTiming);
                                           executer.AppendAfterCurrent();
                                       });
}

void TSrtActionCommander::ExecuteAppendMultiAfterCurrent(int recordNumber)
{
    // recordNumber is how many records are added after the current one.
    RunRecorded<TSrtAddRecordExecuter>(*this, HistoryStep::AppendMultiAfterCurrent, [&](TSrtAddRecordExecuter &executer) {
        executer.SetTiming(FNewRecordTiming);
        executer.AppendMultiAfterCurrent(recordNumber);
    });
}

void TSrtActionCommander::ExecuteInsertBeforeCurrent()
{
    RunRecorded<TSrtAddRecordExecuter>(*this, HistoryStep::InsertBeforeCurrent,
                                       [this](TSrtAddRecordExecuter &executer) {
                                           executer.SetTiming(FNewRecordTiming);
                                           executer.InsertBeforeCurrent();
                                       });
}

void TSrtActionCommander::ExecuteInsertMultiBeforeCurrent(int recordNumber)
{
    RunRecorded<TSrtAddRecordExecuter>(*this, HistoryStep::InsertMultiBeforeCurrent, [&](TSrtAddRecordExecuter &executer) {
        executer.SetTiming(FNewRecordTiming);
        executer.InsertMultiBeforeCurrent(recordNumber);
    });
}

void TSrtActionCommander::ExecuteResetNos()
{
    // Also run by SaveInFrame before each save.
    RunRecorded<TResetNosExecuter>(*this, HistoryStep::ResetNos,
                                   [](TResetNosExecuter &executer) { executer.ResetNos(); });
}

void TSrtActionCommander::ExecuteMoveTime(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime,
                                          const TRecNoList &recNos)
{
    MoveTimes<TSrtTimeMoveExecuter>(*this, HistoryStep::MoveTime, direction, offsettime, recNos);
}

void TSrtActionCommander::ExecuteResizeTimeFrom(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime,
                                                const TRecNoList &recNos)
{
    MoveTimes<TSrtTimeFromResizeExecuter>(*this, HistoryStep::ResizeTimeFrom, direction, offsettime, recNos);
}

void TSrtActionCommander::ExecuteResizeTimeTo(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime,
                                              const TRecNoList &recNos)
{
    MoveTimes<TSrtTimeToResizeExecuter>(*this, HistoryStep::ResizeTimeTo, direction, offsettime, recNos);
}

void TSrtActionCommander::ExecuteScaleTime(const TSrtTimeManager &newTimeMin, const TSrtTimeManager &newTimeMax,
                                           const TRecNoList &recNos)
{
    RunRecorded<TSrtTimeScaleExecuter>(*this, HistoryStep::ScaleTime, [&](TSrtTimeScaleExecuter &executer) {
        executer.SetNewTimeMin(newTimeMin);
        executer.SetNewTimeMax(newTimeMax);
        executer.SetRecNos(recNos);
        executer.ScaleTime();
    });
}

void TSrtActionCommander::ExecuteMoveToPlayerTime(double currentPlayerSeconds, const TRecNoList &recNos)
{
    // With no records there is nothing to move, and no executer is created.
    if (recNos.isEmpty())
        return;
    RunRecorded<TSrtMoveToPlayerTimeExecuter>(*this, HistoryStep::MoveToPlayerTime,
                                              [&](TSrtMoveToPlayerTimeExecuter &executer) {
                                                  executer.SetCurrentPlayerSeconds(currentPlayerSeconds);
                                                  executer.SetRecNos(recNos);
                                                  executer.MoveToPlayerTime();
                                              });
}

int TSrtActionCommander::ExecuteSnapToShotCuts(const TShotCutSnap &snap, const TRecNoList &recNos)
{
    // Returns the int that SnapToCuts gives, after the step is recorded.
    return RunRecorded<TSrtSnapToCutsExecuter>(*this, HistoryStep::SnapToShotCuts, [&](TSrtSnapToCutsExecuter &executer) {
        executer.SetSnap(snap);
        executer.SetRecNos(recNos);
        return executer.SnapToCuts();
    });
}

void TSrtActionCommander::ExecuteAddAffix(const QString &prefix, const QString &postfix, const TRecNoList &recNos)
{
    RunRecorded<TSrtAffixAddExecuter>(*this, HistoryStep::AddAffix, [&](TSrtAffixAddExecuter &executer) {
        executer.SetPrefix(prefix);
        executer.SetPostfix(postfix);
        executer.SetRecNos(recNos);
        executer.AddAffix();
    });
}

void TSrtActionCommander::ExecuteRemoveAffix(const QString &prefix, const QString &postfix, bool caseSensitive,
                                             const TRecNoList &recNos)
{
    RunRecorded<TSrtAffixRemoveExecuter>(*this, HistoryStep::RemoveAffix, [&](TSrtAffixRemoveExecuter &executer) {
        executer.SetPrefix(prefix);
        executer.SetPostfix(postfix);
        executer.SetCaseSensitive(caseSensitive);
        executer.SetRecNos(recNos);
        executer.RemoveAffix();
    });
}

void TSrtActionCommander::ExecuteDeleteAffix(int delPrefixLength, int delPostfixLength, const TRecNoList &recNos)
{
    RunRecorded<TSrtAffixStringDeleteExecuter>(*this, HistoryStep::DeleteAffix,
                                               [&](TSrtAffixStringDeleteExecuter &executer) {
                                                   executer.SetDeletePrefixLength(delPrefixLength);
                                                   executer.SetDeletePostfixLength(delPostfixLength);
                                                   executer.SetRecNos(recNos);
                                                   executer.DeleteAffix();
                                               });
}

void TSrtActionCommander::ExecuteTrimWhiteSpace(bool trimLeft, bool trimRight, bool trimEmptyLine,
                                                const TRecNoList &recNos)
{
    RunRecorded<TSrtTrimExecuter>(*this, HistoryStep::TrimWhiteSpace, [&](TSrtTrimExecuter &executer) {
        executer.SetTrimLeft(trimLeft);
        executer.SetTrimRight(trimRight);
        executer.SetTrimEmptyLine(trimEmptyLine);
        executer.SetRecNos(recNos);
        executer.Trim();
    });
}

void TSrtActionCommander::ExecuteDeleteEmptySubTitle(bool includeWhiteSpaceLine, const TRecNoList &recNos)
{
    RunRecorded<TSrtDeleteEmptyExecuter>(*this, HistoryStep::DeleteEmptySubTitle, [&](TSrtDeleteEmptyExecuter &executer) {
        executer.SetIncludeWhiteSpace(includeWhiteSpaceLine);
        executer.SetRecNos(recNos);
        executer.DeleteEmptySubTitle();
    });
}

void TSrtActionCommander::ExecuteConvertChinese(TChineseConversion conversion, const TRecNoList &recNos)
{
    RunRecorded<TSrtChineseConvertExecuter>(*this, HistoryStep::ConvertChinese,
                                            [&](TSrtChineseConvertExecuter &executer) {
                                                executer.SetConversion(conversion);
                                                executer.SetRecNos(recNos);
                                                executer.ConvertChinese();
                                            });
}

bool TSrtActionCommander::ExecuteReplaceCurrent(FindMode mode, bool caseSensitive, const QString &findText,
                                                const QString &replaceText)
{
    // The bool of ReplaceCurrent passes through; a step is recorded only if the replace posted
    // something.
    return RunRecorded<TFindReplaceExecuter>(*this, HistoryStep::ReplaceCurrent, [&](TFindReplaceExecuter &executer) {
        executer.SetMode(mode);
        executer.SetCaseSensitive(caseSensitive);
        executer.SetFindText(findText);
        executer.SetRunWatch(FRegexRunWatch);
        return executer.ReplaceCurrent(replaceText);
    });
}

bool TSrtActionCommander::ExecuteReplaceAll(FindMode mode, bool caseSensitive, const QString &findText,
                                            const QString &replaceText)
{
    return RunRecorded<TFindReplaceExecuter>(*this, HistoryStep::ReplaceAll, [&](TFindReplaceExecuter &executer) {
        executer.SetMode(mode);
        executer.SetCaseSensitive(caseSensitive);
        executer.SetFindText(findText);
        executer.SetRunWatch(FRegexRunWatch);
        return executer.ReplaceAll(replaceText);
    });
}

void TSrtActionCommander::ExecuteCombineSingleLine(const TRecNoList &recNos)
{
    RunRecorded<TSrtCombineExecuter>(*this, HistoryStep::CombineSingleLine, [&](TSrtCombineExecuter &executer) {
        executer.SetRecNos(recNos);
        executer.CombineSingleLine();
    });
}

void TSrtActionCommander::ExecuteCombineMultiLine(const TRecNoList &recNos)
{
    RunRecorded<TSrtCombineExecuter>(*this, HistoryStep::CombineMultiLine, [&](TSrtCombineExecuter &executer) {
        executer.SetRecNos(recNos);
        executer.CombineMultiLine();
    });
}

void TSrtActionCommander::ExecuteSplitCurrent(const QStringList &splited)
{
    // Fewer than two pieces leave nothing to split, so the command does nothing.
    if (splited.size() < 2)
        return;
    RunRecorded<TSrtSplitExecuter>(*this, HistoryStep::SplitCurrent, [&](TSrtSplitExecuter &executer) {
        executer.SetSplitedSubs(splited);
        executer.SplitCurrent();
    });
}

void TSrtActionCommander::ExecuteImportFile(const QString &filename)
{
    fileRecognizer->SetFileName(filename);
    // A generic lambda serves both import executers, since each has ImportFromFile.
    const auto import = [&](auto &executer) { executer.ImportFromFile(filename); };
    // The recognizer decides by the name it was given; an SSA or ASS file is imported through the
    // converting executer.
    if (fileRecognizer->IsSsaOrAssFile())
        RunRecorded<TSrtFromSsaFileImportExecuter>(*this, HistoryStep::ImportFile, import);
    else
        RunRecorded<TSrtFileImportExecuter>(*this, HistoryStep::ImportFile, import);
}

void TSrtActionCommander::ExecuteImportText(const QString &text, const QString &separator, std::optional<int> startMs)
{
    RunRecorded<TSrtTextImportExecuter>(*this, HistoryStep::ImportText, [&](TSrtTextImportExecuter &executer) {
        executer.SetText(text);
        executer.SetSeparator(separator);
        // Without startMs, the sequence gets only FNewRecordTiming.
        executer.SetSequence(startMs, FNewRecordTiming);
        executer.ImportText();
    });
}

void TSrtActionCommander::ExecuteExportFile(const QString &filename, const TRecNoList &recNos)
{
    // Exports in the open file's encoding.
    ExecuteExportFile(filename, recNos, FileEncoding());
}

void TSrtActionCommander::ExecuteExportFile(const QString &filename, const TRecNoList &recNos,
                                            const TTextEncoding &encoding)
{
    // Names that IsSsaScriptFileName rejects and whose format is not SRT go to ExportInFormat,
    // which changes nothing and records nothing. SSA scripts and SRT names go through the export
    // executer.
    if (!IsSsaScriptFileName(filename) && SaveFormatOf(filename) != TSubtitleFormat::Srt) {
        ExportInFormat(filename, recNos, encoding);
        return;
    }
    // The executer comes from CreateFileExportExecuter for the name, so the overload that takes a
    // built executer is used.
    RunRecorded(*this, CreateFileExportExecuter(filename, SrtSubTitle()), HistoryStep::ExportFile, [&](TSrtFileExportExecuter &exporter) {
        exporter.SetFileName(filename);
        exporter.SetRecNos(recNos);
        exporter.SetEncoding(encoding);
        exporter.ExportToFile();
    });
}

// The import file name is set last: setting it loads the file.
template <typename TExecuter>
void TSrtActionCommander::MergeFile(const QString &description, TSrtTimeMergeMode timeMergeMode,
                                    const QString &separator, MergePosition mergePosition, bool importUnmatched,
                                    const QString &importFileName)
{
    RunRecorded<TExecuter>(*this, description, [&](TExecuter &executer) {
        executer.SetTimeMergeMode(timeMergeMode);
        executer.SetSeparator(separator);
        executer.SetMergePosition(mergePosition);
        executer.SetImportUnmatched(importUnmatched);
        executer.SetImportFileName(importFileName);
        executer.Merge();
    });
}

void TSrtActionCommander::ExecuteMergeBySequence(TSrtTimeMergeMode timeMergeMode, const QString &separator,
                                                 MergePosition mergePosition, bool importUnmatched,
                                                 const QString &importFileName)
{
    MergeFile<TFileSequenceMergeExecuter>(HistoryStep::MergeBySequence, timeMergeMode, separator, mergePosition,
                                          importUnmatched, importFileName);
}

void TSrtActionCommander::ExecuteMergeByNo(TSrtTimeMergeMode timeMergeMode, const QString &separator,
                                           MergePosition mergePosition, bool importUnmatched,
                                           const QString &importFileName)
{
    MergeFile<TFileNoMergeExecuter>(HistoryStep::MergeByNo, timeMergeMode, separator, mergePosition, importUnmatched,
                                    importFileName);
}

void TSrtActionCommander::ExecuteMergeByTimeFrom(TSrtTimeMergeMode timeMergeMode, const QString &separator,
                                                 MergePosition mergePosition, bool importUnmatched,
                                                 const QString &importFileName)
{
    MergeFile<TFileTimeFromMergeExecuter>(HistoryStep::MergeByTimeFrom, timeMergeMode, separator, mergePosition,
                                          importUnmatched, importFileName);
}

void TSrtActionCommander::ExecuteFilter(FilterMode mode, bool caseSensitive, const QString &findText)
{
    // An empty search text clears the filter instead of filtering.
    if (findText.isEmpty()) {
        ExecuteClearFilter();
        return;
    }
    RunUnrecorded<TFilterExecuter>(*this, [&](TFilterExecuter &executer) {
        executer.SetMode(mode);
        executer.SetCaseSensitive(caseSensitive);
        executer.SetFindText(findText);
        executer.SetRunWatch(FRegexRunWatch);
        executer.FilterSubTitle();
    });
}

void TSrtActionCommander::ExecuteClearFilter()
{
    TSrtSubTitleDataTable &table = *SrtSubTitle();
    // The bookmark keeps the cursor on the same record once the hidden rows come back.
    TBookmarkRemembered bookmark(table);
    table.ClearFilter();
}

bool TSrtActionCommander::ExecuteFindFirst(FindMode mode, bool caseSensitive, const QString &findText)
{
    // Finding only moves the cursor, so no step is recorded.
    return Find(*this, mode, caseSensitive, findText, &TFindReplaceExecuter::FindFirst);
}

bool TSrtActionCommander::ExecuteFindLast(FindMode mode, bool caseSensitive, const QString &findText)
{
    return Find(*this, mode, caseSensitive, findText, &TFindReplaceExecuter::FindLast);
}

bool TSrtActionCommander::ExecuteFindPrior(FindMode mode, bool caseSensitive, const QString &findText)
{
    return Find(*this, mode, caseSensitive, findText, &TFindReplaceExecuter::FindPrior);
}

bool TSrtActionCommander::ExecuteFindNext(FindMode mode, bool caseSensitive, const QString &findText)
{
    return Find(*this, mode, caseSensitive, findText, &TFindReplaceExecuter::FindNext);
}

double TSrtActionCommander::ExecuteGetCurrentTimeFromSeconds()
{
    // Read through timeExecuter, which was built on the live table.
    return timeExecuter->GetCurrentTimeFromSeconds();
}

QString TSrtActionCommander::ExecuteGetTimeString(double timeSeconds)
{
    return timeExecuter->GetTimeString(timeSeconds);
}

QString TSrtActionCommander::ExecuteGetDisplayingSubtitle(double refSeconds)
{
    // timeLocateExecuter reads the table it is bound to, the snapshot of the step in force when
    // there is one. ExecuteLocateTime uses liveLocateExecuter instead.
    return timeLocateExecuter->GetDisplayingSubtitle(refSeconds);
}

QList<TTextChange> TSrtActionCommander::ExecutePreviewChineseConversion(TChineseConversion conversion,
                                                                      const TRecNoList &recNos, int maxCount)
{
    // Enough for a screenful of changes in text already mostly in the target form.
    constexpr int MaxExamined = 2000;
    return RunUnrecorded<TSrtChineseConvertExecuter>(*this, [&](TSrtChineseConvertExecuter &executer) {
        executer.SetConversion(conversion);
        executer.SetRecNos(recNos);
        return executer.PreviewChanges(maxCount, MaxExamined);
    });
}

// Located in the live table's view rather than in the snapshot of the step in force: a
// record number found among all of the snapshot's records names another row of a filtered
// table, or of one with unrecorded edits. Without either, both give the same record.
void TSrtActionCommander::ExecuteLocateTime(double refSeconds)
{
    // liveLocateExecuter is never rebound, so it always works on the live table and its filter.
    liveLocateExecuter->LocateShownTime(refSeconds);
}
