#include "media/CutRule.h"
#include "media/CutWindows.h"

#include "TestMain.h"

#include <QtTest>

namespace {
// A flat picture of one grey level, fine and coarse alike.
TShotPicture Flat(int grey)
{
    return {std::vector<quint8>(64, quint8(grey)), std::vector<quint8>(4, quint8(grey))};
}

// 30 frames: grey 50 up to frame 11, 150 from 12 on (a cut at 12), with a one-frame flash of
// 250 on frame 20 (no cut).
int Grey(qint64 frame)
{
    return frame == 20 ? 250 : frame < 12 ? 50 : 150;
}
constexpr qint64 FilmFrames = 30;
} // namespace

class TestCutWindows : public QObject {
    Q_OBJECT

private slots:
    void StretchesAreDecidedFromTheFramesAroundThem_data();
    void StretchesAreDecidedFromTheFramesAroundThem();
    void ChangeBetweenTwoPicturesBoundsTheCutsBetween();
};

void TestCutWindows::StretchesAreDecidedFromTheFramesAroundThem_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("missing"); // a frame whose picture never comes, or -1
    QTest::addColumn<QVector<qint64>>("cuts");
    QTest::addColumn<bool>("handedBack");
    QTest::newRow("the cut") << qint64(11) << qint64(13) << qint64(-1) << QVector<qint64>{12} << false;
    QTest::newRow("a flash") << qint64(19) << qint64(21) << qint64(-1) << QVector<qint64>{} << false;
    QTest::newRow("a still stretch") << qint64(3) << qint64(5) << qint64(-1) << QVector<qint64>{} << false;
    // The cut's decision looks from 7 frames before it to 6 after.
    QTest::newRow("frame 5 missing") << qint64(12) << qint64(12) << qint64(5) << QVector<qint64>{} << true;
    QTest::newRow("frame 18 missing") << qint64(12) << qint64(12) << qint64(18) << QVector<qint64>{} << true;
    QTest::newRow("frame 4 missing") << qint64(12) << qint64(12) << qint64(4) << QVector<qint64>{12} << false;
    QTest::newRow("frame 19 missing") << qint64(12) << qint64(12) << qint64(19) << QVector<qint64>{12} << false;
    QTest::newRow("up to the film's end") << qint64(25) << qint64(29) << qint64(-1) << QVector<qint64>{} << false;
}

void TestCutWindows::StretchesAreDecidedFromTheFramesAroundThem()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, missing);
    QFETCH(QVector<qint64>, cuts);
    QFETCH(bool, handedBack);
    QVector<qint64> found;
    TCutWindows windows([&](qint64 frame) { found.append(frame); });
    windows.AddStretch(first, last);
    for (qint64 frame = 0; frame < FilmFrames; ++frame)
        if (frame != missing)
            windows.AddPicture(frame, Flat(Grey(frame)));
    const std::vector<TCutWindows::TStretch> back = windows.Finish(FilmFrames);
    QCOMPARE(found, cuts);
    QCOMPARE(back.size(), size_t(handedBack ? 1 : 0));
    if (handedBack) {
        QCOMPARE(back.front().First, first);
        QCOMPARE(back.front().Last, last);
    }
}

void TestCutWindows::ChangeBetweenTwoPicturesBoundsTheCutsBetween()
{
    // Frames 50, 50, x, 150, 150 with x unseen: a cut on x needs 150 - x <= (x - 50) / 2.5,
    // a cut on the frame after it x - 50 <= (150 - x) / 2.5; either way the ends differ by at
    // least 0.6 of the cut's change, and so of MinChange.
    const double least = TCutRule::MinChange * (1 - 1 / TCutRule::NeighbourFactor);
    QVERIFY(TCutRule::MayHideCut(least, 1));
    QVERIFY(!TCutRule::MayHideCut(least - 0.01, 1));
    QVERIFY(TCutRule::MayHideCut(TCutRule::MinChange, 0));
    QVERIFY(!TCutRule::MayHideCut(TCutRule::MinChange - 0.01, 0));
    QVERIFY(TCutRule::MayHideCut(0, 2));
    // The bound is tight: a cut on an unseen frame between two pictures that differ by it.
    const int x = 50 + int(TCutRule::MinChange);
    const int after = x - int(TCutRule::MinChange / TCutRule::NeighbourFactor);
    QVector<qint64> found;
    TCutRule rule([&](qint64 frame) { found.append(frame); });
    for (int grey : {50, 50, 50, x, after, after, after})
        rule.Add(Flat(grey).Fine);
    rule.Finish();
    QCOMPARE(found, QVector<qint64>{3});
    QVERIFY(TCutRule::MayHideCut(TCutRule::Difference(Flat(50).Fine, Flat(after).Fine), 1));
}

CUEMILL_TEST_GUILESS_MAIN(TestCutWindows)
#include "tst_cutwindows.moc"
