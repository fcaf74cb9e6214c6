/*
 * Checks TVideoFrameTimes against two films built in initTestCase, one with frames of two lengths
 * and one whose picture starts late, and against a sound-only file that Read must reject with
 * EMediaError. initTestCase has to run first, since every other test reads its files from FDir.
 * Starts and ends are in microseconds. The first starts are compared after rounding to whole
 * milliseconds, and FrameAt is checked on the variable-length film only.
 */
#include "media/MediaError.h"
#include "media/VideoFrameTimes.h"

#include "MediaFixtures.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

// Frame times read from the container: frames of any length, a film whose picture starts
// after its sound, and the lookup of the frame shown at a time.
class TestVideoFrameTimes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsEveryFramesStartInOrder_data();
    void readsEveryFramesStartInOrder();
    void frameAtFindsTheFrameShown_data();
    void frameAtFindsTheFrameShown();
    void fileWithoutVideoFails();

private:
    QTemporaryDir FDir;
};

void TestVideoFrameTimes::initTestCase()
{
    // Ten frames of 40 ms, then ten of 80 ms, with B-frames, so decoding order is not display order.
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=0.8,setpts='(N+max(0\\,N-10))*0.04/TB'",
                       "-fps_mode", "vfr", "-c:v", "libx264", "-bf", "2", "-pix_fmt", "yuv420p",
                       FDir.filePath("vfr.mp4")}));
    // Matroska with AAC: the encoder's delay puts the picture's first frame 23 ms in.
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "testsrc=s=64x48:r=24000/1001:d=1", "-f", "lavfi", "-i",
                       "sine=duration=1", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest",
                       FDir.filePath("late.mkv")}));
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "sine=duration=1", FDir.filePath("sound.wav")}));
}

void TestVideoFrameTimes::readsEveryFramesStartInOrder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<qint64>>("firstMs");
    QTest::addColumn<int>("count");
    // 0.8 s at 25 frames a second gives 20 frames, and the first four start at 0, 40, 80 and 120
    // ms.
    QTest::newRow("variable") << "vfr.mp4" << QList<qint64>{0, 40, 80, 120} << 20;
    // A frame lasts 1001/24000 s, about 41.7 ms, so after the start at 23 ms come 64.7 and 106.4,
    // rounded to 65 and 106.
    QTest::newRow("late picture") << "late.mkv" << QList<qint64>{23, 65, 106} << 24;
}

void TestVideoFrameTimes::readsEveryFramesStartInOrder()
{
    QFETCH(QString, file);
    QFETCH(QList<qint64>, firstMs);
    QFETCH(int, count);
    const TVideoFrameTimes times = TVideoFrameTimes::Read(FDir.filePath(file));
    QCOMPARE(times.Count(), count);
    for (int i = 0; i < firstMs.size(); ++i)
        QCOMPARE(qRound(times.StartUs(i) / 1000.0), firstMs[i]);
    // Starts must rise strictly, the B-frame film included.
    for (int i = 1; i < times.Count(); ++i)
        QVERIFY(times.StartUs(i) > times.StartUs(i - 1));
    if (file == QLatin1String("vfr.mp4")) {
        // By the setpts formula, frame 9 starts at 360 ms, frame 10 at 400 ms and frame 11 at (11
        // + 1) × 40 = 480 ms; the last frame, 19, must keep its own 80 ms length.
        QCOMPARE(times.StartUs(10) - times.StartUs(9), 40000);
        QCOMPARE(times.StartUs(11) - times.StartUs(10), 80000);
        QCOMPARE(times.EndUs(19) - times.StartUs(19), 80000);
    }
}

void TestVideoFrameTimes::frameAtFindsTheFrameShown_data()
{
    QTest::addColumn<qint64>("us");
    QTest::addColumn<int>("frame");
    // Frames 0 to 10 start every 40 ms up to 400 ms, then frame 11 at 480 and frame 12 at 560, so
    // 500 ms falls in frame 11; a time before the first frame gives 0, and a time past the end
    // gives 19.
    QTest::newRow("before the first") << qint64(-5000) << 0;
    QTest::newRow("a frame's start") << qint64(40000) << 1;
    QTest::newRow("just before the next") << qint64(79999) << 1;
    QTest::newRow("inside a long frame") << qint64(500000) << 11;
    QTest::newRow("after the last") << qint64(99000000) << 19;
}

void TestVideoFrameTimes::frameAtFindsTheFrameShown()
{
    QFETCH(qint64, us);
    QFETCH(int, frame);
    QCOMPARE(TVideoFrameTimes::Read(FDir.filePath("vfr.mp4")).FrameAt(us), frame);
}

void TestVideoFrameTimes::fileWithoutVideoFails()
{
    QVERIFY_THROWS_EXCEPTION(EMediaError, TVideoFrameTimes::Read(FDir.filePath("sound.wav")));
    // With no frames read, FrameAt returns -1.
    QCOMPARE(TVideoFrameTimes().FrameAt(0), -1);
}

CUEMILL_TEST_MAIN(TestVideoFrameTimes)
#include "tst_videoframetimes.moc"
