/*
 * Tests that setting a record's times through the commander, and adding a record from a time
 * range, each record exactly one history step. They also check that the record is re-sorted by its
 * new start and stays current, and that going back one step restores the earlier records.
 * PrepareThree starts every test from a new file with three records and one recorded edit, so the
 * step list always begins with two entries.
 */
#include "HistorySteps.h"
#include "SrtFixture.h"
#include "SrtRecords.h"
#include "TestMain.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"

#include <QtTest>

namespace {
// A new file with three records recorded as one step.
void PrepareThree(TSrtActionCommander &commander)
{
    commander.ExecuteNewFile();
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    FillSrt(live, {{1, "00:00:01,000", "00:00:02,000", "a"},
                   {2, "00:00:03,000", "00:00:04,000", "b"},
                   {3, "00:00:05,000", "00:00:06,000", "c"}});
    // Record 1 is made current before the step is recorded, so the tests start with the cursor on
    // record "a".
    live.SetRecNo(1);
    commander.ExecuteAddCurrentToHistory("编辑");
}
} // namespace

class TestRecordTimesCommands : public QObject {
    Q_OBJECT

private slots:
    void SetTimesIsOneStepAndFollowsTheRecord();
    void SetTimesKeepsTheEndAfterTheStart();
    void UnchangedTimesRecordNothing();
    void RecordOutsideTheViewIsAnError();
    void AddFromSelectionMakesACurrentRecord();
};

void TestRecordTimesCommands::SetTimesIsOneStepAndFollowsTheRecord()
{
    TSrtActionCommander commander;
    PrepareThree(commander);
    const QStringList before = SrtRecords(*commander.SrtSubTitle());
    // Moved past its neighbour: it sorts last and stays current there.
    commander.ExecuteSetRecordTimes(1, SrtTime("00:00:07,000"), SrtTime("00:00:08,250"), HistoryStep::DragTimes);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    // Three steps: the new file, the preparing edit, then the drag. Setting the times adds exactly
    // one step.
    QCOMPARE(Steps(commander), (QStringList{"新建", "编辑", "拖动调整时间"}));
    // Record "a" gets a start of 7 s, which is after "b" (3 s) and "c" (5 s). It sorts from
    // position 1 to position 3, and the cursor follows it there.
    QCOMPARE(live.RecNo(), 3);
    QCOMPARE(live.CurrentContent(), QStringLiteral("a"));
    QCOMPARE(live.CurrentTimeTo(), QStringLiteral("00:00:08,250"));
    // Going back one step must give exactly the records captured in before, with "a" at its old
    // times and position.
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QCOMPARE(SrtRecords(live), before);
}

void TestRecordTimesCommands::SetTimesKeepsTheEndAfterTheStart()
{
    TSrtActionCommander commander;
    PrepareThree(commander);
    // The requested end of 3.1 s is before the start of 3.5 s. The checks below show that the end
    // is raised to the start, not the start lowered to the end.
    commander.ExecuteSetRecordTimes(2, SrtTime("00:00:03,500"), SrtTime("00:00:03,100"), HistoryStep::DragTimes);
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    QCOMPARE(live.CurrentTimeFrom(), QStringLiteral("00:00:03,500"));
    QCOMPARE(live.CurrentTimeTo(), QStringLiteral("00:00:03,500"));
}

void TestRecordTimesCommands::UnchangedTimesRecordNothing()
{
    TSrtActionCommander commander;
    PrepareThree(commander);
    // These are record 2's current times, so nothing changes and no third step may be recorded.
    commander.ExecuteSetRecordTimes(2, SrtTime("00:00:03,000"), SrtTime("00:00:04,000"), HistoryStep::DragTimes);
    QCOMPARE(Steps(commander).size(), 2);
    // The no-op must not leave the file marked as modified unless history still counts it as
    // saved.
    QVERIFY(!commander.IsModified() || commander.IsHistorySaved());
}

void TestRecordTimesCommands::RecordOutsideTheViewIsAnError()
{
    TSrtActionCommander commander;
    PrepareThree(commander);
    // Only three records exist, so record 4 is outside the view. The call throws, and the step
    // list stays at two.
    QVERIFY_THROWS_EXCEPTION(ECuemillError, commander.ExecuteSetRecordTimes(4, SrtTime("00:00:01,000"),
                                                                           SrtTime("00:00:02,000"), HistoryStep::DragTimes));
    QCOMPARE(Steps(commander).size(), 2);
}

void TestRecordTimesCommands::AddFromSelectionMakesACurrentRecord()
{
    TSrtActionCommander commander;
    PrepareThree(commander);
    // A start of 4.2 s falls between "b" (3 s) and "c" (5 s). The new record therefore lands at
    // position 3 with empty content and becomes current.
    commander.ExecuteAddRecordWithTimes(SrtTime("00:00:04,200"), SrtTime("00:00:04,900"));
    TSrtSubTitleDataTable &live = *commander.SrtSubTitle();
    QCOMPARE(live.RecordCount(), 4);
    QCOMPARE(live.RecNo(), 3);
    QCOMPARE(live.CurrentTimeFrom(), QStringLiteral("00:00:04,200"));
    QCOMPARE(live.CurrentContent(), QString());
    QCOMPARE(Steps(commander).last(), QStringLiteral("按选区新增字幕"));
    // Going back removes the added record, so the count returns from 4 to 3.
    QVERIFY(commander.ExecuteGoToPrevHistoryStep());
    QCOMPARE(live.RecordCount(), 3);
}

CUEMILL_TEST_APPLESS_MAIN(TestRecordTimesCommands)
#include "tst_recordtimescommands.moc"
