#include "operations/SrtFileMergeExecuterBase.h"

#include "core/TableGuards.h"
#include "formats/FileTypeRecognizer.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/StagedTimesGuard.h"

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
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    TFilterBackedUp filter(table);
    TStagedTimesGuard staged(table);
    DoMerge();
}

void TFileMergeExecuterBase::MergeCurrentPair()
{
    TSrtSubTitleDataTable &table = Table();
    TSrtSubTitleDataTable &imported = Imported();
    if (FTimeMergeMode != tgmEditingTime) {
        const bool mid = FTimeMergeMode == tgmMidTime;
        const QString from = imported.CurrentTimeFrom();
        const QString to = imported.CurrentTimeTo();
        table.Edit();
        table.SetCurrentTmpTimeFrom(mid ? MidTime(table.CurrentTimeFrom(), from) : from);
        table.SetCurrentTmpTimeTo(mid ? MidTime(table.CurrentTimeTo(), to) : to);
        table.Post();
    }
    const QString merged =
        MergedText(table.Fields(SrtTable::FieldContent).Text(), imported.Fields(SrtTable::FieldContent).Text());
    table.Edit();
    table.SetCurrentContent(merged);
    table.Post();
}

QString TFileMergeExecuterBase::MergedText(const QString &existing, const QString &added) const
{
    const bool before = FMergePosition == mpInsertBefore;
    return Joined(before ? added : existing, FSeparator, before ? existing : added);
}

// A loaded text shares its storage with many others (a block of TTextArena, or a file's whole
// text). Qt grows a copy of such a piece into a buffer as large as the storage up to the piece's
// end, so `a + b + c` with a loaded `a` could allocate far more than the text per subtitle; the
// joined text gets a buffer of its own size.
QString TFileMergeExecuterBase::Joined(const QString &first, const QString &separator, const QString &second)
{
    QString joined;
    joined.reserve(first.size() + separator.size() + second.size());
    joined.append(first).append(separator).append(second);
    return joined;
}

// The whole millisecond nearest to the middle; of two equally near, the even one.
QString TFileMergeExecuterBase::MidTime(const QString &editing, const QString &imported)
{
    timeMan1->Parse(editing);
    timeMan2->Parse(imported);
    const qint64 sum = qint64(timeMan1->TotalMilliSeconds()) + timeMan2->TotalMilliSeconds();
    qint64 mid = sum / 2;   // toward zero; times are never negative
    if (sum % 2 != 0 && mid % 2 != 0)
        ++mid;
    timeMan3->SetTotalMilliSeconds(qint32(mid));
    return timeMan3->ToString();
}

void TFileMergeExecuterBase::AppendCurrentImported()
{
    TSrtSubTitleDataTable &table = Table();
    table.Append();
    table.CopyFields(Imported());
    table.Post();
}

void TFileMergeExecuterBase::AppendRestOfImported()
{
    TSrtSubTitleDataTable &imported = Imported();
    for (; !imported.Eof(); imported.Next())
        AppendCurrentImported();
}
