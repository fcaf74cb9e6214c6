/*
 * Loads a second subtitle file and merges it into the edited table. A subclass's DoMerge builds
 * the pairs. MergePairs first stages each pair's times, then joins the texts in one pass;
 * unmatched imports can be appended whole. Merge wraps the walk in guards for the controls, the
 * position, the filter and the staged times, which go to temporary fields until MoveTmpTimeToTime
 * moves them into place.
 */
#include "operations/SrtFileMergeExecuterBase.h"

#include "core/TableGuards.h"
#include "formats/FileTypeRecognizer.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/StagedTimesGuard.h"

#include <vector>

// The SRT loader serves as the import until SetImportFileName picks one; MidTime uses the three
// time managers.
TFileMergeExecuterBase::TFileMergeExecuterBase(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle),
      srtFile(std::make_unique<TSrtSubTitleFile>()),
      ssaFile(std::make_unique<TSrtFromSsaSubTitleFile>()),
      fileRecognizer(std::make_unique<TFileTypeRecognizer>()),
      timeMan1(std::make_unique<TSrtTimeManager>()),
      timeMan2(std::make_unique<TSrtTimeManager>()),
      timeMan3(std::make_unique<TSrtTimeManager>()),
      importFileMan(srtFile.get())
{
}

TFileMergeExecuterBase::~TFileMergeExecuterBase() = default;

void TFileMergeExecuterBase::SetImportFileName(const QString &fileName)
{
    FImportFileName = fileName;
    fileRecognizer->SetFileName(fileName);
    // The chosen loader becomes the one that ImportSubTitle reads from; the other keeps whatever
    // it loaded before.
    if (fileRecognizer->IsSsaOrAssFile())
        importFileMan = ssaFile.get();
    else
        importFileMan = srtFile.get();
    importFileMan->LoadFromFile(fileName);
}

TSrtSubTitleDataTable *TFileMergeExecuterBase::ImportSubTitle() const
{
    return importFileMan->SrtData()->SrtSubTitle();
}

void TFileMergeExecuterBase::Merge()
{
    TSrtSubTitleDataTable &table = Table();
    // These guards' destructors run in reverse order when Merge returns or when DoMerge throws.
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    TFilterBackedUp filter(table);
    TStagedTimesGuard staged(table);
    DoMerge();
}

void TFileMergeExecuterBase::MergePairs(const TPairs &pairs)
{
    TSrtSubTitleDataTable &table = Table();
    const TSrtSubTitleDataTable &imported = Imported();
    // Times are staged in pair order before any text changes. An editing record paired twice keeps
    // the later pair's staged times, since MidTime reads its unstaged times.
    if (FTimeMergeMode != tgmEditingTime)
        for (qsizetype pair = 0; pair < pairs.Editing.size(); ++pair) {
            table.SetRecNo(pairs.Editing[pair]);
            Imported().SetRecNo(pairs.Imported[pair]);
            StageCurrentPairTimes();
        }
    // The import does not change while the texts do: its records are found once, in order.
    std::vector<const TFieldValue *> importedRecords;
    importedRecords.reserve(imported.RecordCount());
    imported.ForEachShown([&](const TFieldValue *values) { importedRecords.push_back(values); });
    qsizetype pair = 0;
    table.ChangeContents(pairs.Editing, [&](const QString &text) {
        // Import record numbers start at 1, so the n-th call takes the text of the n-th pair's
        // imported record from the slot at that number minus one.
        const TFieldValue *added = importedRecords[pairs.Imported[pair++] - 1];
        return MergedText(text, added[SrtTable::FieldContent].Text());
    });
}

void TFileMergeExecuterBase::MergeCurrentPair()
{
    TSrtSubTitleDataTable &table = Table();
    StageCurrentPairTimes();
    const QString merged =
        MergedText(table.Fields(SrtTable::FieldContent).Text(), Imported().Fields(SrtTable::FieldContent).Text());
    table.Edit();
    table.SetCurrentContent(merged);
    table.Post();
}

void TFileMergeExecuterBase::StageCurrentPairTimes()
{
    if (FTimeMergeMode == tgmEditingTime)
        return;
    TSrtSubTitleDataTable &table = Table();
    TSrtSubTitleDataTable &imported = Imported();
    const bool mid = FTimeMergeMode == tgmMidTime;
    // The imported times are read before the editing record is put in edit mode.
    const QString from = imported.CurrentTimeFrom();
    const QString to = imported.CurrentTimeTo();
    table.Edit();
    table.SetCurrentTmpTimeFrom(mid ? MidTime(table.CurrentTimeFrom(), from) : from);
    table.SetCurrentTmpTimeTo(mid ? MidTime(table.CurrentTimeTo(), to) : to);
    table.Post();
}

// The joined texts are copied into blocks shared by many of them, as loaded texts are, rather
// than into an allocation each: a merge of a million subtitles makes a million texts.
QString TFileMergeExecuterBase::MergedText(const QString &existing, const QString &added)
{
    const bool before = FMergePosition == mpInsertBefore;
    // With mpInsertBefore, existing "A", added "B" and separator " / " give "B / A".
    const QStringView parts[] = {before ? added : existing, before ? existing : added};
    return FMergedTexts.Join(2, [&](int part) { return parts[part]; }, FSeparator);
}

// The whole millisecond nearest to the middle; of two equally near, the even one.
QString TFileMergeExecuterBase::MidTime(const QString &editing, const QString &imported)
{
    timeMan1->Parse(editing);
    timeMan2->Parse(imported);
    const qint64 sum = qint64(timeMan1->TotalMilliSeconds()) + timeMan2->TotalMilliSeconds();
    qint64 mid = sum / 2;   // toward zero; times are never negative
    // Rounds a half to even: 1000 and 1001 sum to 2001, giving 1000; 1000 and 1003 sum to 2003,
    // giving 1001, which is raised to 1002.
    if (sum % 2 != 0 && mid % 2 != 0)
        ++mid;
    timeMan3->SetTotalMilliSeconds(qint32(mid));
    return timeMan3->ToString();
}

void TFileMergeExecuterBase::AppendCurrentImported()
{
    TSrtSubTitleDataTable &table = Table();
    table.Append();
    // The new record takes the fields of the import's current record.
    table.CopyFields(Imported());
    table.Post();
}

void TFileMergeExecuterBase::AppendImportedFrom(int recNo)
{
    TSrtSubTitleDataTable &imported = Imported();
    // The last record is included; a start past the count appends nothing.
    for (; recNo <= imported.RecordCount(); ++recNo) {
        imported.SetRecNo(recNo);
        AppendCurrentImported();
    }
}
