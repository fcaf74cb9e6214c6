/*
 * Tests TShotCutSnap, which pulls subtitle starts and ends onto nearby shot cuts, and two users
 * built on it. TSrtSnapToCutsExecuter rewrites listed rows, and TimingChecks::CheckCuts flags
 * times near a cut. The shared Cuts holds cuts at 4000, 10000, 20000 and 20400 ms. The list is
 * given unsorted, yet the step tests see it in order. A start snaps onto a cut, and an end snaps
 * onto the cut minus the 80 ms gap, when the time lies within 280 ms of the cut itself.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/ShotCutSnap.h"
#include "operations/SrtSnapToCutsExecuter.h"
#include "operations/TimingChecks.h"

#include <QtTest>

namespace {
// 25 fps: 7 frames are 280 ms, a gap of 2 frames 80 ms.
const TShotCutSnap Cuts = TShotCutSnap::FromFrames({10000, 4000, 20000, 20400}, 40.0, 7, 2);

using TMaybe = std::optional<qint64>;
} // namespace

// Lets optional millisecond values travel through QTest data columns; an empty optional means no
// snap.
Q_DECLARE_METATYPE(TMaybe)

class TestShotCuts : public QObject {
    Q_OBJECT

private slots:
    void snapsWithinTheDistance_data();
    void snapsWithinTheDistance();
    void framesTurnIntoMilliseconds();
    void stepsToNeighbouringCuts();
    void executerSnapsListedRecordsAndKeepsEndsAfterStarts();
    void executerPostsNothingWhenNothingIsNear();
    void checksFlagTimesNearButNotOnACut_data();
    void checksFlagTimesNearButNotOnACut();
};

void TestShotCuts::snapsWithinTheDistance_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<TMaybe>("start");
    QTest::addColumn<TMaybe>("end");
    // On the cut the start stays put, while the end is pulled back by the gap to 9920.
    QTest::newRow("on the cut") << qint64(10000) << TMaybe(10000) << TMaybe(9920);
    // Both edges are inclusive: 10000 - 280 = 9720 still snaps. The end's distance is measured to
    // the cut and not to 9920, so 9719 gets nothing, though it is only 201 ms from 9920.
    QTest::newRow("at the edge before") << qint64(9720) << TMaybe(10000) << TMaybe(9920);
    QTest::newRow("at the edge after") << qint64(10280) << TMaybe(10000) << TMaybe(9920);
    QTest::newRow("past the edge before") << qint64(9719) << TMaybe() << TMaybe();
    QTest::newRow("past the edge after") << qint64(10281) << TMaybe() << TMaybe();
    // 3920 is 80 ms from the cut at 4000, so an end there is already in place, while a start would
    // move to 4000.
    QTest::newRow("end already in place") << qint64(3920) << TMaybe(4000) << TMaybe(3920);
    // 20250 is 250 ms from 20000 and 150 ms from 20400, so the nearer cut wins.
    QTest::newRow("nearer of two cuts") << qint64(20250) << TMaybe(20400) << TMaybe(20320);
    // At 200 ms from each cut, the tie goes to the earlier one.
    QTest::newRow("halfway takes the earlier") << qint64(20200) << TMaybe(20000) << TMaybe(19920);
}

void TestShotCuts::snapsWithinTheDistance()
{
    QFETCH(qint64, time);
    QFETCH(TMaybe, start);
    QFETCH(TMaybe, end);
    QCOMPARE(Cuts.SnappedStart(time), start);
    QCOMPARE(Cuts.SnappedEnd(time), end);
    // An off-cut flag is raised only when a snap exists and differs from the time. On the cut
    // itself the end is therefore still flagged.
    QCOMPARE(Cuts.StartOffCut(time), start && *start != time);
    QCOMPARE(Cuts.EndOffCut(time), end && *end != time);
}

void TestShotCuts::framesTurnIntoMilliseconds()
{
    // 23.976 fps: 7 frames are 291.958 ms, 2 frames 83.417 ms.
    const TShotCutSnap ntsc = TShotCutSnap::FromFrames({1252}, 1001.0 / 24.0, 7, 2);
    // A frame of 1001/24 ms gives 291.958 and 83.417 ms, and both are rounded to the nearest
    // millisecond.
    QCOMPARE(ntsc.DistanceMs(), qint64(292));
    QCOMPARE(ntsc.GapMs(), qint64(83));
    // A distance of zero frames leaves the snap empty even though it has cuts, and nothing snaps.
    QVERIFY(TShotCutSnap::FromFrames({1000}, 40.0, 0, 2).IsEmpty());
    QVERIFY(!TShotCutSnap::FromFrames({1000}, 40.0, 0, 2).SnappedStart(1000));
    QVERIFY(TShotCutSnap({}, 280, 80).IsEmpty());
}

void TestShotCuts::stepsToNeighbouringCuts()
{
    QCOMPARE(Cuts.NextCut(0), TMaybe(4000));
    // Next and previous are strict: from a cut they step to its neighbour, and past the first or
    // last cut there is none.
    QCOMPARE(Cuts.NextCut(4000), TMaybe(10000)); // standing on a cut steps past it
    QCOMPARE(Cuts.PreviousCut(10000), TMaybe(4000));
    QCOMPARE(Cuts.PreviousCut(10001), TMaybe(10000));
    QCOMPARE(Cuts.NextCut(20400), TMaybe());
    QCOMPARE(Cuts.PreviousCut(4000), TMaybe());
}

void TestShotCuts::executerSnapsListedRecordsAndKeepsEndsAfterStarts()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:03,800", "00:00:09,900", "near both"},
                    {2, "00:00:19,950", "00:00:20,050", "end would fall before the start"},
                    {3, "00:00:09,800", "00:00:12,000", "not listed"}});
    table.SetRecNo(2);
    TSrtSnapToCutsExecuter executer(&table);
    executer.SetSnap(Cuts);
    // Positions follow time order: 1 is "near both", 2 is "not listed" at 9.8 s and 3 is the
    // record at 19.95 s. The count of 3 is the number of times moved: start 3800 → 4000 and end
    // 9900 → 9920 in the first, and start 19950 → 20000 in the third.
    const TRecNoList listed{1, 3};
    executer.SetRecNos(listed);
    QCOMPARE(executer.SnapToCuts(), 3);
    QCOMPARE(SrtTimesOf(table, "near both"), QString("00:00:04,000-00:00:09,920"));
    // The end 20050 would snap to 20000 - 80 = 19920, which lies before the new start, so it
    // stays.
    QCOMPARE(SrtTimesOf(table, "end would fall before the start"), QString("00:00:20,000-00:00:20,050"));
    QCOMPARE(SrtTimesOf(table, "not listed"), QString("00:00:09,800-00:00:12,000"));
    QCOMPARE(table.CurrentContent(), QString("not listed")); // the record current before stays current

    TSrtSubTitleDataTable shortOne;
    FillSrt(shortOne, {{1, "00:00:09,990", "00:00:10,020", "short"}});
    TSrtSnapToCutsExecuter again(&shortOne);
    again.SetSnap(Cuts);
    const TRecNoList first{1};
    again.SetRecNos(first);
    // Only the start moves, because the end's snap, 9920, would lie before the start at 10000.
    QCOMPARE(again.SnapToCuts(), 1);
    QCOMPARE(SrtTimesOf(shortOne, "short"), QString("00:00:10,000-00:00:10,020"));
}

void TestShotCuts::executerPostsNothingWhenNothingIsNear()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:04,000", "00:00:09,920", "in place"}, {2, "00:00:12,000", "00:00:13,000", "far"}});
    const quint64 revision = table.ContentRevision();
    TSrtSnapToCutsExecuter executer(&table);
    executer.SetSnap(Cuts);
    const TRecNoList both{1, 2};
    executer.SetRecNos(both);
    // Nothing moves, so nothing is posted and the content revision stays as it was.
    QCOMPARE(executer.SnapToCuts(), 0);
    QCOMPARE(table.ContentRevision(), revision);
}

void TestShotCuts::checksFlagTimesNearButNotOnACut_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("startFlagged");
    QTest::addColumn<bool>("endFlagged");
    QTest::newRow("both in place") << qint64(4000) << qint64(9920) << false << false;
    // 3720 is exactly 280 ms before the cut at 4000, so the start is flagged.
    QTest::newRow("start at the edge") << qint64(3720) << qint64(5000) << true << false;
    QTest::newRow("start past the edge") << qint64(3719) << qint64(5000) << false << false;
    // The snapped end for 10000 is 9920, so an end on the cut itself counts as near but off.
    QTest::newRow("end on the cut itself") << qint64(5000) << qint64(10000) << false << true;
    QTest::newRow("end past the edge") << qint64(5000) << qint64(10281) << false << false;
}

void TestShotCuts::checksFlagTimesNearButNotOnACut()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(bool, startFlagged);
    QFETCH(bool, endFlagged);
    const TTimingLimits limits;
    // CheckSubtitle builds the result from the times and the text, and CheckCuts then adds the
    // near-cut flags to it.
    TTimingResult result = TimingChecks::CheckSubtitle(start, end, u"字幕", limits);
    TimingChecks::CheckCuts(result, Cuts);
    QCOMPARE(result.Problems.testFlag(TTimingProblem::StartNearCut), startFlagged);
    QCOMPARE(result.Problems.testFlag(TTimingProblem::EndNearCut), endFlagged);
    const QStringList reasons = TimingChecks::Reasons(result, limits, TimingChecks::StartProblems | TimingChecks::EndProblems, Cuts);
    // One reason about cuts is expected for each raised flag, found by the phrase given to the
    // filter.
    QCOMPARE(reasons.filter(QStringLiteral("镜头切换")).size(), int(startFlagged) + int(endFlagged));
    if (startFlagged || endFlagged)
        QCOMPARE(TimingChecks::Severity(result.Problems), TTimingSeverity::Warning);
    // Without cuts the rule finds nothing.
    TimingChecks::CheckCuts(result, TShotCutSnap());
    // The same result is reused, so the empty snap also clears any flags the earlier call raised.
    QVERIFY(!(result.Problems & (TTimingProblems(TTimingProblem::StartNearCut) | TTimingProblem::EndNearCut)));
}

// Runs the slots above as a test without a GUI.
CUEMILL_TEST_GUILESS_MAIN(TestShotCuts)
#include "tst_shotcuts.moc"
