#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "Ffmpeg.h"
#include "SrtGenerator.h"

#include "core/Errors.h"
#include "formats/SrtSubTitleFile.h"

#include <QFile>
#include <memory>
#include <set>

namespace {

const QString FloorRow = QStringLiteral("floor (read, count LF)");
const QString SaveRow = QStringLiteral("save");
const QString LoadSaveRow = QStringLiteral("load+save");
const QString FloorRatioRow = QStringLiteral("(load+save) / floor");
const QString RoundTripRow = QStringLiteral("saved file as expected");
const QString FfmpegRow = QStringLiteral("ffmpeg");
const QString FfmpegRatioRow = QStringLiteral("(load+save) / ffmpeg");
const QString LegacyLoadRow = QStringLiteral("GB18030 load");
const QString LegacyCheckRow = QStringLiteral("GB18030 text intact");

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    return file.readAll();
}

// The floor is the least any loader must do with the same bytes; the budgets are
// multiples of it, which keeps them meaningful on fast and slow machines alike.
void MeasureFloor(const TBenchContext &context)
{
    qint64 lineBreaks = 0;
    const double ms = MedianMsOf(context.Runs, [&] {
        lineBreaks = ReadAll(context.SrtPath).count('\n');
    });
    context.Report.AddMs(context.Size, FloorRow, ms);
    // Each record has at least four lines; fewer breaks means the read came up short.
    if (lineBreaks < 4LL * context.Size - 1)
        context.Report.AddNote(QStringLiteral("%1: only %2 line breaks read")
                                   .arg(context.SrtPath).arg(lineBreaks));
}

void CheckSavedFile(const TBenchContext &context, int recordCount, const QString &savedPath)
{
    QStringList faults;
    if (recordCount != context.Size)
        faults << QStringLiteral("%1 records loaded").arg(recordCount);
    // The generated file differs from the writer's form only in its few swapped records.
    if (ReadAll(savedPath) != context.Generator.SortedUtf8WithBom())
        faults << QStringLiteral("%1 differs from the generated records in time order").arg(savedPath);
    context.Report.AddText(context.Size, RoundTripRow, faults.isEmpty() ? "OK" : "FAIL");
    for (const QString &fault : faults)
        context.Report.AddNote(QStringLiteral("%1 subtitles: %2")
                                   .arg(TBenchReport::SizeText(context.Size), fault));
}

void MeasureLoadSave(const TBenchContext &context)
{
    const QString savedPath = context.WorkFile(QStringLiteral("saved"));
    std::vector<qint64> loads, saves, totals;
    int recordCount = 0;
    for (int run = 0; run < context.Runs; ++run) {
        std::unique_ptr<TSrtSubTitleFile> file;
        loads.push_back(ElapsedNs([&] {
            file = std::make_unique<TSrtSubTitleFile>();
            file->LoadFromFile(context.SrtPath);
        }));
        saves.push_back(ElapsedNs([&] { file->SaveToFile(savedPath); }));
        totals.push_back(loads.back() + saves.back());
        recordCount = file->SrtData()->SrtSubTitle()->RecordCount();
        // The file is destroyed here, outside both timings: freeing the table is not loading.
    }
    context.Report.AddMs(context.Size, LoadRow, MedianMs(loads));
    context.Report.AddMs(context.Size, SaveRow, MedianMs(saves));
    const double loadSave = MedianMs(totals);
    context.Report.AddMs(context.Size, LoadSaveRow, loadSave);
    if (const auto floor = context.Report.Value(context.Size, FloorRow); floor && *floor > 0)
        context.Report.AddRatio(context.Size, FloorRatioRow, loadSave / *floor);
    CheckSavedFile(context, recordCount, savedPath);
}

void MeasureFfmpeg(const TBenchContext &context)
{
    const std::optional<double> ms =
        MedianFfmpegMs(context, context.SrtPath, context.WorkFile(QStringLiteral("ffmpeg")));
    if (!ms) {
        context.Report.AddText(context.Size, FfmpegRow, QStringLiteral("not found"));
        return;
    }
    context.Report.AddMs(context.Size, FfmpegRow, *ms);
    if (const auto loadSave = context.Report.Value(context.Size, LoadSaveRow); loadSave && *ms > 0)
        context.Report.AddRatio(context.Size, FfmpegRatioRow, *loadSave / *ms);
}

// A handful of records spread over the file, the first and the last among them.
std::set<int> SampleNumbers(int size)
{
    return {1, std::max(1, size / 4), std::max(1, size / 2), std::max(1, size * 3 / 4), size};
}

QStringList LegacyFaults(const TBenchContext &context, TSrtSubTitleFile &file)
{
    QStringList faults;
    auto *table = file.SrtData()->SrtSubTitle();
    if (table->RecordCount() != context.Size)
        faults << QStringLiteral("%1 records loaded").arg(table->RecordCount());
    std::set<int> unseen = SampleNumbers(context.Size);
    for (table->First(); !table->Eof(); table->Next()) {
        const int no = table->CurrentNo();
        if (!unseen.erase(no))
            continue;
        const QString expected = context.Generator.ByNo(no).Text;
        const QString loaded = table->CurrentContent();
        if (loaded != expected)
            faults << QStringLiteral("record %1 reads \"%2\", expected \"%3\"")
                          .arg(no).arg(OneLine(loaded), OneLine(expected));
    }
    for (int no : unseen)
        faults << QStringLiteral("record %1 is missing").arg(no);
    return faults;
}

// A file without a byte order mark must be read in the legacy Chinese code page by default.
void MeasureLegacyLoad(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const QString path = context.WorkFile(QStringLiteral("gb18030"));
    context.Generator.WriteGb18030(path);
    std::unique_ptr<TSrtSubTitleFile> file;
    std::vector<qint64> loads;
    for (int run = 0; run < context.Runs; ++run) {
        file.reset();
        loads.push_back(ElapsedNs([&] {
            file = std::make_unique<TSrtSubTitleFile>();
            file->LoadFromFile(path);
        }));
    }
    context.Report.AddMs(context.Size, LegacyLoadRow, MedianMs(loads));
    const QStringList faults = LegacyFaults(context, *file);
    context.Report.AddText(context.Size, LegacyCheckRow, faults.isEmpty() ? "OK" : "FAIL");
    for (const QString &fault : faults)
        context.Report.AddNote(QStringLiteral("GB18030: %1").arg(fault));
}

}

QString LongLineRow(int megabytes)
{
    return QStringLiteral("one line of %1 MB, load").arg(megabytes);
}

// A file that is one long line (a damaged or wrong file) loads in time linear in its size:
// reading in pieces once searched all the text read so far at every piece.
void MeasureLongLine(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    for (int megabytes : {8, 16, 32, 64}) {
        const QString path = context.WorkFile(QStringLiteral("line%1mb").arg(megabytes));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                throw EFileError(QStringLiteral("Cannot write %1").arg(path));
            const QByteArray chunk(1 << 20, 'x');
            for (int i = 0; i < megabytes; ++i)
                file.write(chunk);
        }
        const double ms = MedianMsOf(megabytes > 16 ? 1 : context.Runs, [&] {
            TSrtSubTitleFile file;
            file.LoadFromFile(path);
        });
        context.Report.AddMs(context.Size, LongLineRow(megabytes), ms);
        QFile::remove(path);
    }
}

void AddFileBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("floor"), MeasureFloor});
    registry.AddSection({QStringLiteral("load and save"), MeasureLoadSave, true});
    registry.AddSection({QStringLiteral("ffmpeg"), MeasureFfmpeg});
    registry.AddSection({QStringLiteral("legacy encoding"), MeasureLegacyLoad});
    registry.AddSection({QStringLiteral("long line"), MeasureLongLine});
    // Linear work takes 8 times as long for 8 times the bytes; the former quadratic reading took 45.
    registry.AddBudget({QStringLiteral("one line of 64 MB <= 12 x one of 8 MB"), LongLineRow(64), LongLineRow(8), 12.0});
    registry.AddBudget({QStringLiteral("load+save <= 20 x floor"), LoadSaveRow, FloorRow, 20.0});
    registry.AddBudget({QStringLiteral("load+save <= ffmpeg / 10"), LoadSaveRow, FfmpegRow, 0.1});
}
