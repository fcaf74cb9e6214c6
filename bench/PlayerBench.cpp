#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "FakeMediaPlayer.h"
#include "SrtGenerator.h"

#include "app/Main.h"
#include "app/player/QtMediaPlayer.h"
#include "app/player/VideoSynchronizer.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

namespace {

const QString DisplayTickRow = QStringLiteral("display-timer tick in the window, playing");
const QString DisplayChangeRow = QStringLiteral("  display-timer tick, next subtitle shown");
const QString DisplayPaintRow = QStringLiteral("  display-timer tick, next subtitle, repainted");
const QString SyncTickRow = QStringLiteral("sync-timer tick in the window, playing");
const QString SyncMoveRow = QStringLiteral("  sync-timer tick, focus to the next record");
const QString SyncPaintRow = QStringLiteral("  sync-timer tick, next record, repainted");
const QString SyncAfterEditRow = QStringLiteral("  sync-timer tick right after an edit");
const QString ColdOpenRow = QStringLiteral("10-min 720p video: first open to first frame");
const QString FirstFrameRow = QStringLiteral("  open to first frame, again");
const QString SeekRow = QStringLiteral("  seek, write to its frame shown (median of 50)");
const QString SeekSlowestRow = QStringLiteral("  slowest of the 50 seeks");
const QString FramesOffRow = QStringLiteral("playback, frames shown / due: sync off");
const QString FramesOnRow = QStringLiteral("  both switches on");
const QString LateOffRow = QStringLiteral("  frames over 80 ms late: sync off");
const QString LateOnRow = QStringLiteral("  frames over 80 ms late: switches on");
const QString GapOnRow = QStringLiteral("  longest gap between frames, switches on");

constexpr int Ticks = 200;
constexpr double SyncStep = 0.3;
constexpr double DisplayStep = 0.25;
constexpr int Seeks = 50;
constexpr int VideoSeconds = 600;
constexpr double FrameSeconds = 1.0 / 25;
constexpr int PlaybackMs = 8000;

// Start times in seconds, in time order, of the subtitles from the middle of the file on.
std::vector<double> StartsFromTheMiddle(const TSrtGenerator &generator)
{
    std::vector<double> starts;
    for (const TGeneratedSubtitle &subtitle : generator.Subtitles())
        starts.push_back(subtitle.StartMs / 1000.0);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    starts.erase(starts.begin(), starts.begin() + starts.size() / 2);
    return starts;
}

void WaitUntil(const std::function<bool()> &done, int timeoutMs, const char *what)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            throw std::runtime_error(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// A window on the file with a fake video whose position the benchmark moves, the timers
// stopped so that each tick runs when the benchmark calls it. The ticks run through the window:
// locating moves the grid's focus and selection, the display sets the memo. Playing, most ticks
// find what the one before found; the ticks at successive subtitles' starts do the most work.
void MeasureTicks(const TBenchContext &context)
{
    QTemporaryDir configDir;
    auto fake = std::make_unique<TFakeMediaPlayer>();
    TFakeMediaPlayer &player = *fake;
    TfrmMain window({QCoreApplication::applicationFilePath()}, configDir.filePath(QStringLiteral("bench.ini")),
                    nullptr, std::move(fake));
    window.show();
    QCoreApplication::processEvents();
    window.OpenSubtitleFile(context.SrtPath);
    player.Open(QStringLiteral("film.mkv"));
    TVideoSynchronizer &sync = window.Synchronizer();
    sync.StopTimers();
    const std::vector<double> starts = StartsFromTheMiddle(context.Generator);
    const int ticks = std::min<int>(Ticks, int(starts.size()) - 1);

    // `at(i)` is the player's position at tick i.
    const auto measure = [&](void (TVideoSynchronizer::*tick)(), const std::function<double(int)> &at, bool paint) {
        player.SetCurrentPosition(at(0));
        (sync.*tick)();
        QCoreApplication::processEvents();
        std::vector<qint64> samples;
        for (int i = 1; i <= ticks; ++i) {
            player.SetCurrentPosition(at(i));
            samples.push_back(ElapsedNs([&] {
                (sync.*tick)();
                if (paint)
                    QCoreApplication::processEvents();
            }));
        }
        return MedianMs(std::move(samples));
    };
    const auto playing = [&](double step) { return [&starts, step](int i) { return starts[0] + i * step; }; };
    const auto nextSubtitle = [&starts](int i) { return starts[i] + 0.05; };
    using S = TVideoSynchronizer;
    TBenchReport &report = context.Report;
    report.AddMs(context.Size, DisplayTickRow, measure(&S::displayingSubTimerTimer, playing(DisplayStep), false));
    report.AddMs(context.Size, DisplayChangeRow, measure(&S::displayingSubTimerTimer, nextSubtitle, false));
    report.AddMs(context.Size, DisplayPaintRow, measure(&S::displayingSubTimerTimer, nextSubtitle, true));
    report.AddMs(context.Size, SyncTickRow, measure(&S::syncTimerTimer, playing(SyncStep), false));
    report.AddMs(context.Size, SyncMoveRow, measure(&S::syncTimerTimer, nextSubtitle, false));
    report.AddMs(context.Size, SyncPaintRow, measure(&S::syncTimerTimer, nextSubtitle, true));

    TSrtSubTitleDataTable &table = *window.Commander().SrtSubTitle();
    std::vector<qint64> afterEdit;
    for (int run = 0; run < context.Runs; ++run) {
        table.Edit();
        table.SetCurrentContent(table.CurrentContent() + QLatin1Char('.'));
        table.Post();
        player.SetCurrentPosition(nextSubtitle(run + 1));
        afterEdit.push_back(ElapsedNs([&] { sync.syncTimerTimer(); }));
    }
    report.AddMs(context.Size, SyncAfterEditRow, MedianMs(std::move(afterEdit)));
}

// Ten minutes of 720p test pattern with sound, a keyframe every ten seconds as encoders
// commonly write; made once and kept in the benchmark's folder.
QString TenMinuteVideo(const TBenchContext &context)
{
    const QString path = context.WorkDir.filePath(QStringLiteral("video-720p-10min.mkv"));
    if (QFileInfo(path).size() > 0)
        return path;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    QProcess process;
    process.start(ffmpeg, {"-nostdin", "-y", "-loglevel", "error",
                           "-f", "lavfi", "-i", QStringLiteral("testsrc=size=1280x720:rate=25:duration=%1").arg(VideoSeconds),
                           "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(VideoSeconds),
                           "-c:v", "libx264", "-preset", "ultrafast", "-g", "250", "-pix_fmt", "yuv420p",
                           "-c:a", "aac", "-shortest", path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw ECuemillError(QStringLiteral("ffmpeg could not make the test video: %1")
                                .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return path;
}

double OpenToFirstFrameMs(TQtMediaPlayer &player, const QString &video)
{
    player.Close();
    const int frames = player.ShownFrames();
    return double(ElapsedNs([&] {
               player.Open(video);
               WaitUntil([&] { return player.ShownFrames() > frames; }, 10000, "no first frame within 10 s");
           })) / 1e6;
}

// The real player: how long from opening to the first frame, and from writing a position
// (paused) to the picture showing the frame there. The layer reads the written position back
// at once; what the user waits for is the frame.
void MeasureSeeks(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const QString video = TenMinuteVideo(context);
    if (video.isEmpty()) {
        context.Report.AddNote(QStringLiteral("ffmpeg is not installed: no video figures"));
        return;
    }
    TQtMediaPlayer player;
    player.View()->resize(640, 400);
    player.View()->show();
    context.Report.AddMs(context.Size, ColdOpenRow, OpenToFirstFrameMs(player, video));
    std::vector<qint64> opens;
    for (int run = 0; run < context.Runs; ++run)
        opens.push_back(qint64(OpenToFirstFrameMs(player, video) * 1e6));
    context.Report.AddMs(context.Size, FirstFrameRow, MedianMs(std::move(opens)));

    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> anywhere(0.0, VideoSeconds - 1.0);
    std::vector<qint64> seeks;
    for (int i = 0; i < Seeks; ++i) {
        const double target = std::round(anywhere(random) * 1000) / 1000;
        seeks.push_back(ElapsedNs([&] {
            player.SetCurrentPosition(target);
            WaitUntil([&] { return std::abs(player.LastFrameTime() - target) <= FrameSeconds; }, 10000,
                      "a seek did not show its frame within 10 s");
        }));
    }
    context.Report.AddMs(context.Size, SeekSlowestRow, *std::max_element(seeks.begin(), seeks.end()) / 1e6);
    context.Report.AddMs(context.Size, SeekRow, MedianMs(std::move(seeks)));
}

struct TPlayback {
    double ShownPerDue = 0;
    int Late = 0;
    double LongestGapMs = 0;
};

// Plays for a while in the editor window holding the file and counts the frames that reach
// the picture on the window's thread against those the played time called for.
TPlayback Play(TfrmMain &window, TQtMediaPlayer &player)
{
    player.SetCurrentPosition(60);
    WaitUntil([&] { return std::abs(player.LastFrameTime() - 60) <= FrameSeconds; }, 10000, "no frame at 60 s");
    std::vector<qint64> arrivals;
    QElapsedTimer clock;
    const QMetaObject::Connection counting =
        QObject::connect(&player, &TQtMediaPlayer::FrameShown, &window, [&] { arrivals.push_back(clock.nsecsElapsed()); });
    clock.start();
    player.Play();
    const QDeadlineTimer deadline(PlaybackMs);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    player.Pause();
    QObject::disconnect(counting);
    TPlayback result;
    const double due = (player.CurrentPosition() - 60) / FrameSeconds;
    result.ShownPerDue = due > 0 ? arrivals.size() / due : 0;
    for (size_t i = 1; i < arrivals.size(); ++i) {
        const double gapMs = (arrivals[i] - arrivals[i - 1]) / 1e6;
        result.LongestGapMs = std::max(result.LongestGapMs, gapMs);
        if (gapMs > FrameSeconds * 1000 + 80)
            ++result.Late;
    }
    return result;
}

// Playing goes on in the player's own threads; the window's thread paints the frames, runs
// the sync timer's locate and the display timer. Frames that reach the picture late or not at
// all show whether the timers' work on the 100,000 records holds the video up.
void MeasurePlayback(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const QString video = TenMinuteVideo(context);
    if (video.isEmpty())
        return;
    QTemporaryDir configDir;
    auto qtPlayer = std::make_unique<TQtMediaPlayer>();
    TQtMediaPlayer &player = *qtPlayer;
    TfrmMain window({QCoreApplication::applicationFilePath()}, configDir.filePath(QStringLiteral("bench.ini")),
                    nullptr, std::move(qtPlayer));
    window.show();
    window.OpenSubtitleFile(context.SrtPath);
    player.Open(video);

    const TPlayback off = Play(window, player);
    window.SetSyncSubToVideo(true);
    window.SetSyncVideoToSub(true);
    const TPlayback on = Play(window, player);
    context.Report.AddRatio(context.Size, FramesOffRow, off.ShownPerDue);
    context.Report.AddRatio(context.Size, FramesOnRow, on.ShownPerDue);
    context.Report.AddFigure(context.Size, LateOffRow, off.Late);
    context.Report.AddFigure(context.Size, LateOnRow, on.Late);
    context.Report.AddMs(context.Size, GapOnRow, on.LongestGapMs);
}

} // namespace

void AddPlayerBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("video sync ticks"), MeasureTicks});
    registry.AddSection({QStringLiteral("video seeks"), MeasureSeeks});
    registry.AddSection({QStringLiteral("video playback while syncing"), MeasurePlayback});
    // The budget holds for the ticks that do the most work.
    registry.AddBudget({QStringLiteral("display-timer tick <= load / 200"), DisplayChangeRow, LoadRow, 1.0 / 200});
    registry.AddBudget({QStringLiteral("sync-timer tick <= load / 200"), SyncMoveRow, LoadRow, 1.0 / 200});
}
