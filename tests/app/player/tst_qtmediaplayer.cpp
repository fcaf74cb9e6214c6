#include "TestMain.h"
#include "app/grid/SubTitleGrid.h"
#include "app/player/PlayerControls.h"
#include "app/player/QtMediaPlayer.h"

#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr double VideoSeconds = 4.0;
constexpr double FrameSeconds = 1.0 / 25;

// Four seconds of test pattern at 25 frames a second, H.264 in Matroska with a keyframe every
// second, with a 440 Hz tone or without sound. Empty when ffmpeg failed.
QString MakeVideo(const QTemporaryDir &dir, const QString &name, bool withAudio)
{
    const QString path = dir.filePath(name);
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("testsrc=duration=%1:size=320x240:rate=25").arg(VideoSeconds)};
    if (withAudio)
        arguments << "-f" << "lavfi" << "-i" << QStringLiteral("sine=frequency=440:duration=%1").arg(VideoSeconds);
    arguments << "-c:v" << "libx264" << "-pix_fmt" << "yuv420p" << "-g" << "25";
    if (withAudio)
        arguments << "-c:a" << "aac" << "-shortest";
    arguments << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg failed:" << ffmpeg.readAllStandardError();
        return {};
    }
    return path;
}

bool Near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

// The Qt Multimedia player on real videos, offscreen: frames are decoded and reach the
// picture's video sink even though nothing is shown on a screen.
class TestQtMediaPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openLeavesVideoStandingAtStart_data();
    void openLeavesVideoStandingAtStart();
    void playAdvancesAndPauseHolds();
    void seekReadsBackAtOnceAndShowsThatFrame_data();
    void seekReadsBackAtOnceAndShowsThatFrame();
    void seekKeptWithinMedia();
    void stopReturnsToStart();
    void fastForwardPlaysFasterUntilPlay();
    void fastReverseStepsBackUntilPause();
    void closeUnloads();
    void unplayableFileFailsWithItsName_data();
    void unplayableFileFailsWithItsName();
    void controlsDriveThePlayer();
    void viewFitsBesideTheGridInTheSmallestWindow();

private:
    void OpenAndShow(const QString &path);

    QTemporaryDir FDir;
    QString FWithAudio;
    QString FSilent;
    std::unique_ptr<TQtMediaPlayer> FPlayer;
};

void TestQtMediaPlayer::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
    FWithAudio = MakeVideo(FDir, QStringLiteral("tone.mkv"), true);
    FSilent = MakeVideo(FDir, QStringLiteral("silent.mkv"), false);
    QVERIFY(!FWithAudio.isEmpty());
    QVERIFY(!FSilent.isEmpty());
}

void TestQtMediaPlayer::init()
{
    FPlayer = std::make_unique<TQtMediaPlayer>();
    FPlayer->View()->resize(320, 280);
    FPlayer->View()->show();
}

void TestQtMediaPlayer::cleanup()
{
    FPlayer.reset();
}

void TestQtMediaPlayer::OpenAndShow(const QString &path)
{
    FPlayer->Open(path);
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->ShownFrames() > 0, 5000);
}

void TestQtMediaPlayer::openLeavesVideoStandingAtStart_data()
{
    QTest::addColumn<bool>("withAudio");
    QTest::newRow("with sound") << true;
    QTest::newRow("without sound") << false;
}

// There is no sound device where the tests run: the player must still open and play.
void TestQtMediaPlayer::openLeavesVideoStandingAtStart()
{
    QFETCH(bool, withAudio);
    QVERIFY(!FPlayer->IsMediaOpen());
    FPlayer->Open(withAudio ? FWithAudio : FSilent);
    QVERIFY(FPlayer->IsMediaOpen());
    QVERIFY(FPlayer->HasVideo());
    QVERIFY2(Near(FPlayer->Duration(), VideoSeconds, 0.1), qPrintable(QString::number(FPlayer->Duration())));
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    // The first frame is shown, and the video stands still on it.
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->ShownFrames() > 0, 5000);
    QVERIFY(FPlayer->LastFrameTime() < FrameSeconds * 1.5);
    QTest::qWait(300);
    QVERIFY(!FPlayer->IsPlaying());
    // The position is the first frame's start, which a film with sound may place a little late.
    QVERIFY2(Near(FPlayer->CurrentPosition(), FPlayer->LastFrameTime(), 0.001), qPrintable(QString::number(FPlayer->CurrentPosition())));

    FPlayer->Play();
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() > 0.3, 5000);
}

void TestQtMediaPlayer::playAdvancesAndPauseHolds()
{
    OpenAndShow(FSilent);
    const int before = FPlayer->ShownFrames();
    FPlayer->Play();
    QVERIFY(FPlayer->IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() > 1.0, 5000);
    QVERIFY2(FPlayer->ShownFrames() - before >= 15, qPrintable(QString::number(FPlayer->ShownFrames() - before)));

    FPlayer->Pause();
    QVERIFY(!FPlayer->IsPlaying());
    // The position is the frame on screen; one already on its way may still come.
    QTest::qWait(200);
    const double paused = FPlayer->CurrentPosition();
    QTest::qWait(300);
    QVERIFY(Near(FPlayer->CurrentPosition(), paused, 0.001));
}

void TestQtMediaPlayer::seekReadsBackAtOnceAndShowsThatFrame_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<double>("target");
    QTest::newRow("paused, on a keyframe") << false << 2.0;
    QTest::newRow("paused, between keyframes") << false << 2.52;
    QTest::newRow("paused, backwards") << false << 0.6;
    QTest::newRow("playing") << true << 1.2;
}

void TestQtMediaPlayer::seekReadsBackAtOnceAndShowsThatFrame()
{
    QFETCH(bool, playing);
    QFETCH(double, target);
    OpenAndShow(FWithAudio);
    FPlayer->SetCurrentPosition(1.5);
    if (playing)
        FPlayer->Play();
    QTest::qWait(200);

    const int frames = FPlayer->ShownFrames();
    FPlayer->SetCurrentPosition(target);
    // The position is the start of the frame that holds the target: the generated film's
    // frames need not start on whole multiples of their length.
    const double shown = FPlayer->CurrentPosition();
    QVERIFY2(shown <= target && target - shown < FrameSeconds, qPrintable(QString::number(shown)));
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->ShownFrames() > frames, 5000);
    if (playing) {
        QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() > target + 0.2, 5000);
        return;
    }
    // A new frame reaches the picture for the target (the backend stamps the first frame after
    // a seek with the position sought), and the position stays there.
    QTRY_VERIFY_WITH_TIMEOUT(Near(FPlayer->LastFrameTime(), target, FrameSeconds), 2000);
    QTest::qWait(200);
    QVERIFY2(Near(FPlayer->CurrentPosition(), target, FrameSeconds), qPrintable(QString::number(FPlayer->CurrentPosition())));
}

void TestQtMediaPlayer::seekKeptWithinMedia()
{
    OpenAndShow(FSilent);
    FPlayer->SetCurrentPosition(-3);
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    FPlayer->SetCurrentPosition(100);
    QCOMPARE(FPlayer->CurrentPosition(), FPlayer->Duration());
}

void TestQtMediaPlayer::stopReturnsToStart()
{
    OpenAndShow(FWithAudio);
    FPlayer->Play();
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() > 0.5, 5000);
    FPlayer->Stop();
    QVERIFY(!FPlayer->IsPlaying());
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    QTest::qWait(300);
    QVERIFY(FPlayer->CurrentPosition() < 0.001);
}

void TestQtMediaPlayer::fastForwardPlaysFasterUntilPlay()
{
    OpenAndShow(FWithAudio);
    FPlayer->FastForward();
    QVERIFY(FPlayer->IsPlaying());
    QCOMPARE(FPlayer->PlaybackRate(), TQtMediaPlayer::FastForwardRate);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() > 2.0, 5000);
    // Two seconds of video in well under the two seconds normal speed takes.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));

    FPlayer->SetCurrentPosition(0.5);
    FPlayer->Play();
    QCOMPARE(FPlayer->PlaybackRate(), 1.0);
    QVERIFY(FPlayer->IsPlaying());
}

void TestQtMediaPlayer::fastReverseStepsBackUntilPause()
{
    OpenAndShow(FWithAudio);
    FPlayer->SetCurrentPosition(3.5);
    FPlayer->FastReverse();
    QVERIFY(FPlayer->IsFastReversing());
    QVERIFY(!FPlayer->IsPlaying());
    const double stepped = 3.5 - TQtMediaPlayer::ReverseStepSeconds;
    QVERIFY(FPlayer->CurrentPosition() <= stepped && stepped - FPlayer->CurrentPosition() < FrameSeconds);
    QTRY_VERIFY_WITH_TIMEOUT(FPlayer->CurrentPosition() <= 1.5 + 0.001, 3000);
    FPlayer->Pause();
    QVERIFY(!FPlayer->IsFastReversing());
    const double paused = FPlayer->CurrentPosition();
    QTest::qWait(3 * TQtMediaPlayer::ReverseStepIntervalMs);
    QCOMPARE(FPlayer->CurrentPosition(), paused);

    // At the start it stops stepping and stands there.
    FPlayer->SetCurrentPosition(0.4);
    FPlayer->FastReverse();
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    QVERIFY(!FPlayer->IsFastReversing());
}

void TestQtMediaPlayer::closeUnloads()
{
    OpenAndShow(FWithAudio);
    FPlayer->Play();
    FPlayer->Close();
    QVERIFY(!FPlayer->IsMediaOpen());
    QVERIFY(!FPlayer->IsPlaying());
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    FPlayer->SetCurrentPosition(2);
    FPlayer->Play();
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    QVERIFY(!FPlayer->IsPlaying());
}

void TestQtMediaPlayer::unplayableFileFailsWithItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");   // null: no such file
    QTest::newRow("text renamed .mkv") << "notes.mkv" << QByteArray("hello, this is not a video\n");
    QTest::newRow("empty file") << "empty.avi" << QByteArray("");
    QTest::newRow("missing") << "gone.mkv" << QByteArray();
    QTest::newRow("only the header") << "cut.mkv" << QByteArray("header");
}

// Whatever goes wrong, the message names the file, nothing counts as open, and the player
// still opens a good file afterwards.
void TestQtMediaPlayer::unplayableFileFailsWithItsName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = FDir.filePath(name);
    if (content == "header") {
        QFile video(FWithAudio);
        QVERIFY(video.open(QIODevice::ReadOnly));
        content = video.read(3000);   // the stream headers without any frame
    }
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    OpenAndShow(FSilent);
    try {
        FPlayer->Open(path);
        QFAIL("the file opened");
    } catch (const EPlayerError &error) {
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(path)), qPrintable(error.Message()));
    }
    QVERIFY(!FPlayer->IsMediaOpen());
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    OpenAndShow(FSilent);
    QVERIFY(FPlayer->IsMediaOpen());
}

void TestQtMediaPlayer::controlsDriveThePlayer()
{
    auto *controls = FPlayer->View()->findChild<TPlayerControls *>();
    QVERIFY(controls);
    QCOMPARE(controls->VolumeBar()->value(), 50);
    QCOMPARE(FPlayer->Volume(), 50);
    QVERIFY(!controls->PlayPauseButton()->isEnabled());

    OpenAndShow(FSilent);
    QVERIFY(controls->PlayPauseButton()->isEnabled());
    QCOMPARE(controls->TimeText(), QStringLiteral("00:00:00,000 / 00:00:04,000"));
    QCOMPARE(controls->SeekBar()->maximum(), 4000);

    controls->PlayPauseButton()->click();
    QVERIFY(FPlayer->IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(controls->SeekBar()->value() > 300, 5000);
    controls->PlayPauseButton()->click();
    QVERIFY(!FPlayer->IsPlaying());

    controls->SeekBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(FPlayer->CurrentPosition(), controls->SeekBar()->value() / 1000.0);
    controls->StopButton()->click();
    QCOMPARE(FPlayer->CurrentPosition(), 0.0);
    QCOMPARE(controls->TimeText(), QStringLiteral("00:00:00,000 / 00:00:04,000"));

    controls->VolumeBar()->setValue(20);
    QCOMPARE(FPlayer->Volume(), 20);
    controls->MuteButton()->click();
    QVERIFY(FPlayer->IsMuted());
}

// The window's smallest width holds the grid at its smallest and the preview page with the
// player in it; a view wider than what is left made the preview overlap the grid.
void TestQtMediaPlayer::viewFitsBesideTheGridInTheSmallestWindow()
{
    OpenAndShow(FSilent);
    TSubTitleGrid grid;
    const int pageFrameAndSplitterHandle = 16;
    QVERIFY2(FPlayer->View()->minimumSizeHint().width() + grid.minimumWidth() + pageFrameAndSplitterHandle <= 640,
             qPrintable(QString::number(FPlayer->View()->minimumSizeHint().width())));
}

CUEMILL_TEST_MAIN(TestQtMediaPlayer)
#include "tst_qtmediaplayer.moc"
