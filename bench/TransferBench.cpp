/*
 * Times four transfers on the loaded SRT table: importing the same SRT file, and a generated ASS
 * file, into a copy of the table, then exporting every record as SRT and as SSA. Each timing goes
 * through MedianOnCopies, so every run starts from a fresh copy, and the table is left holding the
 * last run's result. Each check runs right after its timing, before the next one overwrites that
 * table, and either inspects the table or reads back the written file. Faults are gathered in one
 * list and reported after all four timings.
 */
#include "AssGenerator.h"
#include "BenchRegistry.h"
#include "TableRuns.h"
#include "BenchTimer.h"

#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/SrtFileExportExecuter.h"
#include "operations/SrtFileImportExecuter.h"
#include "operations/SrtFromSsaFileImportExecuter.h"
#include "operations/SrtToSsaFileExportExecuter.h"

#include <functional>

namespace {

const QString SrtImportRow = QStringLiteral("import SRT file into the loaded table");
const QString AssImportRow = QStringLiteral("import ASS file into the loaded table");
const QString SrtExportRow = QStringLiteral("export all as SRT");
const QString SsaExportAllRow = QStringLiteral("export all as SSA");
const QString TransferCheckRow = QStringLiteral("imports and exports as expected");

QString TransferPath(const TBenchContext &context, const QString &stem, const QString &extension)
{
    // Each size gets its own files. For example, stem "transfer", size 1000 and extension "ass"
    // give "transfer-1000.ass" in the work folder.
    return context.WorkDir.filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(context.Size).arg(extension));
}

// The numbers an import gives continue after the table's: size + 1 to 2 * size, each once.
void CheckImported(const TSrtSubTitleDataTable &table, int size, const QString &what, QStringList &faults)
{
    // The table is the last timed run's: a copy of the loaded size records plus the imported ones,
    // so twice the size is expected.
    if (table.RecordCount() != 2 * size) {
        faults << QStringLiteral("%1: %2 records, expected %3").arg(what).arg(table.RecordCount()).arg(2 * size);
        return;
    }
    std::vector<char> seen(size, 0);
    QString previous;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        const TFieldValue *record = table.RecordAt(recNo);
        const QString &from = record[SrtTable::FieldTimeFrom].Text();
        // The times are compared as text, which orders them like time only while every time text
        // has the same width.
        if (from < previous) {
            faults << QStringLiteral("%1: record %2 out of time order").arg(what).arg(recNo);
            return;
        }
        previous = from;
        // Records of the copy carry numbers up to size, so they come out at zero or below and are
        // skipped. For size 1000, a record numbered 1003 gives 3, and seen[2] goes from 0 to 1. A
        // second 1003 finds 1 and is a fault, and 2001 fails the bound.
        const int no = record[SrtTable::FieldNo].Integer() - size;
        if (no > 0 && (no > size || seen[no - 1]++)) {
            faults << QStringLiteral("%1: number %2 wrong or repeated").arg(what).arg(no + size);
            return;
        }
    }
}

// The exported file holds every record, numbered 1, 2, 3 ... in time order.
void CheckSrtExport(const QString &path, int size, QStringList &faults)
{
    // The export is judged by loading it back through the ordinary SRT loader.
    TSrtSubTitleFile file;
    file.LoadFromFile(path);
    const TSrtSubTitleDataTable &table = *file.SrtData()->SrtSubTitle();
    if (table.RecordCount() != size) {
        faults << QStringLiteral("SRT export: %1 records, expected %2").arg(table.RecordCount()).arg(size);
        return;
    }
    // Only the record count and each record's number against its position are checked here.
    for (int recNo = 1; recNo <= size; ++recNo)
        if (table.RecordAt(recNo)[SrtTable::FieldNo].Integer() != recNo) {
            faults << QStringLiteral("SRT export: record %1 numbered otherwise").arg(recNo);
            return;
        }
}

// Only the record count is checked, read back through the loader of SSA files into an SRT table.
void CheckSsaExport(const QString &path, int size, QStringList &faults)
{
    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(path);
    if (file.SrtData()->SrtSubTitle()->RecordCount() != size)
        faults << QStringLiteral("SSA export: %1 records, expected %2")
                      .arg(file.SrtData()->SrtSubTitle()->RecordCount()).arg(size);
}

// Every record of the table is listed, and the executer, given the table's address, writes them
// all to path.
template <typename TExecuter>
void ExportAll(TSrtSubTitleDataTable &table, const QString &path)
{
    const TRecNoList all = table.GetAllRecNos();
    TExecuter executer(&table);
    executer.SetFileName(path);
    executer.SetRecNos(all);
    executer.ExportToFile();
}

void MeasureTransfers(const TBenchContext &context)
{
    const QString assPath = TransferPath(context, QStringLiteral("transfer"), QStringLiteral("ass"));
    // The nine-hour ASS file is written once, before any timing, so generating it stays outside
    // the figures.
    TAssGenerator(context.Generator, TAssGenerator::NineHoursMs).WriteUtf8WithBom(assPath);
    const QString srtOut = TransferPath(context, QStringLiteral("transfer-export"), QStringLiteral("srt"));
    const QString ssaOut = TransferPath(context, QStringLiteral("transfer-export"), QStringLiteral("ssa"));

    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    // loaded is reached through file, which therefore stays alive for every run below.
    const TSrtSubTitleDataTable &loaded = *file.SrtData()->SrtSubTitle();
    TSrtSubTitleDataTable table;
    QStringList faults;

    context.Report.AddMs(context.Size, SrtImportRow, MedianOnCopies(context, loaded, table, [&](auto &live) {
        TSrtFileImportExecuter(&live).ImportFromFile(context.SrtPath);
    }));
    CheckImported(table, context.Size, QStringLiteral("SRT import"), faults);
    context.Report.AddMs(context.Size, AssImportRow, MedianOnCopies(context, loaded, table, [&](auto &live) {
        TSrtFromSsaFileImportExecuter(&live).ImportFromFile(assPath);
    }));
    CheckImported(table, context.Size, QStringLiteral("ASS import"), faults);

    // Listing the records is the window's part of the command, so it is timed too.
    context.Report.AddMs(context.Size, SrtExportRow, MedianOnCopies(context, loaded, table, [&](auto &live) {
        ExportAll<TSrtFileExportExecuter>(live, srtOut);
    }));
    CheckSrtExport(srtOut, context.Size, faults);
    context.Report.AddMs(context.Size, SsaExportAllRow, MedianOnCopies(context, loaded, table, [&](auto &live) {
        ExportAll<TSrtToSsaFileExportExecuter>(live, ssaOut);
    }));
    CheckSsaExport(ssaOut, context.Size, faults);

    // One OK or FAIL row covers all four checks. Each fault becomes its own note, prefixed by the
    // size text.
    context.Report.AddText(context.Size, TransferCheckRow, faults.isEmpty() ? "OK" : "FAIL");
    for (const QString &fault : faults)
        context.Report.AddNote(QStringLiteral("%1 subtitles: %2").arg(TBenchReport::SizeText(context.Size), fault));
}

} // namespace

void AddTransferBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("import and export"), MeasureTransfers});
    // For example, a load of 40 ms allows each transfer up to 80 ms.
    for (const QString &row : {SrtImportRow, AssImportRow, SrtExportRow, SsaExportAllRow})
        registry.AddBudget({row + QStringLiteral(" <= 2 x load"), row, LoadRow, 2.0});
}
