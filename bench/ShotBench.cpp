// Shot changes: detection of a generated 1080p H.264 film against ffmpeg's scene filter on the
// same file, and the accuracy of the cuts found on a generated film with known cuts, fades
// through black, flashes and fast pans.
#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "core/Errors.h"
#include "media/ShotDetector.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <map>

#include <sys/resource.h>

namespace {

const QString ScdetRow = QStringLiteral("ffmpeg -vf scdet -f null - (1080p H.264 film)");
const QString DetectRow = QStringLiteral("shot detection of the 1080p H.264 film");
const QString ScdetCpuRow = QStringLiteral("ffmpeg scdet, processor time");
const QString DetectCpuRow = QStringLiteral("shot detection, processor time");
// Each shot of the speed film's minute lasts 15 s at 25 fps.
constexpr int SpeedShotFrames = 375;
const QString FoundRow = QStringLiteral("shot accuracy: cuts found at their frame");
const QString MissedRow = QStringLiteral("shot accuracy: cuts missed");
const QString FalseRow = QStringLiteral("shot accuracy: false cuts per 10 min");

// User and system time of this process (its threads) or of its ended children, in seconds.
double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Length of the speed film; two hours unless CUEMILL_BENCH_SHOT_MINUTES says otherwise (a
// two-hour film takes each side several minutes to read on two shared cores).
int SpeedMinutes()
{
    bool ok = false;
    const int minutes = qEnvironmentVariableIntValue("CUEMILL_BENCH_SHOT_MINUTES", &ok);
    return ok && minutes > 0 ? minutes : 120;
}

void RunFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
        throw ECuemillError(QStringLiteral("ffmpeg failed: %1").arg(QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
}

// The first frame of ffmpeg's `life` source is its random fill drawn at full brightness; the
// game's dim look starts with the next and settles over two more. That first frame is a
// one-frame shot of its own (a change of about half the grey scale into it and again out of
// it), so a shot of life starts once the look has settled.
const char *const LifeSettled = "trim=start_frame=3,setpts=PTS-STARTPTS";

// How the speed film is encoded: as films usually are, with B-frames (some of them not
// referred to by other frames), deblocking and CABAC.
const char *const SpeedPreset = "veryfast";

// One minute of 1080p H.264 in four shots, encoded once and then repeated without
// re-encoding up to the film's length; kept in the data folder and reused.
QString SpeedFilm(const TBenchContext &context, int minutes)
{
    const QString folder = context.WorkDir.filePath(QStringLiteral("shots"));
    const QString film = folder + QStringLiteral("/film-1080p-%1-%2min.mkv").arg(QLatin1String(SpeedPreset)).arg(minutes);
    if (QFileInfo::exists(film))
        return film;
    QDir().mkpath(folder);
    const QString minute = folder + QStringLiteral("/minute-1080p-%1.mkv").arg(QLatin1String(SpeedPreset));
    if (!QFileInfo::exists(minute)) {
        RunFfmpeg({"-filter_complex",
                   "testsrc2=s=1920x1080:r=25:d=15[a];smptehdbars=s=1920x1080:r=25:d=15[b];"
                   "testsrc=s=5760x1080:r=25:d=15,crop=1920:1080:'n*10':0[c];"
                   "life=s=1920x1080:r=25:seed=7:mold=10," + QString::fromLatin1(LifeSettled)
                       + ",trim=end_frame=375[d];"
                   "[a][b][c][d]concat=n=4:v=1:a=0,format=yuv420p[v]",
                   "-map", "[v]", "-c:v", "libx264", "-preset", SpeedPreset, minute + ".part.mkv"});
        QFile::rename(minute + ".part.mkv", minute);
    }
    RunFfmpeg({"-stream_loop", QString::number(minutes - 1), "-i", minute, "-c", "copy", film + ".part.mkv"});
    QFile::rename(film + ".part.mkv", film);
    return film;
}

void MeasureSpeed(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        context.Report.AddNote(QStringLiteral("ffmpeg is not installed: no shot detection figures"));
        return;
    }
    const int minutes = SpeedMinutes();
    QElapsedTimer made;
    made.start();
    const QString film = SpeedFilm(context, minutes);
    if (made.elapsed() > 1000)
        context.Report.AddNote(QStringLiteral("shot speed film (%1 min) generated in %2 s").arg(minutes).arg(made.elapsed() / 1000));
    // One run each: a run is minutes long and the two alternate on the same warm file. The
    // processor time of each is noted too: on a shared machine it varies far less than the
    // wall time, which waits for whatever else runs.
    QElapsedTimer clock;
    const double childCpuBefore = CpuSeconds(RUSAGE_CHILDREN);
    clock.start();
    RunFfmpeg({"-i", film, "-vf", "scdet", "-f", "null", "-"});
    const double scdetMs = clock.nsecsElapsed() / 1e6;
    const double scdetCpu = CpuSeconds(RUSAGE_CHILDREN) - childCpuBefore;
    std::atomic<bool> cancel{false};
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    clock.restart();
    TShotDetector::TWork work;
    const TShotList list = TShotDetector::Detect(film, {}, cancel, &work);
    const double detectMs = clock.nsecsElapsed() / 1e6;
    const double detectCpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    context.Report.AddMs(context.Size, ScdetRow, scdetMs);
    context.Report.AddMs(context.Size, DetectRow, detectMs);
    context.Report.AddMs(context.Size, ScdetCpuRow, scdetCpu * 1000.0);
    context.Report.AddMs(context.Size, DetectCpuRow, detectCpu * 1000.0);
    // The minute repeats: its three cuts every 15 s, and the seam of each repeat, which is a cut too.
    int exact = 0;
    QStringList others;
    for (const TShotCut &cut : list.Cuts) {
        if (cut.Frame % SpeedShotFrames == 0)
            ++exact;
        else if (others.size() < 20)
            others << QString::number(cut.Frame);
    }
    const int expected = minutes * 4 - 1;
    context.Report.AddNote(QStringLiteral("shot speed film: %1 min of 1080p H.264 (x264 preset %8); %2 of its %3 cuts found "
                                          "at their frame, %4 other cuts (%5); processor time %6 s (ffmpeg scdet) and "
                                          "%7 s (detection)")
                               .arg(minutes).arg(exact).arg(expected).arg(list.Cuts.size() - exact)
                               .arg(others.join(',')).arg(scdetCpu, 0, 'f', 1).arg(detectCpu, 0, 'f', 1)
                               .arg(QString::fromLatin1(SpeedPreset)));
    context.Report.AddNote(QStringLiteral("shot speed film: %1 of %2 frames decoded in the first read; %3 second looks "
                                          "decoded %4 frames")
                               .arg(work.Decoded).arg(work.Frames).arg(work.SecondLooks).arg(work.DecodedAgain));
}

// The accuracy film: ten minutes at 640x360, shots of 1.2 to 6.4 s from eleven kinds of
// picture; every fifth junction is a fade through black (no cut), every seventh shot has a
// flash of one to three frames, and every fourth shot is a fast pan.
struct TAccuracyShot {
    QString Kind;    // the picture's source, or "pan"
    qint64 First = 0; // its first frame in the film
    int Frames = 0;
    bool FadeIn = false, FadeOut = false;
    int FlashAt = -1, FlashLength = 0; // frames within the shot
};

struct TAccuracyFilm {
    QString Filter;
    QVector<qint64> Cuts;
    QVector<TAccuracyShot> Shots;
    qint64 Frames = 0;
    int Fades = 0, Flashes = 0, Pans = 0;
};

TAccuracyFilm AccuracyFilm()
{
    TAccuracyFilm film;
    quint32 seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    const qint64 total = 10 * 60 * 25;
    QStringList chains, labels;
    int shot = 0;
    bool fadeIn = false;
    while (film.Frames < total) {
        TAccuracyShot info;
        info.First = film.Frames;
        info.Frames = int(std::min<qint64>(30 + next(131), total - film.Frames));
        const int frames = info.Frames;
        QString source;
        const bool pan = shot % 4 == 3;
        if (pan) {
            const int speed = 12 + next(14); // 12 to 25 pixels a frame
            source = QStringLiteral("testsrc=s=4480x360:r=25,crop=640:360:'n*%1':0").arg(speed);
            info.Kind = QStringLiteral("pan");
            ++film.Pans;
        } else {
            switch (shot % 11) {
            case 0: source = "testsrc2=s=640x360:r=25"; break;
            case 1: source = QStringLiteral("gradients=s=640x360:r=25:speed=0.03:seed=%1").arg(shot); break;
            case 2: source = QStringLiteral("life=s=640x360:r=25:mold=10:seed=%1,%2").arg(shot).arg(LifeSettled); break;
            case 4: source = "smptehdbars=s=640x360:r=25"; break;
            case 5: source = "rgbtestsrc=s=640x360:r=25"; break;
            case 6: source = QStringLiteral("cellauto=s=640x360:r=25:rule=%1:seed=%2").arg(18 + 2 * next(20)).arg(shot); break;
            case 8: source = QStringLiteral("sierpinski=s=640x360:r=25:seed=%1").arg(shot); break;
            case 9: source = "colorchart=r=25:patch_size=106x120"; break;
            default: source = QStringLiteral("gradients=s=640x360:r=25:speed=0.01:nb_colors=3:seed=%1").arg(shot * 7); break;
            }
            info.Kind = source.section(QLatin1Char('='), 0, 0);
            if (info.Kind == QLatin1String("gradients") && source.contains(QLatin1String("nb_colors")))
                info.Kind = QStringLiteral("gradients (3 colours)");
            source += QStringLiteral(",scale=640:360,hue=h=%1").arg(next(360));
        }
        QString chain = source + QStringLiteral(",trim=end_frame=%1,setpts=PTS-STARTPTS,format=yuv420p,setsar=1").arg(frames);
        info.FadeIn = fadeIn;
        if (fadeIn)
            chain += QStringLiteral(",fade=in:s=0:n=12");
        info.FadeOut = shot % 5 == 4 && film.Frames + frames < total;
        if (info.FadeOut) {
            chain += QStringLiteral(",fade=out:s=%1:n=12").arg(frames - 12);
            ++film.Fades;
        }
        if (shot % 7 == 6 && frames >= 40) {
            info.FlashAt = frames / 2;
            info.FlashLength = 1 + next(3);
            chain += QStringLiteral(",drawbox=x=0:y=0:w=iw:h=ih:color=white@0.85:t=fill:enable='between(n,%1,%2)'")
                         .arg(info.FlashAt)
                         .arg(info.FlashAt + info.FlashLength - 1);
            ++film.Flashes;
        }
        if (shot > 0 && !fadeIn)
            film.Cuts.append(film.Frames);
        fadeIn = info.FadeOut;
        const QString label = QStringLiteral("s%1").arg(shot);
        chains << chain + QStringLiteral("[%1]").arg(label);
        labels << QStringLiteral("[%1]").arg(label);
        film.Shots.append(info);
        film.Frames += frames;
        ++shot;
    }
    film.Filter = chains.join(QLatin1Char(';')) + QLatin1Char(';') + labels.join(QString())
                  + QStringLiteral("concat=n=%1:v=1:a=0[v]").arg(shot);
    return film;
}

// What a frame of the accuracy film that is no cut belongs to: the fade, flash or pan it lies
// in (or next to), else the plain shot of its kind.
QString PlaceOf(const TAccuracyFilm &film, qint64 frame)
{
    constexpr int Near = 2;
    for (const TAccuracyShot &shot : film.Shots) {
        if (frame < shot.First || frame >= shot.First + shot.Frames)
            continue;
        const qint64 within = frame - shot.First;
        if ((shot.FadeIn && within < 12 + Near) || (shot.FadeOut && within >= shot.Frames - 12 - Near))
            return QStringLiteral("fade");
        if (shot.FlashAt >= 0 && within >= shot.FlashAt - Near && within <= shot.FlashAt + shot.FlashLength + Near)
            return QStringLiteral("flash");
        return shot.Kind == QLatin1String("pan") ? shot.Kind : QStringLiteral("within ") + shot.Kind;
    }
    return QStringLiteral("past the end");
}

// Found and missed cuts by the kind of shot they open, false cuts by where they lie.
void AddAccuracyTable(const TBenchContext &context, const TAccuracyFilm &film, const QSet<qint64> &detected)
{
    struct TCounts {
        int Cuts = 0, Found = 0, False = 0;
    };
    std::map<QString, TCounts> byKind;
    for (const TAccuracyShot &shot : film.Shots) {
        if (!film.Cuts.contains(shot.First))
            continue;
        TCounts &counts = byKind[shot.Kind];
        ++counts.Cuts;
        counts.Found += detected.contains(shot.First) ? 1 : 0;
    }
    for (qint64 frame : detected)
        if (!film.Cuts.contains(frame))
            ++byKind[PlaceOf(film, frame)].False;
    byKind.try_emplace(QStringLiteral("fade"));
    byKind.try_emplace(QStringLiteral("flash"));
    for (const auto &[kind, counts] : byKind)
        context.Report.AddNote(QStringLiteral("shot accuracy, %1: %2 cuts into it, %3 found at their frame, %4 missed, "
                                              "%5 false")
                                   .arg(kind).arg(counts.Cuts).arg(counts.Found).arg(counts.Cuts - counts.Found)
                                   .arg(counts.False));
}

void MeasureAccuracy(const TBenchContext &context)
{
    if (!context.Largest || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        return;
    const TAccuracyFilm film = AccuracyFilm();
    const QString folder = context.WorkDir.filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/accuracy-10min-settled.mkv");
    if (!QFileInfo::exists(path)) {
        const QString script = folder + QStringLiteral("/accuracy.filter");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            throw ECuemillError(QStringLiteral("cannot write %1").arg(script));
        file.write(film.Filter.toUtf8());
        file.close();
        RunFfmpeg({"-filter_complex_script", script, "-map", "[v]", "-c:v", "libx264", "-preset", "veryfast", "-crf",
                   "26", path + ".part.mkv"});
        QFile::rename(path + ".part.mkv", path);
    }
    std::atomic<bool> cancel{false};
    const TShotList list = TShotDetector::Detect(path, {}, cancel);
    QSet<qint64> detected;
    for (const TShotCut &cut : list.Cuts)
        detected.insert(cut.Frame);
    QStringList falseCuts, missed;
    for (const TShotCut &cut : list.Cuts)
        if (!film.Cuts.contains(cut.Frame))
            falseCuts << QStringLiteral("%1 (%2)").arg(cut.Frame).arg(PlaceOf(film, cut.Frame));
    for (qint64 frame : film.Cuts)
        if (!detected.contains(frame))
            missed << QString::number(frame);
    const int found = int(film.Cuts.size() - missed.size());
    const double minutes = double(film.Frames) / 25.0 / 60.0;
    context.Report.AddFigure(context.Size, FoundRow, found);
    context.Report.AddFigure(context.Size, MissedRow, missed.size());
    context.Report.AddFigure(context.Size, FalseRow, falseCuts.size() * 10.0 / minutes);
    context.Report.AddNote(QStringLiteral("shot accuracy film: %1 frames, %2 cuts, %3 fades through black, %4 flashes, "
                                          "%5 pans; found %6, missed %7 (%8), false %9 (%10)")
                               .arg(film.Frames).arg(film.Cuts.size()).arg(film.Fades).arg(film.Flashes).arg(film.Pans)
                               .arg(found).arg(missed.size()).arg(missed.join(','))
                               .arg(falseCuts.size()).arg(falseCuts.join(',')));
    AddAccuracyTable(context, film, detected);
}

} // namespace

void AddShotBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("shot detection speed"), MeasureSpeed});
    registry.AddSection({QStringLiteral("shot detection accuracy"), MeasureAccuracy});
    registry.AddBudget({QStringLiteral("shot detection <= 1/2 ffmpeg scdet"), DetectRow, ScdetRow, 0.5});
    registry.AddBudget({QStringLiteral("no cut missed"), MissedRow, QString(), 0, QStringLiteral("cuts")});
    registry.AddBudget({QStringLiteral("false cuts <= 1 per 10 min"), FalseRow, QString(), 1, QStringLiteral("cuts")});
}
