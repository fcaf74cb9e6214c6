#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/player/QtMediaPlayer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <cmath>

namespace {

// Grey frames whose brightness carries their number: frame n has luma 16 + 2n, encoded
// losslessly so the number survives, with a tone as films have. Empty when ffmpeg failed.
QString MakeNumberedVideo(const QTemporaryDir &dir, const QString &name, const QString &rate, double seconds)
{
    const QString path = dir.filePath(name);
    const QStringList arguments{
        "-v", "error", "-y", "-f", "lavfi", "-i",
        QStringLiteral("color=c=black:s=64x48:r=%1:d=%2,format=yuv420p,geq=lum='16+2*N':cb=128:cr=128")
            .arg(rate)
            .arg(seconds),
        "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
        "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv420p", "-g", "12", "-c:a", "aac", "-shortest", path};
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return {};
    }
    return path;
}

// The start of frame n of a stream of `fps` frames a second, as the player reports it: the
// first whole millisecond inside the frame.
qint64 FrameStartMs(int n, double fps)
{
    return qint64(std::ceil(n * 1000.0 / fps - 1e-6));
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
// on generated videos whose frames carry their number.
class TestFrameTimes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void positionIsTheShownFramesStart_data();
    void positionIsTheShownFramesStart();
    void stepsGoFrameByFrame_data();
    void stepsGoFrameByFrame();
    void startTakenFromThePlayerIsTheFramesStart();

private:
    // Opens the video, stands on frame n by a seek into its middle and waits for it.
    void StandOn(const QString &path, double fps, int n);
    void WaitForFrame(int n);

    QTemporaryDir FDir;
    QString F25;
    QString F23976;
    std::unique_ptr<TQtMediaPlayer> FPlayer;
    std::unique_ptr<TFrameReader> FReader;
};

void TestFrameTimes::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
    F25 = MakeNumberedVideo(FDir, QStringLiteral("numbered25.mp4"), QStringLiteral("25"), 4);
    F23976 = MakeNumberedVideo(FDir, QStringLiteral("numbered23976.mkv"), QStringLiteral("24000/1001"), 4);
    QVERIFY(!F25.isEmpty() && !F23976.isEmpty());
}

void TestFrameTimes::cleanup()
{
    FReader.reset();
    FPlayer.reset();
}

void TestFrameTimes::StandOn(const QString &path, double fps, int n)
{
    FPlayer = std::make_unique<TQtMediaPlayer>();
    FPlayer->View()->resize(320, 280);
    FPlayer->View()->show();
    FPlayer->Open(path);
    FReader = std::make_unique<TFrameReader>();
    FReader->Attach(FPlayer->View());
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->HasFrameTimes(), 5000);
    FPlayer->SetCurrentPosition((n + 0.5) / fps);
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
    QTest::addColumn<bool>("ntsc");
    QTest::addColumn<int>("frame");
    QTest::newRow("25 fps, first frame") << false << 0;
    QTest::newRow("25 fps, between keyframes") << false << 37;
    QTest::newRow("25 fps, late") << false << 93;
    QTest::newRow("23.976 fps, frame 3") << true << 3;
    QTest::newRow("23.976 fps, on a whole millisecond") << true << 24;
    QTest::newRow("23.976 fps, between keyframes") << true << 50;
}

// The position is the shown frame's start, not where the seek went; going back to it shows
// the same frame again.
void TestFrameTimes::positionIsTheShownFramesStart()
{
    QFETCH(bool, ntsc);
    QFETCH(int, frame);
    const double fps = ntsc ? 24000.0 / 1001 : 25.0;
    StandOn(ntsc ? F23976 : F25, fps, frame);
    const qint64 start = FrameStartMs(frame, fps);
    QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), start);

    FPlayer->SetCurrentPosition(start / 1000.0);
    QTest::qWait(100);
    WaitForFrame(frame);
    QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), start);
}

void TestFrameTimes::stepsGoFrameByFrame_data()
{
    QTest::addColumn<bool>("ntsc");
    QTest::newRow("25 fps") << false;
    QTest::newRow("23.976 fps") << true;
}

void TestFrameTimes::stepsGoFrameByFrame()
{
    QFETCH(bool, ntsc);
    const double fps = ntsc ? 24000.0 / 1001 : 25.0;
    StandOn(ntsc ? F23976 : F25, fps, 10);
    for (int n : {11, 12, 13}) {
        FPlayer->StepFrames(1);
        WaitForFrame(n);
        QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), FrameStartMs(n, fps));
    }
    for (int n : {12, 11, 10, 9}) {
        FPlayer->StepFrames(-1);
        WaitForFrame(n);
        QCOMPARE(std::llround(FPlayer->CurrentPosition() * 1000), FrameStartMs(n, fps));
    }
    QVERIFY(!FPlayer->IsPlaying());
}

// F5 in the window on frame k of a 25 fps film records k × 40 ms.
void TestFrameTimes::startTakenFromThePlayerIsTheFramesStart()
{
    TWindowFixture fixture;
    auto dialogs = std::make_unique<TFakeDialogs>();
    TFakeDialogs &answers = *dialogs;
    const QString srt = fixture.WriteSrt(QStringLiteral("film.srt"), {QStringLiteral("one"), QStringLiteral("two")});
    TfrmMain window({QStringLiteral("cuemill"), srt}, fixture.IniFile(), std::move(dialogs), nullptr,
                    fixture.RecoveryFolder());
    window.show();
    answers.Files << F25;
    window.Actions().Action(TActionId::actOpenVideoFile)->trigger();
    auto &player = dynamic_cast<TQtMediaPlayer &>(window.MediaPlayer());
    TFrameReader reader;
    reader.Attach(player.View());
    QTRY_VERIFY_WITH_TIMEOUT(player.HasFrameTimes(), 5000);
    for (int frame : {57, 3}) {
        player.SetCurrentPosition(frame * 0.04 + 0.025);
        QTRY_VERIFY_WITH_TIMEOUT(player.HasFrameTimes() && reader.Number == frame, 5000);
        window.Actions().Action(TActionId::actPlayerToTimeFrom)->trigger();
        TSrtTimeManager expected;
        expected.SetTotalMilliSeconds(frame * 40);
        QCOMPARE(window.Commander().SrtSubTitle()->CurrentTimeFrom(), expected.ToString());
    }
}

CUEMILL_TEST_MAIN(TestFrameTimes)
#include "tst_frametimes.moc"
