// The waveform: the peak pyramid of a generated two-hour film against ffmpeg decoding the same
// sound, how soon the window sees the first of it and how long its thread is kept from events,
// the pyramid's memory, a reopen from the disk cache, painting the pane over 100,000 subtitles
// and a drag of one edge with its undo.
#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "app/waveform/WaveformPane.h"
#include "app/waveform/WaveformView.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "core/SrtSubTitleDataTable.h"
#include "media/PeakDecoder.h"
#include "media/WaveformLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

// These labels are also the keys the budgets at the end use to name their figures and references.
const QString FfmpegDecodeRow = QStringLiteral("ffmpeg -vn -i film -f null - (2 h AAC stereo 48 kHz)");
const QString PyramidRow = QStringLiteral("waveform pyramid of the 2 h film");
const QString FirstPieceRow = QStringLiteral("waveform: first part on screen after opening");
const QString LongestGapRow = QStringLiteral("waveform: longest event-loop gap while decoding");
const QString Memory2hRow = QStringLiteral("waveform pyramid memory, 2 h (MB)");
const QString Memory10hRow = QStringLiteral("waveform pyramid memory, 10 h (MB)");
const QString CachedRow = QStringLiteral("waveform: cached reopen, whole film");
const QString PaintRow = QStringLiteral("waveform pane paint at 1920 px, slowest zoom");
const QString DragRow = QStringLiteral("drag one edge (edit and step) and undo it");

// Sets both how often the minute is looped and the length a cached read must reach: 120 × 60000 −
// 1000 = 7,199,000 ms.
constexpr int FilmMinutes = 120;

// A two-hour AAC film with a 1 kHz tone in the first second of every ten, made once in the
// data folder (about a minute and a half on two cores) and reused.
QString FilmPath(const TBenchContext &context)
{
    const QString folder = context.WorkDir.filePath(QStringLiteral("waveform"));
    const QString film = folder + QStringLiteral("/film-2h.m4a");
    // The film takes this name only after encoding ends (see the rename below), so an interrupted
    // run leaves no half-written film to be reused.
    if (QFileInfo::exists(film))
        return film;
    QDir().mkpath(folder);
    const QString minute = folder + QStringLiteral("/minute.wav");
    auto run = [](const QStringList &arguments) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
        // The wait has no time limit. A failed start or wait, or a non-zero exit, throws with
        // ffmpeg's error output.
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
            throw ECuemillError(QStringLiteral("ffmpeg failed: %1").arg(QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
    };
    run({"-f", "lavfi", "-i", "sine=f=1000:sample_rate=48000:d=60,volume='if(lt(mod(t,10),1),1,0)':eval=frame", "-ac",
         "2", "-c:a", "pcm_s16le", minute});
    // -stream_loop repeats the input that many more times, so 119 repeats plus the first pass give
    // 120 minutes.
    run({"-stream_loop", QString::number(FilmMinutes - 1), "-i", minute, "-c:a", "aac", "-b:a", "128k", "-ar", "48000",
         "-ac", "2", film + QStringLiteral(".part.m4a")});
    QFile::remove(minute);
    QFile::rename(film + QStringLiteral(".part.m4a"), film);
    return film;
}

// A full decode into the null muxer with video ignored is the reference the pyramid budget is
// measured against.
double FfmpegDecodeMs(const QString &film)
{
    QProcess ffmpeg;
    QElapsedTimer clock;
    clock.start();
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-vn", "-i", film, "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
        throw ECuemillError(QStringLiteral("ffmpeg failed to decode the film"));
    return clock.nsecsElapsed() / 1e6;
}

// Time runs from clearing peaks until Decode returns. Opened sizes the pyramid from the duration,
// and each piece is merged at its first position. cancel is never set.
double PyramidMs(const QString &film, TPeakPyramid &peaks)
{
    QElapsedTimer clock;
    clock.start();
    peaks.Clear();
    TPeakDecoder::TCallbacks callbacks;
    callbacks.Opened = [&peaks](const QVector<TAudioTrack> &, int, qint64 durationMs, double) { peaks.Reserve(durationMs); };
    callbacks.Piece = [&peaks](TPeakPiece piece, qint64) { peaks.Merge(piece.First, piece.Peaks); };
    std::atomic<bool> cancel{false};
    TPeakDecoder::Decode(film, -1, callbacks, cancel);
    return clock.nsecsElapsed() / 1e6;
}

// The loader as the window runs it: from Open to the first piece, and the longest time the
// event loop went without turning while the worker decoded.
void MeasureLoaderInTheWindowThread(const TBenchContext &context, const QString &film)
{
    TWaveformLoader loader;
    // An empty cache folder, unlike the reopen runs below, which are given a real one.
    loader.SetCacheFolder(QString());
    QEventLoop loop;
    QElapsedTimer clock;
    double firstPieceMs = -1;
    double longestGapMs = 0;
    qint64 lastTurnNs = 0;
    QTimer turns;
    // A zero-interval timer fires each time the loop turns, so the time between firings is how
    // long the loop was kept busy. For example, firings at 3 ms and 41 ms make a 38 ms gap.
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapMs = std::max(longestGapMs, (now - lastTurnNs) / 1e6);
        lastTurnNs = now;
    });
    QObject::connect(&loader, &TWaveformLoader::PeaksChanged, [&] {
        // Only the first PeaksChanged is recorded. The figure stays −1 if none arrives before
        // Finished.
        if (firstPieceMs < 0)
            firstPieceMs = clock.nsecsElapsed() / 1e6;
    });
    QObject::connect(&loader, &TWaveformLoader::Finished, &loop, &QEventLoop::quit);
    clock.start();
    loader.Open(film);
    // The gap clock starts after Open returns, so time spent inside Open counts toward the first
    // piece but not as a gap.
    lastTurnNs = clock.nsecsElapsed();
    turns.start();
    loop.exec();
    turns.stop();
    context.Report.AddMs(context.Size, FirstPieceRow, firstPieceMs);
    context.Report.AddMs(context.Size, LongestGapRow, longestGapMs);
    // Whatever message the loader is left with is passed on as a note.
    if (!loader.Message().isEmpty())
        context.Report.AddNote(QStringLiteral("waveform: %1").arg(loader.Message()));
}

void MeasurePyramid(const TBenchContext &context)
{
    // The film does not depend on the subtitle count, so this runs only once, at the largest size.
    if (!context.Largest)
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        context.Report.AddNote(QStringLiteral("ffmpeg is not installed: no waveform figures"));
        return;
    }
    const QString film = FilmPath(context);
    // Alternating, so both see the same state of the machine and of the page cache.
    std::vector<qint64> ffmpegNs, pyramidNs;
    TPeakPyramid peaks;
    FfmpegDecodeMs(film); // the file into the page cache
    // Between one and three runs: Runs 7 gives 3, Runs 0 gives 1.
    for (int run = 0; run < std::clamp(context.Runs, 1, 3); ++run) {
        ffmpegNs.push_back(qint64(FfmpegDecodeMs(film) * 1e6));
        // The same pyramid is reused, and PyramidMs clears it first, so the memory reported below
        // is that of the last run.
        pyramidNs.push_back(qint64(PyramidMs(film, peaks) * 1e6));
    }
    context.Report.AddMs(context.Size, FfmpegDecodeRow, MedianMs(ffmpegNs));
    context.Report.AddMs(context.Size, PyramidRow, MedianMs(pyramidNs));
    context.Report.AddFigure(context.Size, Memory2hRow, peaks.MemoryBytes() / 1e6);

    // The ten-hour figure comes without decoding. Minutes of constant peaks are merged, each entry
    // counted as one millisecond, so 36,000,000 / 60,000 = 600 merges fill it.
    TPeakPyramid tenHours;
    const qint64 tenHoursMs = 10LL * 3600 * 1000;
    tenHours.Reserve(tenHoursMs);
    std::vector<TPeak> minute(60000, TPeak{-10, 10});
    for (qint64 at = 0; at < tenHoursMs; at += qint64(minute.size()))
        tenHours.Merge(at, minute);
    context.Report.AddFigure(context.Size, Memory10hRow, tenHours.MemoryBytes() / 1e6);

    MeasureLoaderInTheWindowThread(context, film);

    // The cache: one open fills it, the next reads it.
    QTemporaryDir cacheFolder;
    {
        // The filling loader is destroyed at the end of this block, before any reopen reads the
        // cache.
        TWaveformLoader filling;
        filling.SetCacheFolder(cacheFolder.path());
        QEventLoop loop;
        QObject::connect(&filling, &TWaveformLoader::Finished, &loop, &QEventLoop::quit);
        filling.Open(film);
        loop.exec();
        filling.Close(); // waits for the entry to be written
    }
    std::vector<qint64> cachedNs;
    for (int run = 0; run < std::clamp(context.Runs, 1, 5); ++run) {
        TWaveformLoader loader;
        loader.SetCacheFolder(cacheFolder.path());
        // Only Open is timed, and no event loop runs. The check below therefore passes only if
        // Open has read the whole cached pyramid by the time it returns.
        cachedNs.push_back(ElapsedNs([&] { loader.Open(film); }));
        // One second short of the film is allowed: at least 7,199,000 of its 7,200,000 ms.
        if (!loader.IsFromCache() || loader.Peaks().LengthMs() < FilmMinutes * 60000 - 1000)
            throw ECuemillError(QStringLiteral("the cached waveform was not read back whole"));
    }
    context.Report.AddMs(context.Size, CachedRow, MedianMs(cachedNs));
}

// Paints the pane's view of the film over the generated subtitles at zoom levels from the
// finest to the whole film; the slowest level's median is the figure.
void MeasurePaint(const TBenchContext &context)
{
    if (!context.Largest || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return;
    const QString film = FilmPath(context);
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(context.SrtPath);
    // The pane's loader decodes the film with no cache, and the loop waits for Finished before any
    // painting.
    TWaveformPane pane(*commander.SrtSubTitle());
    pane.Loader().SetCacheFolder(QString());
    QEventLoop loop;
    QObject::connect(&pane.Loader(), &TWaveformLoader::Finished, &loop, &QEventLoop::quit);
    pane.OpenMedia(film);
    loop.exec();
    pane.resize(1920, 200);
    TWaveformView *view = pane.View();
    view->resize(1920, 150);
    // Rendering goes into an image the size of the view, so nothing reaches the screen.
    QImage target(view->size(), QImage::Format_RGB32);
    const int rows = commander.SrtSubTitle()->RecordCount();
    double slowest = 0;
    QString slowestZoom;
    QStringList figures;
    // At 1920 px, 3750 ms a pixel spans 7,200,000 ms, exactly the two-hour film. 20000 spans
    // 38,400,000 ms, more than the film.
    for (double msPerPixel : {1.0, 10.0, 100.0, 1000.0, 3750.0, 20000.0}) {
        // The view starts 1,800,000 ms in. The middle record is made current, so the selection
        // mark is drawn as well.
        view->SetView(30.0 * 60000, msPerPixel); // half an hour in
        view->SetCurrentRecNo(rows / 2);
        std::vector<qint64> samples;
        for (int run = 0; run < 20; ++run)
            samples.push_back(ElapsedNs([&] { view->render(&target); }));
        const double ms = MedianMs(std::move(samples));
        figures << QStringLiteral("%1 ms/px: %2 ms").arg(msPerPixel).arg(ms, 0, 'f', 2);
        // The figure is the largest of the six medians. The zoom it came from is named in the
        // note.
        if (ms > slowest) {
            slowest = ms;
            slowestZoom = QStringLiteral("%1 ms a pixel").arg(msPerPixel);
        }
    }
    context.Report.AddMs(context.Size, PaintRow, slowest);
    context.Report.AddNote(QStringLiteral("waveform pane paint: slowest at %1 (%2)").arg(slowestZoom, figures.join(QStringLiteral(", "))));
}

// Unlike the two sections above, this one runs at every size and needs no ffmpeg.
void MeasureDrag(const TBenchContext &context)
{
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(context.SrtPath);
    TSrtSubTitleDataTable &table = *commander.SrtSubTitle();
    const int samples = std::max(context.Runs, 1) * 10;
    std::vector<qint64> dragNs;
    bool restored = true;
    for (int i = 0; i < samples; ++i) {
        // The 7919 stride spreads the picked records over the table. With 1000 records, i = 0
        // picks record 1 and i = 1 picks 1 + 7919 % 1000 = 920.
        const int recNo = 1 + int((qint64(i) * 7919) % table.RecordCount());
        const QString before = table.ValueAt(recNo, SrtTable::FieldTimeTo).Text();
        TSrtTimeManager from, to;
        from.Parse(table.ValueAt(recNo, SrtTable::FieldTimeFrom).Text());
        to.Parse(before);
        to.AddMilliSeconds(137);
        dragNs.push_back(ElapsedNs([&] {
            // Setting the times as a drag step and stepping back through history are timed
            // together as one sample.
            commander.ExecuteSetRecordTimes(recNo, from, to, HistoryStep::DragTimes);
            commander.ExecuteGoToPrevHistoryStep();
        }));
        // Only the end time text is compared against its value before the drag. A single mismatch
        // in any sample throws after the loop.
        restored = restored && table.ValueAt(recNo, SrtTable::FieldTimeTo).Text() == before;
    }
    if (!restored)
        throw ECuemillError(QStringLiteral("undoing a drag did not restore the record"));
    context.Report.AddMs(context.Size, DragRow, MedianMs(std::move(dragNs)));
}

} // namespace

void AddWaveformBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("waveform pyramid"), MeasurePyramid});
    registry.AddSection({QStringLiteral("waveform pane paint"), MeasurePaint});
    registry.AddSection({QStringLiteral("waveform drag"), MeasureDrag});
    // For example, a 20 s ffmpeg decode allows the pyramid up to 25 s.
    registry.AddBudget({QStringLiteral("waveform pyramid <= 1.25 x ffmpeg decoding"), PyramidRow, FfmpegDecodeRow, 1.25});
    registry.AddBudget({QStringLiteral("first part of the waveform <= 500 ms"), FirstPieceRow, QString(), 500});
    registry.AddBudget({QStringLiteral("longest event-loop gap while decoding <= 50 ms"), LongestGapRow, QString(), 50});
    registry.AddBudget({QStringLiteral("pyramid of 2 h <= 16 MB"), Memory2hRow, QString(), 16, QStringLiteral("MB")});
    registry.AddBudget({QStringLiteral("cached reopen <= 100 ms"), CachedRow, QString(), 100});
    registry.AddBudget({QStringLiteral("pane paint at 1920 px <= 4 ms"), PaintRow, QString(), 4});
    // 0.05 of load: a 200 ms load allows 10 ms for the drag and its undo.
    registry.AddBudget({QStringLiteral("drag edit and undo <= load / 20 (as a one-record edit's step)"), DragRow, LoadRow, 0.05});
}
