#pragma once

#include "commands/CommandTypes.h"
#include "commands/SingleTableActionCommander.h"
#include "commands/SrtHistoryManager.h"
#include "core/SrtTimeManager.h"
#include "formats/SubtitleFormat.h"
#include "operations/SrtAddRecordExecuter.h"

#include <QStringList>
#include <memory>
#include <optional>

class TFileTypeRecognizer;
class TRunWatch;
class TFormatSubTitleData;
class TSrtFromSsaSubTitleFile;
class TSrtSubTitleFile;
class TShotCutSnap;
class TSrtTimeExecuter;
class TSrtTimeLocateExecuter;

// The descriptions of the undo steps, as the history list shows them.
namespace HistoryStep {
inline const QString NewFile = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新建"));
inline const QString OpenFile = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "打开"));
inline const QString RestoreFile = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "恢复"));
inline const QString AppendAfterCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新增记录(后置)"));
inline const QString AppendMultiAfterCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新增多条记录(后置)"));
inline const QString InsertBeforeCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新增记录(前置)"));
inline const QString InsertMultiBeforeCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新增多条记录(前置)"));
inline const QString ResetNos = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "整理序号"));
inline const QString MoveTime = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "平移时间"));
inline const QString ResizeTimeFrom = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "伸缩起始时间"));
inline const QString ResizeTimeTo = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "伸缩结束时间"));
inline const QString ScaleTime = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "时间轴缩放"));
inline const QString MoveToPlayerTime = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "按播放器时间平移"));
inline const QString AddAffix = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "添加前缀后缀"));
inline const QString RemoveAffix = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "删除前缀后缀"));
inline const QString DeleteAffix = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "删除前后n个字符"));
inline const QString TrimWhiteSpace = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "清除空白文本"));
inline const QString DeleteEmptySubTitle = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "删除空字幕"));
inline const QString ConvertChinese = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "简繁转换"));
inline const QString ReplaceCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "替换一条"));
inline const QString ReplaceAll = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "替换全部"));
inline const QString CombineSingleLine = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "组合为单行"));
inline const QString CombineMultiLine = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "组合为多行"));
inline const QString SplitCurrent = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "拆分字幕"));
inline const QString ImportFile = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "导入"));
inline const QString ImportText = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "导入文本"));
inline const QString ExportFile = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "导出"));
inline const QString MergeBySequence = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "按顺序合成"));
inline const QString MergeByNo = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "按字幕序号合成"));
inline const QString MergeByTimeFrom = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "按起始时间合成"));
// Recorded by the window.
inline const QString Edit = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "编辑"));
inline const QString AddAsTimeFrom = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "新增为起始时间"));
inline const QString SetTimeFrom = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "设为起始时间"));
inline const QString SetTimeTo = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "设为结束时间"));
inline const QString DeleteRecords = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "删除记录"));
// Recorded by the waveform pane.
inline const QString DragTimes = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "拖动调整时间"));
inline const QString SetTimesToSelection = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "设为选区时间"));
inline const QString AddFromSelection = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "按选区新增字幕"));
inline const QString SnapToShotCuts = QStringLiteral(QT_TRANSLATE_NOOP("HistoryStep", "对齐镜头切换"));
} // namespace HistoryStep

// The one object through which the window changes the subtitles: it owns the open SRT file,
// whose table is the live table for the commander's whole life, and the undo history. Each
// editing command runs one operation on the live table and records at most one undo step.
// Errors of files and operations reach the caller unchanged; a failed command records no step.
class TSrtActionCommander : public TSingleTableActionCommander {
public:
    TSrtActionCommander();
    ~TSrtActionCommander() override;

    TSrtSubTitleFile *SrtSubFile() const { return FSrtSubTitleFile.get(); }
    TSrtSubTitleDataTable *SrtSubTitle() const;
    TSrtHistoryManager *HistoryManager() const { return FHistoryManager.get(); }
    TSubTitleFile *SubFile() const override;
    TDataTable *SubTitle() const override;
    // The table the player-time queries read: normally the snapshot of the step in force.
    TSrtSubTitleDataTable *TimeLocateTable() const;

    // File life cycle.
    void ExecuteNewFile() override;
    // SRT by default; an SSA or ASS script is converted and stays new, so only Save As
    // writes it (as SRT). A file that cannot be read changes nothing.
    void ExecuteOpenFile(const QString &openFileName) override;
    // Reads the open file again in the given encoding, as opening it would; throws
    // EInvalidOperation for a new file that was never read.
    void ExecuteReopenFile(const TTextEncoding &encoding);
    // Puts in subtitles kept after a crash (SRT text in UTF-8) for `fileName`: they count as
    // unsaved changes, the content is new when it had no file of its own to save to, and Save
    // writes `encoding`. The history starts again with the step "恢复".
    void ExecuteRestoreFile(const QString &fileName, bool isNew, const TTextEncoding &encoding,
                            const QByteArray &srtText);
    // Both renumber every record, filtered or not, before they write; on a failed write the
    // filter, the position and the display updates are as they were.
    void ExecuteSaveFile() override;
    void ExecuteSaveFileAs(const QString &saveFileName) override;
    void ExecuteClearHistory() override;

    // The format Save writes: the one the file was read in (SRT for a new file or a script).
    TSubtitleFormat FileFormat() const;
    // The format Save As writes for a name: by its extension, SRT when it has none known.
    // A script's extension writes SRT, as it always has.
    static TSubtitleFormat SaveFormatOf(const QString &fileName);
    // The frame rate for reading and writing MicroDVD files that give none (0: none known).
    void SetFrameRate(double framesPerSecond) { FFrameRate = framesPerSecond; }
    double FrameRate() const { return FFrameRate; }
    // What saving the content as `fileName` would not write, one sentence each: what the open
    // file's format kept that the other format does not hold, and what of the subtitles the
    // other format cannot hold. Empty when saving in the file's own format.
    QStringList ExecuteDropsFor(const QString &fileName) const;

    // History. A step is recorded only when something was posted or deleted since the last.
    void ExecuteAddCurrentToHistory(const QString &description);
    void ExecuteAddCurrentToHistory(const QString &description, int changedRecNo);
    // True when the live table was given another step's content.
    bool ExecuteGoToCurrentHistoryStep();
    bool ExecuteGoToPrevHistoryStep();
    bool ExecuteGoToNextHistoryStep();

    // How long the subtitles the two commands below add last; none by default.
    const TNewRecordTiming &NewRecordTiming() const { return FNewRecordTiming; }
    void SetNewRecordTiming(const TNewRecordTiming &timing) { FNewRecordTiming = timing; }
    // Who follows find, replace and filter while a regular expression runs over the records,
    // and may cancel them (ECancelledRun); none by default, then a run is bounded by its time.
    TRunWatch *RegexRunWatch() const { return FRegexRunWatch; }
    void SetRegexRunWatch(TRunWatch *watch) { FRegexRunWatch = watch; }

    // Editing commands, one undo step each.
    void ExecuteAppendAfterCurrent();
    void ExecuteAppendMultiAfterCurrent(int recordNumber);
    void ExecuteInsertBeforeCurrent();
    void ExecuteInsertMultiBeforeCurrent(int recordNumber);
    void ExecuteResetNos();
    void ExecuteMoveTime(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime, const TRecNoList &recNos);
    void ExecuteResizeTimeFrom(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime,
                               const TRecNoList &recNos);
    void ExecuteResizeTimeTo(TSrtTimeMoveDirection direction, const TSrtTimeManager &offsettime,
                             const TRecNoList &recNos);
    void ExecuteScaleTime(const TSrtTimeManager &newTimeMin, const TSrtTimeManager &newTimeMax,
                          const TRecNoList &recNos);
    void ExecuteMoveToPlayerTime(double currentPlayerSeconds, const TRecNoList &recNos);
    // Puts the listed starts and ends near the film's cuts on them (ends the gap before);
    // returns how many times moved. One undo step, none when nothing moved.
    int ExecuteSnapToShotCuts(const TShotCutSnap &snap, const TRecNoList &recNos);
    void ExecuteAddAffix(const QString &prefix, const QString &postfix, const TRecNoList &recNos);
    void ExecuteRemoveAffix(const QString &prefix, const QString &postfix, bool caseSensitive,
                            const TRecNoList &recNos);
    void ExecuteDeleteAffix(int delPrefixLength, int delPostfixLength, const TRecNoList &recNos);
    void ExecuteTrimWhiteSpace(bool trimLeft, bool trimRight, bool trimEmptyLine, const TRecNoList &recNos);
    void ExecuteDeleteEmptySubTitle(bool includeWhiteSpaceLine, const TRecNoList &recNos);
    void ExecuteConvertChinese(TChineseConversion conversion, const TRecNoList &recNos);
    bool ExecuteReplaceCurrent(FindMode mode, bool caseSensitive, const QString &findText, const QString &replaceText);
    bool ExecuteReplaceAll(FindMode mode, bool caseSensitive, const QString &findText, const QString &replaceText);
    void ExecuteCombineSingleLine(const TRecNoList &recNos);
    void ExecuteCombineMultiLine(const TRecNoList &recNos);
    void ExecuteSplitCurrent(const QStringList &splited);
    void ExecuteImportFile(const QString &filename);
    // With a start the pieces follow one another from it, each lasting the new-subtitle time.
    void ExecuteImportText(const QString &text, const QString &separator, std::optional<int> startMs = std::nullopt);
    // Written in the document's encoding (FileEncoding), or in the one given.
    void ExecuteExportFile(const QString &filename, const TRecNoList &recNos);
    void ExecuteExportFile(const QString &filename, const TRecNoList &recNos, const TTextEncoding &encoding);
    void ExecuteMergeBySequence(TSrtTimeMergeMode timeMergeMode, const QString &separator,
                                MergePosition mergePosition, bool importUnmatched, const QString &importFileName);
    void ExecuteMergeByNo(TSrtTimeMergeMode timeMergeMode, const QString &separator, MergePosition mergePosition,
                          bool importUnmatched, const QString &importFileName);
    void ExecuteMergeByTimeFrom(TSrtTimeMergeMode timeMergeMode, const QString &separator,
                                MergePosition mergePosition, bool importUnmatched, const QString &importFileName);

    // Gives the record at `recNo` of the view these times (an end before the start becomes
    // the start) and records one step with `description`; the record stays current wherever
    // the new times sort it. Times it has already change nothing and record nothing. Throws
    // ECuemillError for a record number outside the view. (SrtActionCommanderTimes.cpp)
    void ExecuteSetRecordTimes(int recNo, const TSrtTimeManager &timeFrom, const TSrtTimeManager &timeTo,
                               const QString &description);
    // Adds an empty record with these times, makes it current and records "按选区新增字幕".
    void ExecuteAddRecordWithTimes(const TSrtTimeManager &timeFrom, const TSrtTimeManager &timeTo);

    // View changes and queries; they record no step.
    void ExecuteFilter(FilterMode mode, bool caseSensitive, const QString &findText);
    void ExecuteClearFilter();
    bool ExecuteFindFirst(FindMode mode, bool caseSensitive, const QString &findText);
    bool ExecuteFindLast(FindMode mode, bool caseSensitive, const QString &findText);
    bool ExecuteFindPrior(FindMode mode, bool caseSensitive, const QString &findText);
    bool ExecuteFindNext(FindMode mode, bool caseSensitive, const QString &findText);
    double ExecuteGetCurrentTimeFromSeconds();
    QString ExecuteGetTimeString(double timeSeconds);
    QString ExecuteGetDisplayingSubtitle(double refSeconds);
    // The first listed records a conversion would change, without changing them.
    QList<TTextChange> ExecutePreviewChineseConversion(TChineseConversion conversion, const TRecNoList &recNos,
                                                       int maxCount);
    // Moves the live table to the record shown at the player time, once at most; only the
    // records the grid shows count, so under a filter the focus lands on one of them.
    void ExecuteLocateTime(double refSeconds);

protected:
    std::unique_ptr<TSubTitleFile> CreateReadingFile() const override;
    void KeepReadingFile(std::unique_ptr<TSubTitleFile> loaded) override;

private:
    void OpenSsaFile(const QString &openFileName, const TTextEncoding *encoding);
    // Reads the file as SRT, as a script, or in another format, by what it holds.
    void OpenByContent(const QString &openFileName, const TTextEncoding *encoding);
    void ExportInFormat(const QString &fileName, const TRecNoList &recNos, const TTextEncoding &encoding) const;
    // Writes the content in FFormatData's format to the name, in the file's encoding.
    void SaveInFormat(const QString &fileName);
    // The renumbering and the write of both saves, with the table's filter cleared meanwhile.
    template <typename TSave>
    void SaveInFrame(TSave save);
    template <typename TExecuter>
    void MergeFile(const QString &description, TSrtTimeMergeMode timeMergeMode, const QString &separator,
                   MergePosition mergePosition, bool importUnmatched, const QString &importFileName);
    bool MoveInHistory(bool (TSrtHistoryManager::*move)(TSrtSubTitleDataTable &));
    // Points the locator at the table, or at the live table for null.
    void BindTimeLocateExecuter(TSrtSubTitleDataTable *table);

    std::unique_ptr<TSrtTimeExecuter> timeExecuter;
    std::unique_ptr<TSrtTimeLocateExecuter> timeLocateExecuter;
    // Bound to the live table for good: locating reads what the grid shows, unrecorded edits
    // and the filter included.
    std::unique_ptr<TSrtTimeLocateExecuter> liveLocateExecuter;
    std::unique_ptr<TSrtSubTitleFile> FSrtSubTitleFile;
    std::unique_ptr<TSrtHistoryManager> FHistoryManager;
    std::unique_ptr<TSrtFromSsaSubTitleFile> ssaFile;
    std::unique_ptr<TFileTypeRecognizer> fileRecognizer;
    // What the open file's format holds beyond the records; null for SRT.
    std::unique_ptr<TFormatSubTitleData> FFormatData;
    TSubtitleFormat FReadingFormat = TSubtitleFormat::Srt;
    double FFrameRate = 0;
    TNewRecordTiming FNewRecordTiming;
    TRunWatch *FRegexRunWatch = nullptr;
};
