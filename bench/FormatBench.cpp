#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "Ffmpeg.h"
#include "SrtGenerator.h"

#include "formats/FormatSubTitleFile.h"
#include "formats/SrtSubTitleFile.h"
#include "formats/SubtitleFormat.h"

#include <memory>
#include <vector>

namespace {

// The reference: the SRT load and save of the same subtitles, from the load and save section.
const QString SrtLoadSaveRow = QStringLiteral("load+save");

const std::vector<TSubtitleFormat> &MeasuredFormats()
{
    static const std::vector<TSubtitleFormat> formats = {
        TSubtitleFormat::WebVtt, TSubtitleFormat::Ttml, TSubtitleFormat::Sbv, TSubtitleFormat::Lrc,
        TSubtitleFormat::Bcc, TSubtitleFormat::MicroDvd, TSubtitleFormat::Sami};
    return formats;
}

QString FormatName(TSubtitleFormat format)
{
    return SubtitleFormats::Info(format).Name;
}

QString LoadRowOf(TSubtitleFormat format) { return FormatName(format) + QStringLiteral(" load"); }
QString SaveRowOf(TSubtitleFormat format) { return FormatName(format) + QStringLiteral(" save"); }
QString LoadSaveRowOf(TSubtitleFormat format) { return FormatName(format) + QStringLiteral(" load+save"); }
QString RatioRowOf(TSubtitleFormat format) { return FormatName(format) + QStringLiteral(" / SRT load+save"); }
QString CheckRowOf(TSubtitleFormat format) { return FormatName(format) + QStringLiteral(" reads back what it wrote"); }

QString FormatPath(const TBenchContext &context, TSubtitleFormat format)
{
    const TSubtitleFormatInfo &info = SubtitleFormats::Info(format);
    return context.WorkDir.filePath(QStringLiteral("subtitles-%1.%2").arg(context.Size).arg(info.Extensions.first()));
}

// A new container of the format writes the table: nothing read is kept, so every cue goes
// through the format's writer, as converting and exporting write it. (Saving a file that was
// read and not changed writes back the text read, which would time no writer at all.)
void WriteTable(TSubtitleFormat format, const TSrtSubTitleDataTable &table, const QString &path)
{
    CreateFormatData(format)->SaveTable(table, path);
}

QString RecordText(const TFieldValue *record)
{
    using namespace SrtTable;
    return QStringList{record[FieldTimeFrom].Text(), record[FieldTimeTo].Text(), record[FieldContent].Text()}.join(u' ');
}

// What the writer wrote, the reader must read back: the file written from a table read from
// that format gives the same records again, times and texts. (Against the SRT file itself some
// formats lose by design: LRC has no ends and one line a lyric, MicroDVD counts frames.)
QStringList ReadBackFaults(const TSrtSubTitleDataTable &written, const TSrtSubTitleDataTable &read)
{
    QStringList faults;
    if (read.RecordCount() != written.RecordCount())
        faults << QStringLiteral("%1 records read, %2 written").arg(read.RecordCount()).arg(written.RecordCount());
    const int count = std::min(read.RecordCount(), written.RecordCount());
    for (int recNo = 1; recNo <= count && faults.size() < 3; ++recNo) {
        const QString want = RecordText(written.RecordAt(recNo));
        const QString got = RecordText(read.RecordAt(recNo));
        if (got != want)
            faults << QStringLiteral("record %1 reads \"%2\", written \"%3\"").arg(recNo).arg(OneLine(got), OneLine(want));
    }
    return faults;
}

void MeasureFormat(const TBenchContext &context, TSubtitleFormat format, const TSrtSubTitleDataTable &source)
{
    const QString path = FormatPath(context, format);
    WriteTable(format, source, path);
    std::vector<qint64> loads, saves, totals;
    std::unique_ptr<TFormatSubTitleFile> file;
    for (int run = 0; run < context.Runs; ++run) {
        file.reset();
        loads.push_back(ElapsedNs([&] {
            file = std::make_unique<TFormatSubTitleFile>(format);
            file->LoadFromFile(path);
        }));
        saves.push_back(ElapsedNs([&] { WriteTable(format, *file->SrtData()->SrtSubTitle(), path); }));
        totals.push_back(loads.back() + saves.back());
    }
    context.Report.AddMs(context.Size, LoadRowOf(format), MedianMs(loads));
    context.Report.AddMs(context.Size, SaveRowOf(format), MedianMs(saves));
    const double loadSave = MedianMs(totals);
    context.Report.AddMs(context.Size, LoadSaveRowOf(format), loadSave);
    if (const auto srt = context.Report.Value(context.Size, SrtLoadSaveRow); srt && *srt > 0)
        context.Report.AddRatio(context.Size, RatioRowOf(format), loadSave / *srt);

    // The last save wrote the last table read; reading that file must give the table again.
    TFormatSubTitleFile reread(format);
    reread.LoadFromFile(path);
    const QStringList faults = ReadBackFaults(*file->SrtData()->SrtSubTitle(), *reread.SrtData()->SrtSubTitle());
    if (const int count = file->SrtData()->SrtSubTitle()->RecordCount(); count != source.RecordCount())
        context.Report.AddNote(QStringLiteral("%1, %2 subtitles: %3 records read from the converted file")
                                   .arg(FormatName(format), TBenchReport::SizeText(context.Size)).arg(count));
    context.Report.AddText(context.Size, CheckRowOf(format), faults.isEmpty() ? "OK" : "FAIL");
    for (const QString &fault : faults)
        context.Report.AddNote(QStringLiteral("%1, %2 subtitles: %3")
                                   .arg(FormatName(format), TBenchReport::SizeText(context.Size), fault));
}

// The generated SRT file is loaded once and written in each format by the format's writer;
// each file is then loaded and written again as the SRT one is in the load and save section.
void MeasureFormats(const TBenchContext &context)
{
    TSrtSubTitleFile srt;
    srt.LoadFromFile(context.SrtPath);
    for (TSubtitleFormat format : MeasuredFormats())
        MeasureFormat(context, format, *srt.SrtData()->SrtSubTitle());
}

} // namespace

void AddFormatBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("formats"), MeasureFormats, false, true});
    for (TSubtitleFormat format : MeasuredFormats())
        registry.AddBudget({QStringLiteral("%1 load+save <= 2 x SRT load+save").arg(FormatName(format)),
                            LoadSaveRowOf(format), SrtLoadSaveRow, 2.0});
}
