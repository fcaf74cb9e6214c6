/*
 * Tests TPendingSeek, which holds a seek's target between the write and the backend catching up.
 * After Start(target, clock), Reported(backend, now) gives the target until the backend comes
 * close enough or MaxWaitMs passes. After that, or after Cancel, it passes the backend's position
 * through.
 */
#include "TestMain.h"
#include "app/player/PendingSeek.h"

#include <QtTest>

// A read after a write gives the target until the backend gets there, or the wait runs out.
class TestPendingSeek : public QObject {
    Q_OBJECT

private slots:
    void reportedPosition_data();
    void reportedPosition();
    void endsOnceArrived();
};

void TestPendingSeek::reportedPosition_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<qint64>("backend");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<qint64>("reported");
    // Target 60,000 ms, written at 1,000 ms on the clock.
    QTest::newRow("no seek: the backend") << false << qint64(5000) << qint64(0) << qint64(5000);
    QTest::newRow("still at the old place") << true << qint64(5000) << qint64(10) << qint64(60000);
    QTest::newRow("arrived exactly") << true << qint64(60000) << qint64(10) << qint64(60000);
    // 30 ms past the target counts as arrived, but 41 ms past does not, so the 60041 row still
    // reports 60,000.
    QTest::newRow("arrived within a frame") << true << qint64(60030) << qint64(10) << qint64(60030);
    QTest::newRow("a frame and more off") << true << qint64(60041) << qint64(10) << qint64(60000);
    // Exactly MaxWaitMs still holds the target. One more millisecond gives up and reports the
    // backend, even though 59,500 falls short.
    QTest::newRow("wait at its limit") << true << qint64(5000) << TPendingSeek::MaxWaitMs << qint64(60000);
    QTest::newRow("wait run out") << true << qint64(59500) << TPendingSeek::MaxWaitMs + 1 << qint64(59500);
}

void TestPendingSeek::reportedPosition()
{
    QFETCH(bool, started);
    QFETCH(qint64, backend);
    QFETCH(qint64, elapsed);
    QFETCH(qint64, reported);
    TPendingSeek seek;
    if (started)
        seek.Start(60000, 1000);
    QCOMPARE(seek.Reported(backend, 1000 + elapsed), reported);
}

void TestPendingSeek::endsOnceArrived()
{
    TPendingSeek seek;
    seek.Start(60000, 0);
    QVERIFY(seek.IsPending());
    QCOMPARE(seek.Reported(60000, 5), qint64(60000));
    // Arriving ends the pending state, so the next read is not compared with the old target.
    QVERIFY(!seek.IsPending());
    // Playing on from there, the backend's own position counts again.
    QCOMPARE(seek.Reported(60300, 305), qint64(60300));
    seek.Start(1000, 400);
    // Cancel drops the target at once, so 60,400 is reported although 1,000 was asked for.
    seek.Cancel();
    QCOMPARE(seek.Reported(60400, 405), qint64(60400));
}

CUEMILL_TEST_GUILESS_MAIN(TestPendingSeek)
#include "tst_pendingseek.moc"
