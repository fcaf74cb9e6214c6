#include "AssGenerator.h"
#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "Ffmpeg.h"

#include "core/Errors.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtToSsaSubTitleFile.h"

#include <limits>
#include <memory>
#include <set>

namespace {

const QString AssOpenRow = QStringLiteral("ASS open as SRT records");
const QString AssCheckRow = QStringLiteral("ASS records as expected");
const QString AssFfmpegRow = QStringLiteral("ffmpeg ASS -> SRT");
const QString AssRatioRow = QStringLiteral("ASS open / ffmpeg");
const QString LongAssOpenRow = QStringLiteral("ASS open, script past 10 hours");
const QString LongAssCheckRow = QStringLiteral("  its records as expected");
const QString SsaFileExportRow = QStringLiteral("SSA export");
const QString SsaCheckRow = QStringLiteral("SSA export reads back");

QString AssPath(const TBenchContext &context)
{
    return context.WorkDir.filePath(QStringLiteral("script-%1.ass").arg(context.Size));
}

// Every record is checked against what it must be, in time order as the table shows them.
QStringList RecordFaults(TSrtSubTitleDataTable &table, const std::vector<TGeneratedSubtitle> &expected)
{
    QStringList faults;
    if (table.RecordCount() != int(expected.size()))
        faults << QStringLiteral("%1 records, expected %2").arg(table.RecordCount()).arg(expected.size());
    std::set<int> seen;
    QString previousFrom;
    for (int recNo = 1; recNo <= table.RecordCount() && faults.size() < 5; ++recNo) {
        const TFieldValue *record = table.RecordAt(recNo);
        const int no = record[SrtTable::FieldNo].Integer();
        if (record[SrtTable::FieldTimeFrom].Text() < previousFrom)
            faults << QStringLiteral("record %1 is shown before an earlier one").arg(no);
        previousFrom = record[SrtTable::FieldTimeFrom].Text();
        if (no < 1 || no > int(expected.size()) || !seen.insert(no).second) {
            faults << QStringLiteral("record %1 has the number %2").arg(recNo).arg(no);
            continue;
        }
        const TGeneratedSubtitle &wanted = expected[no - 1];
        const QString got = QStringList{record[SrtTable::FieldTimeFrom].Text(), record[SrtTable::FieldTimeTo].Text(),
                                        record[SrtTable::FieldContent].Text()}.join(u' ');
        const QString want = QStringList{TSrtGenerator::SrtTime(wanted.StartMs), TSrtGenerator::SrtTime(wanted.EndMs),
                                         wanted.Text}.join(u' ');
        if (got != want)
            faults << QStringLiteral("record %1 reads \"%2\", expected \"%3\"").arg(no).arg(OneLine(got), OneLine(want));
    }
    return faults;
}

void ReportCheck(const TBenchContext &context, const QString &row, const QStringList &faults)
{
    context.Report.AddText(context.Size, row, faults.isEmpty() ? "OK" : "FAIL");
    for (const QString &fault : faults)
        context.Report.AddNote(QStringLiteral("%1, %2 subtitles: %3").arg(row, TBenchReport::SizeText(context.Size), fault));
}

// Each run opens the script in a new reading container, as the SRT figures load into a new
// SRT container; freeing the previous one is not part of opening this one. One untimed
// open comes first: the first table of this size in the process faults its memory in from
// the system (38 MB of events at 100,000), and every later one reuses it, as the editor's
// opens after its first do.
double OpenMedianMs(const TBenchContext &context, const QString &path,
                    std::unique_ptr<TSrtFromSsaSubTitleFile> &file)
{
    file = std::make_unique<TSrtFromSsaSubTitleFile>();
    file->LoadFromFile(path);
    std::vector<qint64> opens;
    for (int run = 0; run < context.Runs; ++run) {
        file.reset();
        opens.push_back(ElapsedNs([&] {
            file = std::make_unique<TSrtFromSsaSubTitleFile>();
            file->LoadFromFile(path);
        }));
    }
    return MedianMs(opens);
}

void MeasureAssOpen(const TBenchContext &context)
{
    const TAssGenerator generator(context.Generator, TAssGenerator::NineHoursMs);
    generator.WriteUtf8WithBom(AssPath(context));
    std::unique_ptr<TSrtFromSsaSubTitleFile> file;
    context.Report.AddMs(context.Size, AssOpenRow, OpenMedianMs(context, AssPath(context), file));
    ReportCheck(context, AssCheckRow, RecordFaults(*file->SrtData()->SrtSubTitle(), generator.Expected()));
}

// The same subtitles on the SRT files' own timeline, which runs far past ten hours, where
// SSA time texts stop sorting as times: opening must not come to depend on their order.
// Shown, not budgeted: no real script is that long.
void MeasureLongScriptOpen(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const QString path = context.WorkDir.filePath(QStringLiteral("long-script-%1.ass").arg(context.Size));
    const TAssGenerator generator(context.Generator, std::numeric_limits<int>::max());
    generator.WriteUtf8WithBom(path);
    std::unique_ptr<TSrtFromSsaSubTitleFile> file;
    context.Report.AddMs(context.Size, LongAssOpenRow, OpenMedianMs(context, path, file));
    ReportCheck(context, LongAssCheckRow, RecordFaults(*file->SrtData()->SrtSubTitle(), generator.Expected()));
}

void MeasureAssFfmpeg(const TBenchContext &context)
{
    const std::optional<double> ms =
        MedianFfmpegMs(context, AssPath(context), context.WorkFile(QStringLiteral("ffmpeg-from-ass")));
    if (!ms) {
        context.Report.AddText(context.Size, AssFfmpegRow, QStringLiteral("not found"));
        return;
    }
    context.Report.AddMs(context.Size, AssFfmpegRow, *ms);
    if (const auto open = context.Report.Value(context.Size, AssOpenRow); open && *ms > 0)
        context.Report.AddRatio(context.Size, AssRatioRow, *open / *ms);
}

// The records of the generated SRT file, as SSA the way the export command writes them:
// copied into a new writing container, so written in the legacy code page. Reading the
// script back must give the same subtitles, their times cut to hundredths.
void MeasureSsaExport(const TBenchContext &context)
{
    const QString path = context.WorkDir.filePath(QStringLiteral("export-%1.ssa").arg(context.Size));
    TSrtSubTitleFile source;
    source.LoadFromFile(context.SrtPath);
    TSrtToSsaSubTitleFile file;
    file.SrtData()->SrtSubTitle()->CopyFrom(source.SrtData()->SrtSubTitle());
    file.SetFileName(path);
    context.Report.AddMs(context.Size, SsaFileExportRow, MedianMsOf(context.Runs, [&] { file.SaveToFile(); }));

    TSrtFromSsaSubTitleFile reopened;
    reopened.LoadFromFile(path);
    // Numbered by their place in the export, which is the order the SRT file had.
    std::vector<TGeneratedSubtitle> expected = context.Generator.Subtitles();
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i].No = int(i) + 1;
        expected[i].StartMs = expected[i].StartMs / 10 * 10;
        expected[i].EndMs = expected[i].EndMs / 10 * 10;
    }
    ReportCheck(context, SsaCheckRow, RecordFaults(*reopened.SrtData()->SrtSubTitle(), expected));
}

} // namespace

void AddSsaBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("ASS open"), MeasureAssOpen});
    registry.AddSection({QStringLiteral("ffmpeg on ASS"), MeasureAssFfmpeg});
    registry.AddSection({QStringLiteral("SSA export"), MeasureSsaExport});
    registry.AddSection({QStringLiteral("ASS open, long script"), MeasureLongScriptOpen});
    registry.AddBudget({QStringLiteral("ASS open <= ffmpeg / 10"), AssOpenRow, AssFfmpegRow, 0.1});
}
