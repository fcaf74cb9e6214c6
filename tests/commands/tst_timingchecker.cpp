/*
 * Tests TTimingChecker, which follows a subtitle table and keeps per-record timing results split
 * into errors and warnings. A checker built before a change is compared with one built afresh
 * after it. PrepareProblems builds twelve records with a problem of each kind among them,
 * EditRecord changes one record through Edit and Post, and Described turns a checker's counts and
 * kept results into lines for comparison. The data-driven test also checks, through FullPasses,
 * whether the change was followed without a new full pass. The other tests cover counting, rows
 * under a filter, problem navigation wrapping at both ends, that checking writes nothing, and
 * warnings near shot cuts.
 */
#include "HistorySteps.h"
#include "SrtFixture.h"
#include "SrtRecords.h"
#include "TestMain.h"
#include "commands/SrtActionCommander.h"
#include "operations/ShotCutSnap.h"
#include "operations/TimingChecker.h"

#include <QtTest>
#include <functional>

namespace {

using TChange = TCommanderAction;

// Twelve subtitles with a problem of every kind among them, recorded as one step.
void PrepareProblems(TSrtActionCommander &commander)
{
    commander.ExecuteNewFile();
    // Record 2 lasts half a second, record 3 ends at 5.5 s after record 4 starts at 5.0 s, and
    // record 5 ends before it starts. Record 6 lasts nine seconds, record 7 holds sixteen
    // characters in one second, and record 8 has three lines. Records 9 and 10 both start at 23 s,
    // and 9 ends after 10 begins.
    FillSrt(*commander.SrtSubTitle(),
            {{1, "00:00:01,000", "00:00:02,000", "一"},
             {2, "00:00:03,000", "00:00:03,500", "short"},
             {3, "00:00:04,000", "00:00:05,500", "overlaps the next"},
             {4, "00:00:05,000", "00:00:06,000", "四"},
             {5, "00:00:07,000", "00:00:06,000", "backwards"},
             {6, "00:00:08,000", "00:00:17,000", "long"},
             {7, "00:00:18,000", "00:00:19,000", "一二三四五六七八九十一二三四五六"},
             {8, "00:00:20,000", "00:00:22,000", "a\r\nb\r\nc"},
             {9, "00:00:23,000", "00:00:24,000", "九"},
             {10, "00:00:23,000", "00:00:25,000", "equal start"},
             {11, "00:00:26,000", "00:00:27,000", "十一"},
             {12, "00:00:28,000", "00:00:29,000", "十二"}});
    commander.ExecuteAddCurrentToHistory("编辑");
}

// Empty from or to strings leave that time unchanged. Content is skipped only when null, so
// callers pass QString() to keep it; an empty but non-null string would be written.
void EditRecord(TSrtActionCommander &commander, int recNo, const QString &from, const QString &to,
                const QString &content)
{
    TSrtSubTitleDataTable &table = *commander.SrtSubTitle();
    // recNo is a position in the current view, so under a filter it picks the record at that
    // position in the filtered view.
    table.SetRecNo(recNo);
    table.Edit();
    if (!from.isEmpty())
        table.SetCurrentTimeFrom(from);
    if (!to.isEmpty())
        table.SetCurrentTimeTo(to);
    if (!content.isNull())
        table.SetCurrentContent(content);
    table.Post();
}

// What checking the table afresh gives, in a form a failed comparison shows.
QStringList Described(const TTimingChecker &checker)
{
    // The first line holds both counts, then one line per kept result with its start and end in
    // milliseconds and its problem flags in hex. A mismatch then shows the differing entry
    // directly.
    QStringList lines{QStringLiteral("errors %1, warnings %2").arg(checker.ErrorCount()).arg(checker.WarningCount())};
    for (const TKeptTimingResult &result : checker.Results())
        lines << QStringLiteral("%1-%2 problems %3").arg(result.StartMs).arg(result.EndMs).arg(int(result.Problems), 0, 16);
    return lines;
}

} // namespace

class TestTimingChecker : public QObject {
    Q_OBJECT

private slots:
    void followsChangesLikeAFullCheck_data();
    void followsChangesLikeAFullCheck();
    void countsRecordsByTheirWorstProblem();
    void filteredRowsShowTheirOwnRecords();
    void problemRowsGoRoundTheEnds();
    void checkingChangesNothing();
    void startsAndEndsNearCutsAreWarnings();
};

// Each row pairs a change with whether the followed checker must reach the fresh result without
// another full pass (true) or is allowed to run one (false).
void TestTimingChecker::followsChangesLikeAFullCheck_data()
{
    QTest::addColumn<TChange>("change");
    QTest::addColumn<bool>("incremental");

    QTest::newRow("text edited") << TChange([](TSrtActionCommander &c) {
        // Record 9 gets seventeen characters in one second, one more than record 7's sixteen.
        EditRecord(c, 9, {}, {}, "一二三四五六七八九十一二三四五六七");
    }) << true;
    QTest::newRow("end moved into the next") << TChange([](TSrtActionCommander &c) {
        // Record 1's end of 3.2 s passes record 2's start of 3.0 s, which creates a new overlap.
        EditRecord(c, 1, {}, "00:00:03,200", QString());
    }) << true;
    QTest::newRow("overlap ended") << TChange([](TSrtActionCommander &c) {
        // Record 3's end now equals record 4's start of 5.0 s, which ends the seeded overlap.
        EditRecord(c, 3, {}, "00:00:05,000", QString());
    }) << true;
    QTest::newRow("start moved past later records") << TChange([](TSrtActionCommander &c) {
        // Record 2 re-sorts after record 8 (20 s), so its position and its neighbours both change.
        EditRecord(c, 2, "00:00:21,000", "00:00:21,500", QString());
    }) << true;
    QTest::newRow("start moved before earlier records") << TChange([](TSrtActionCommander &c) {
        // Record 11 moves to 3.8 s, between records 2 and 3.
        EditRecord(c, 11, "00:00:03,800", {}, QString());
    }) << true;
    QTest::newRow("overlapped record moved later") << TChange([](TSrtActionCommander &c) {
        // Record 4 is the one record 3 overlaps. Moving it away must clear record 3's overlap,
        // although record 3 itself is not edited.
        EditRecord(c, 4, "00:00:30,000", "00:00:31,000", QString());
    }) << true;
    QTest::newRow("overlapped record moved earlier") << TChange([](TSrtActionCommander &c) {
        // Record 10 moves to 0.5 s, so it now overlaps record 1 and no longer overlaps record 9.
        EditRecord(c, 10, "00:00:00,500", "00:00:01,500", QString());
    }) << true;
    QTest::newRow("start moved to an equal start") << TChange([](TSrtActionCommander &c) {
        // Record 12 now starts at 23 s, the same start as records 9 and 10.
        EditRecord(c, 12, "00:00:23,000", "00:00:23,900", QString());
    }) << true;
    QTest::newRow("first record moved last") << TChange([](TSrtActionCommander &c) {
        EditRecord(c, 1, "00:01:00,000", "00:01:01,000", QString());
    }) << true;
    QTest::newRow("record inserted between") << TChange([](TSrtActionCommander &c) {
        // Append and Post put a new 8.5 to 9.0 s record inside record 6's 8 to 17 s span.
        TSrtSubTitleDataTable &table = *c.SrtSubTitle();
        table.Append();
        table.SetCurrentTimeFrom("00:00:08,500");
        table.SetCurrentTimeTo("00:00:09,000");
        table.SetCurrentContent("inserted");
        table.Post();
    }) << true;
    QTest::newRow("two edits in a row") << TChange([](TSrtActionCommander &c) {
        EditRecord(c, 4, "00:00:04,500", {}, QString());
        EditRecord(c, 6, {}, "00:00:09,000", QString());
    }) << true;
    QTest::newRow("record deleted") << TChange([](TSrtActionCommander &c) {
        // Deletes, undos, commander operations and filtered edits are marked false, so a full pass
        // is allowed for them.
        c.SrtSubTitle()->SetRecNo(4);
        c.SrtSubTitle()->Delete();
    }) << false;
    QTest::newRow("edit undone") << TChange([](TSrtActionCommander &c) {
        EditRecord(c, 5, {}, "00:00:07,800", QString());
        c.ExecuteAddCurrentToHistory("编辑");
        QVERIFY(c.ExecuteGoToPrevHistoryStep());
    }) << false;
    QTest::newRow("delete undone") << TChange([](TSrtActionCommander &c) {
        c.SrtSubTitle()->SetRecNo(3);
        c.SrtSubTitle()->Delete();
        c.ExecuteAddCurrentToHistory("删除记录");
        QVERIFY(c.ExecuteGoToPrevHistoryStep());
    }) << false;
    QTest::newRow("times shifted by an operation") << TChange([](TSrtActionCommander &c) {
        // Records 2 and 7 are moved forward by 0.6 s in one operation.
        c.ExecuteMoveTime(tmdForward, SrtTime("00:00:00,600"), TRecNoList{2, 7});
    }) << false;
    QTest::newRow("edit under a filter") << TChange([](TSrtActionCommander &c) {
        // The filter changes which record view position 1 means, so the edit does not reach record
        // 1 of the file.
        c.ExecuteFilter(fmInclude, false, "e");
        EditRecord(c, 1, {}, "00:00:04,100", QString());
        c.ExecuteClearFilter();
    }) << false;
    QTest::newRow("edit cancelled") << TChange([](TSrtActionCommander &c) {
        // The cancelled edit must leave no trace, and only the posted edit to record 3 is
        // followed.
        TSrtSubTitleDataTable &table = *c.SrtSubTitle();
        table.SetRecNo(2);
        table.Edit();
        table.SetCurrentTimeTo("00:00:09,000");
        table.Cancel();
        EditRecord(c, 3, {}, "00:00:04,500", QString());
    }) << true;
}

void TestTimingChecker::followsChangesLikeAFullCheck()
{
    QFETCH(TChange, change);
    QFETCH(bool, incremental);

    TSrtActionCommander commander;
    PrepareProblems(commander);
    // Passes are counted after construction, so only a pass caused by the change makes the counts
    // differ.
    TTimingChecker followed(*commander.SrtSubTitle());
    const int passes = followed.FullPasses();

    change(commander);

    const TTimingChecker fresh(*commander.SrtSubTitle());
    QCOMPARE(Described(followed), Described(fresh));
    // Equal pass counts mean the change was followed incrementally, and that must match the row's
    // expectation.
    QCOMPARE(followed.FullPasses() == passes, incremental);
}

void TestTimingChecker::countsRecordsByTheirWorstProblem()
{
    TSrtActionCommander commander;
    PrepareProblems(commander);
    const TTimingChecker checker(*commander.SrtSubTitle());
    // Record 5 runs backwards (and is overlapped by nothing); 2 short, 3 overlapping, 6 long,
    // 7 too fast, 8 three lines, 9 overlapping its equal start.
    QCOMPARE(checker.ErrorCount(), 1);
    QCOMPARE(checker.WarningCount(), 6);
    QCOMPARE(checker.ProblemCount(), 7);
    // ForRow takes zero-based rows, so row 4 is record 5 and row 8 is record 9.
    QCOMPARE(checker.ForRow(4)->Problems, TTimingProblems(TTimingProblem::EndNotAfterStart));
    QCOMPARE(checker.ForRow(8)->Problems, TTimingProblems(TTimingProblem::Overlap));
    // Row 9 (record 10) has a result with no flags. Row 12 is past the twelve rows, so both
    // lookups give null.
    QVERIFY(!checker.ForRow(9)->Problems);
    QVERIFY(!checker.ForRow(12));
    QCOMPARE(checker.KeptForRow(12), nullptr);
}

void TestTimingChecker::filteredRowsShowTheirOwnRecords()
{
    TSrtActionCommander commander;
    PrepareProblems(commander);
    TTimingChecker checker(*commander.SrtSubTitle());
    const int passes = checker.FullPasses();
    commander.ExecuteFilter(fmInclude, false, "o");   // "short", "overlaps the next", "long"
    // A filter changes what the grid shows, not what the checks found.
    QCOMPARE(checker.FullPasses(), passes);

    QCOMPARE(SrtTexts(*commander.SrtSubTitle()), QStringList({"short", "overlaps the next", "long"}));
    QCOMPARE(checker.ForRow(0)->Problems, TTimingProblems(TTimingProblem::TooShort));
    // The overlap is with the next record in time, which the filter hides.
    QCOMPARE(checker.ForRow(1)->Problems, TTimingProblems(TTimingProblem::Overlap));
    QCOMPARE(checker.ForRow(2)->Problems, TTimingProblems(TTimingProblem::TooLong));
    // The problem count covers all records, not only the three the filter shows, so it stays at 7.
    QCOMPARE(checker.ProblemCount(), 7);
    // No later row in the three-row view has a problem, so searching forward from row 2 wraps
    // round to row 0.
    QCOMPARE(checker.ProblemRow(2, 1), 0);
}

void TestTimingChecker::problemRowsGoRoundTheEnds()
{
    TSrtActionCommander commander;
    PrepareProblems(commander);
    TTimingChecker checker(*commander.SrtSubTitle());
    // The problem rows here are 1, 2, 4, 5, 6, 7 and 8. A start of -1 finds the first of them
    // going forward and the last going back.
    QCOMPARE(checker.ProblemRow(-1, 1), 1);
    QCOMPARE(checker.ProblemRow(1, 1), 2);
    QCOMPARE(checker.ProblemRow(8, 1), 1);    // past the last problem, round to the first
    QCOMPARE(checker.ProblemRow(-1, -1), 8);
    // Row 0 has no problem, so going back from row 1 wraps round to row 8.
    QCOMPARE(checker.ProblemRow(1, -1), 8);
    QCOMPARE(checker.ProblemRow(4, -1), 2);

    // The checker keeps following the same table after a new file replaces its content. With no
    // problems, ProblemRow gives -1.
    commander.ExecuteNewFile();
    FillSrt(*commander.SrtSubTitle(), {{1, "00:00:01,000", "00:00:02,000", "fine"}});
    QCOMPARE(checker.ProblemCount(), 0);
    QCOMPARE(checker.ProblemRow(0, 1), -1);
}

void TestTimingChecker::checkingChangesNothing()
{
    TSrtActionCommander commander;
    PrepareProblems(commander);
    const QStringList records = SrtRecords(*commander.SrtSubTitle());
    const QStringList steps = Steps(commander);
    // The modified flag is cleared first, so any write made by checking would show up in the check
    // below.
    commander.SetIsModified(false);

    TTimingChecker checker(*commander.SrtSubTitle());
    TTimingLimits strict;
    // A 1.5 s maximum duration makes record 10's two seconds too long, while records already
    // warned about still count once each.
    strict.MaxDurationMs = 1500;
    checker.SetLimits(strict);
    checker.RecheckAll();

    QCOMPARE(SrtRecords(*commander.SrtSubTitle()), records);
    QCOMPARE(Steps(commander), steps);
    QVERIFY(!commander.IsModified());
    QCOMPARE(checker.WarningCount(), 7);   // record 10's two seconds are now too long as well
}

void TestTimingChecker::startsAndEndsNearCutsAreWarnings()
{
    TSrtActionCommander commander;
    PrepareProblems(commander);
    TTimingChecker checker(*commander.SrtSubTitle());
    // Record 11 (26-27 s) starts 100 ms before a cut; record 12 (28-29 s) ends 200 ms before one.
    const TShotCutSnap cuts({26100, 29200}, 280, 80);
    checker.SetShotCuts(cuts);
    QCOMPARE(checker.WarningCount(), 8);
    QCOMPARE(checker.ForRow(10)->Problems, TTimingProblems(TTimingProblem::StartNearCut));
    QCOMPARE(checker.ForRow(11)->Problems, TTimingProblems(TTimingProblem::EndNearCut));

    // A hand edit puts the start on the cut: followed like the other checks.
    const int passes = checker.FullPasses();
    // Putting record 11's start exactly on the cut clears its warning, and the edit is followed
    // without a full pass.
    EditRecord(commander, 11, "00:00:26,100", {}, QString());
    QCOMPARE(checker.FullPasses(), passes);
    QVERIFY(!checker.ForRow(10)->Problems);
    TTimingChecker fresh(*commander.SrtSubTitle());
    fresh.SetShotCuts(cuts);
    QCOMPARE(Described(checker), Described(fresh));

    // An empty TShotCutSnap drops both cut warnings, returning the count to 6.
    checker.SetShotCuts(TShotCutSnap());
    QCOMPARE(checker.WarningCount(), 6);
}

CUEMILL_TEST_GUILESS_MAIN(TestTimingChecker)
#include "tst_timingchecker.moc"
