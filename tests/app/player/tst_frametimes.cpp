#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/player/QtMediaPlayer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>
#include <cmath>

namespace {

// Grey frames whose brightness carries their number: frame n has luma 16 + 2n, encoded
// losslessly so the number survives, with a tone as films have; `timing` (a setpts expression)
// makes the frames' lengths vary. Empty when ffmpeg failed.
QString MakeNumberedVideo(const QTemporaryDir &dir, const QString &name, const QString &rate, double seconds,
                          const QString &timing = QString())
{
    const QString path = dir.filePath(name);
    QString picture = QStringLiteral("color=c=black:s=64x48:r=%1:d=%2,format=yuv420p,geq=lum='16+2*N':cb=128:cr=128")
                          .arg(rate)
                          .arg(seconds);
    if (!timing.isEmpty())
        picture += QStringLiteral(",setpts='%1'").arg(timing);
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", picture,
                          "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds * 2)};
    if (!timing.isEmpty())
        arguments << "-fps_mode" << "vfr";
    arguments << "-c:v" << "libx264" << "-qp" << "0" << "-pix_fmt" << "yuv420p" << "-g" << "12" << "-c:a" << "aac"
              << "-shortest" << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return {};
    }
    return path;
}

// Where ffprobe says each frame of the file's video starts, in the order shown, as a player
// reports it: the first whole millisecond inside the frame, counted from the file's start.
QList<qint64> FrameStartsMs(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "packet=pts_time:format=start_time", "-of", "csv=p=0", path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return {};
    QList<double> seconds;
    for (const QByteArray &line : probe.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            seconds << line.trimmed().toDouble();
    // The format's start time comes last.
    const double origin = seconds.takeLast();
    std::sort(seconds.begin(), seconds.end());
    QList<qint64> starts;
    for (double second : seconds)
        starts << qint64(std::ceil((second - origin) * 1000.0 - 1e-6));
    return starts;
}

} // namespace

// Reads the number from each frame that reaches the player's picture.
struct TFrameReader : QObject {
    int Number = -1;

    void Attach(QWidget *view)
    {
        auto *video = view->findChild<QVideoWidget *>();
        QVERIFY(video);
        connect(video->videoSink(), &QVideoSink::videoFrameChanged, this, [this](QVideoFrame frame) {
            if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
                return;
            const uchar *luma = frame.bits(0);
            const int line = frame.bytesPerLine(0);
            const int y = luma[(frame.height() / 2) * line + frame.width() / 2];
            frame.unmap();
            Number = int(std::lround((y - 16) / 2.0));
        });
    }
};

// Times taken from the real player are those of the frame on screen, read from the stream,
// on generated videos whose frames carry their number: 25 fps in MP4, 23.976 fps in Matroska,
// whose video the sound's encoder delay starts 23 ms late, and frames of two lengths.
class TestFrameTimes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void positionIsTheShownFramesStart_data();
    void positionIsTheShownFramesStart();
    void stepsGoFrameByFrame_data();
    void stepsGoFrameByFrame();
    void startTakenFromThePlayerIsTheFramesStart_data();
    void startTakenFromThePlayerIsTheFramesStart();

private:
    // Opens the video, stands on frame n by a seek into its middle and waits for it.
    void StandOn(const QString &film, int n);
    void WaitForFrame(int n);
    qint64 StartMs(const QString &film, int n) const { return FStarts.value(film).value(n, -1); }
    qint64 MiddleMs(const QString &film, int n) const { return (StartMs(film, n) + StartMs(film, n + 1)) / 2; }

    QTemporaryDir FDir;
    QMap<QString, QString> FPaths;
    QMap<QString, QList<qint64>> FStarts;
    std::unique_ptr<TQtMediaPlayer> FPlayer;
    std::unique_ptr<TFrameReader> FReader;
};

void TestFrameTimes::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
    FPaths["25"] = MakeNumberedVideo(FDir, QStringLiteral("numbered25.mp4"), QStringLiteral("25"), 4);
    FPaths["23.976"] = MakeNumberedVideo(FDir, QStringLiteral("numbered23976.mkv"), QStringLiteral("24000/1001"), 4);
    // 40 ms frames up to frame 20, 80 ms ones after it.
    FPaths["vfr"] = MakeNumberedVideo(FDir, QStringLiteral("numberedvfr.mp4"), QStringLiteral("25"), 2,
                                      QStringLiteral("(N+max(0\\,N-20))*0.04/TB"));
    for (auto it = FPaths.cbegin(); it != FPaths.cend(); ++it) {
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
        FStarts[it.key()] = FrameStartsMs(it.value());
        QVERIFY2(FStarts[it.key()].size() > 40, qPrintable(it.key()));
    }
    // The films differ where they should: the Matroska one starts late, the last one's frames vary.
    QCOMPARE(StartMs("25", 37), 1480);
    QVERIFY(StartMs("23.976", 0) > 0);
    QCOMPARE(StartMs("vfr", 22) - StartMs("vfr", 21), 80);
}

void TestFrameTimes::cleanup()
{
    FReader.reset();
    FPlayer.reset();
}

void TestFrameTimes::StandOn(const QString &film, int n)
{
    FPlayer = std::make_unique<TQtMediaPlayer>();
    FPlayer->View()->resize(320, 280);
    FPlayer->View()->show();
    FPlayer->Open(FPaths.value(film));
    FReader = std::make_unique<TFrameReader>();
    FReader->Attach(FPlayer->View());
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->HasFrameTimes() && FPlayer->HasStreamFrameTimes(), 5000);
    FPlayer->SetCurrentPosition(MiddleMs(film, n) / 1000.0);
    WaitForFrame(n);
}

void TestFrameTimes::WaitForFrame(int n)
{
    QTRY_VERIFY2_WITH_TIMEOUT(FPlayer->HasFrameTimes() && FReader->Number == n,
                              qPrintable(QStringLiteral("frame %1, times %2, position %3, last %4")
                                             .arg(FReader->Number)
                                             .arg(FPlayer->HasFrameTimes())
                                             .arg(FPlayer->CurrentPosition())
                                             .arg(FPlayer->LastFrameTime())),
                              5000);
}

void TestFrameTimes::positionIsTheShownFramesStart_data()
{
    QTest::addColumn<QString>("film");
    QTest::addColumn<int>("frame");
    QTest::newRow("25 fps, first frame") << "25" << 0;
    QTest::newRow("25 fps, between keyframes") << "25" << 37;
    QTest::newRow("25 fps, late") << "25" << 93;
    QTest::newRow("23.976 fps, first frame") << "23.976" << 0;
    QTest::newRow("23.976 fps, frame 3") << "23.976" << 3;
    QTest::newRow("23.976 fps, frame 24") << "23.976" << 24;
    QTest::newRow("23.976 fps, between keyframes") << "23.976" << 50;
    QTest::newRow("variable, short frame") << "vfr" << 7;
    QTest::newRow("variable, long frame") << "vfr" << 27;
}

// The position is the shown frame's start, not where the seek went; going back to it shows
// the same frame again.
void TestFrameTimes::positionIsTheShownFramesStart()
{
    QFETCH(QString, film);
    QFETCH(int, frame);
    StandOn(film, frame);
    const qint64 start = StartMs(film, frame);
    QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), start);

    FPlayer->SetCurrentPosition(start / 1000.0);
    QTest::qWait(100);
    WaitForFrame(frame);
    QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), start);
}

void TestFrameTimes::stepsGoFrameByFrame_data()
{
    QTest::addColumn<QString>("film");
    QTest::addColumn<int>("from");
    QTest::newRow("25 fps") << "25" << 10;
    QTest::newRow("23.976 fps") << "23.976" << 10;
    QTest::newRow("variable, across the change") << "vfr" << 19;
}

void TestFrameTimes::stepsGoFrameByFrame()
{
    QFETCH(QString, film);
    QFETCH(int, from);
    StandOn(film, from);
    for (int n : {from + 1, from + 2, from + 3}) {
        FPlayer->StepFrames(1);
        WaitForFrame(n);
        QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), StartMs(film, n));
    }
    for (int n : {from + 2, from + 1, from, from - 1}) {
        FPlayer->StepFrames(-1);
        WaitForFrame(n);
        QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), StartMs(film, n));
    }
    QVERIFY(!FPlayer->IsPlaying());
}

void TestFrameTimes::startTakenFromThePlayerIsTheFramesStart_data()
{
    QTest::addColumn<QString>("film");
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("25 fps") << "25" << QList<int>{57, 3};
    QTest::newRow("23.976 fps") << "23.976" << QList<int>{50, 3};
}

// F5 in the window on frame k records the frame's own start: k × 40 ms at 25 fps.
void TestFrameTimes::startTakenFromThePlayerIsTheFramesStart()
{
    QFETCH(QString, film);
    QFETCH(QList<int>, frames);
    TWindowFixture fixture;
    auto dialogs = std::make_unique<TFakeDialogs>();
    TFakeDialogs &answers = *dialogs;
    const QString srt = fixture.WriteSrt(QStringLiteral("film.srt"), {QStringLiteral("one"), QStringLiteral("two")});
    TfrmMain window({QStringLiteral("cuemill"), srt}, fixture.IniFile(), std::move(dialogs), nullptr,
                    fixture.RecoveryFolder());
    window.show();
    answers.Files << FPaths.value(film);
    window.Actions().Action(TActionId::actOpenVideoFile)->trigger();
    auto &player = dynamic_cast<TQtMediaPlayer &>(window.MediaPlayer());
    TFrameReader reader;
    reader.Attach(player.View());
    QTRY_VERIFY_WITH_TIMEOUT(player.HasFrameTimes() && player.HasStreamFrameTimes(), 5000);
    for (int frame : frames) {
        player.SetCurrentPosition(MiddleMs(film, frame) / 1000.0);
        QTRY_VERIFY_WITH_TIMEOUT(player.HasFrameTimes() && reader.Number == frame, 5000);
        window.Actions().Action(TActionId::actPlayerToTimeFrom)->trigger();
        TSrtTimeManager expected;
        expected.SetTotalMilliSeconds(int(StartMs(film, frame)));
        if (film == "25")
            QCOMPARE(StartMs(film, frame), frame * 40);
        QCOMPARE(window.Commander().SrtSubTitle()->CurrentTimeFrom(), expected.ToString());
    }
}

CUEMILL_TEST_MAIN(TestFrameTimes)
#include "tst_frametimes.moc"
