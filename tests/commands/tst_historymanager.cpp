/*
 * Tests TSrtHistoryManager without the commander. Each step pairs a row in the history table
 * (number, description, early and later record numbers) with a snapshot of the live subtitle
 * table. Add records a step after dropping the steps past the history cursor row. GoToPrevStep,
 * GoToNextStep, GoToStep and GoToCurrentStep copy a snapshot back into the live table and focus a
 * record. SynchronousStepNo tracks which step the live table matches, apart from where the cursor
 * row is.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "commands/SrtHistoryManager.h"

#include <QtTest>

namespace {

// A live table whose texts are "1", "2", ... up to count, one second apart.
void FillNumbered(TSrtSubTitleDataTable &table, int count)
{
    // Record i runs from second i,000 to i,500 and has the text i, so the texts show both the
    // order and how many records a snapshot had.
    for (int i = 1; i <= count; ++i) {
        const QString from = QStringLiteral("00:00:%1,000").arg(i, 2, 10, QLatin1Char('0'));
        const QString to = QStringLiteral("00:00:%1,500").arg(i, 2, 10, QLatin1Char('0'));
        AddSrtRecord(table, i, from, to, QString::number(i));
    }
    table.First();
}

QStringList UnfilteredTexts(const TSrtSubTitleDataTable &table)
{
    QStringList texts;
    // Reads through ForEachUnfiltered, so records that a filter hides still count.
    table.ForEachUnfiltered([&](const TFieldValue *record) { texts << record[SrtTable::FieldContent].Text(); });
    return texts;
}

QStringList Descriptions(TSrtHistoryDataTable &steps)
{
    QStringList descriptions;
    for (int recNo = 1; recNo <= steps.RecordCount(); ++recNo)
        descriptions << steps.ValueAt(recNo, SrtHistoryTable::FieldDescription).Text();
    return descriptions;
}

// Step k records a live table of k subtitles, described "sk".
void AddGrowingSteps(TSrtHistoryManager &history, TSrtSubTitleDataTable &live, int steps)
{
    for (int k = 1; k <= steps; ++k) {
        // Cleared each time so that step k's snapshot holds exactly k records, 1 to k.
        live.Clear();
        FillNumbered(live, k);
        history.Add(QStringLiteral("s%1").arg(k), k, live);
    }
}

// Rows, snapshots and numbering agree: row i is numbered i and its snapshot holds what
// AddGrowingSteps recorded for it, for the first `grown` rows.
void VerifyConsistent(TSrtHistoryManager &history, int grown)
{
    TSrtHistoryDataTable &steps = *history.HistoryDataTable();
    // One snapshot per history row.
    QCOMPARE(int(history.HistorySubTitles().size()), steps.RecordCount());
    for (int recNo = 1; recNo <= steps.RecordCount(); ++recNo) {
        QCOMPARE(steps.ValueAt(recNo, SrtHistoryTable::FieldNo).Integer(), recNo);
        // Rows past grown were not made by AddGrowingSteps, so only their numbering is checked.
        if (recNo <= grown)
            QCOMPARE(UnfilteredTexts(*history.HistorySubTitles()[recNo - 1]).size(), recNo);
    }
}

} // namespace

class TestHistoryManager : public QObject {
    Q_OBJECT

private slots:
    void emptyHistoryGoesNowhere();
    void firstStep_data();
    void firstStep();
    void earlyRecNoIsFocusLeftByPreviousStep();
    void undoAndRedoRestoreSnapshots();
    void addDropsStepsAfterCursor_data();
    void addDropsStepsAfterCursor();
    void goToStepRejects_data();
    void goToStepRejects();
    void restoredFocus_data();
    void restoredFocus();
    void snapshotHoldsRecordsHiddenByFilter();
    void goToCurrentStepFollowsCursor();
    void clearStepsForgetsEverything();
};

void TestHistoryManager::emptyHistoryGoesNowhere()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    FillNumbered(live, 2);
    // With no steps, the number in force is 0 and each move tried here fails, leaving the live
    // table as it was.
    QCOMPARE(history.SynchronousStepNo(), 0);
    QVERIFY(!history.CanGoToPrevStep());
    QVERIFY(!history.CanGoToNextStep());
    QVERIFY(!history.GoToPrevStep(live));
    QVERIFY(!history.GoToNextStep(live));
    QVERIFY(!history.GoToCurrentStep(live));
    QVERIFY(history.CurrentSubTitle() == nullptr);
    QCOMPARE(SrtTexts(live), QStringList({"1", "2"}));
}

void TestHistoryManager::firstStep_data()
{
    QTest::addColumn<int>("changedRecNo");
    QTest::addColumn<int>("laterRecNo");
    // A positive record number is stored as the step's later record number; 0 and -1 both fall
    // back to 1.
    QTest::newRow("record given") << 3 << 3;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("no current record") << -1 << 1;
}

void TestHistoryManager::firstStep()
{
    QFETCH(int, changedRecNo);
    QFETCH(int, laterRecNo);
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    FillNumbered(live, 3);
    history.Add(QStringLiteral("按字幕序号合成"), changedRecNo, live);

    TSrtHistoryDataTable &steps = *history.HistoryDataTable();
    QCOMPARE(history.SynchronousStepNo(), 1);
    QCOMPARE(steps.RecordCount(), 1);
    QCOMPARE(steps.RecNo(), 1);
    QCOMPARE(steps.CurrentNo(), 1);
    QCOMPARE(steps.CurrentDescription(), QStringLiteral("按字幕序号合成"));
    // The first step has no step before it, so its early record number is 1.
    QCOMPARE(steps.CurrentEarlyRecNo(), 1);
    QCOMPARE(steps.CurrentLaterRecNo(), laterRecNo);
    QVERIFY(!history.CanGoToPrevStep());
    QVERIFY(!history.CanGoToNextStep());
    QCOMPARE(history.CurrentSubTitle(), history.HistorySubTitles().front().get());
    QCOMPARE(SrtTexts(*history.CurrentSubTitle()), QStringList({"1", "2", "3"}));
    // Adding must not leave either table's controls disabled.
    QVERIFY(!live.ControlsDisabled());
    QVERIFY(!steps.ControlsDisabled());
}

// Undoing a step focuses what the step before it left behind.
void TestHistoryManager::earlyRecNoIsFocusLeftByPreviousStep()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    FillNumbered(live, 6);
    history.Add("a", 3, live);
    history.Add("b", 5, live);
    TSrtHistoryDataTable &steps = *history.HistoryDataTable();
    QCOMPARE(steps.CurrentNo(), 2);
    // Step b's early record number is step a's later one, 3; its own later one is 5.
    QCOMPARE(steps.CurrentEarlyRecNo(), 3);
    QCOMPARE(steps.CurrentLaterRecNo(), 5);

    // Undoing b focuses record 3, and redoing it focuses record 5.
    QVERIFY(history.GoToPrevStep(live));
    QCOMPARE(live.RecNo(), 3);
    QVERIFY(history.GoToNextStep(live));
    QCOMPARE(live.RecNo(), 5);
}

void TestHistoryManager::undoAndRedoRestoreSnapshots()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    AddGrowingSteps(history, live, 3);

    QVERIFY(history.GoToPrevStep(live));
    QVERIFY(history.GoToPrevStep(live));
    QCOMPARE(history.SynchronousStepNo(), 1);
    QCOMPARE(history.HistoryDataTable()->RecNo(), 1);
    QCOMPARE(SrtTexts(live), QStringList({"1"}));
    // At the first step there is nothing to go back to, and the failed move keeps step 1 in force.
    QVERIFY(!history.CanGoToPrevStep());
    QVERIFY(history.CanGoToNextStep());
    QVERIFY(!history.GoToPrevStep(live));
    QCOMPARE(history.SynchronousStepNo(), 1);

    // The live table is changed; the snapshots are not, so steps restore as often as asked.
    live.Edit();
    live.SetCurrentContent("changed");
    live.Post();
    QVERIFY(history.GoToNextStep(live));
    QCOMPARE(SrtTexts(live), QStringList({"1", "2"}));
    QVERIFY(history.GoToPrevStep(live));
    QCOMPARE(SrtTexts(live), QStringList({"1"}));
    // GoToStep jumps straight to the newest step.
    QVERIFY(history.GoToStep(3, live));
    QCOMPARE(SrtTexts(live), QStringList({"1", "2", "3"}));
    QVERIFY(!history.CanGoToNextStep());
    QVERIFY(!live.ControlsDisabled());
    VerifyConsistent(history, 3);
}

void TestHistoryManager::addDropsStepsAfterCursor_data()
{
    QTest::addColumn<int>("restoredStep");   // 0: none
    QTest::addColumn<int>("focusedRow");     // 0: the cursor is not moved on its own
    QTest::addColumn<QStringList>("descriptions");
    // Steps past the cursor row are dropped before the new step is added. Undoing to 1 moves the
    // cursor there and keeps only s1. A cursor moved alone to row 2 keeps s1 and s2. After undoing
    // to 2, moving the cursor to row 4 or 5 keeps the steps up to that row.
    QTest::newRow("at the newest step") << 0 << 0 << QStringList{"s1", "s2", "s3", "s4", "s5", "new"};
    QTest::newRow("undone to the first") << 1 << 0 << QStringList{"s1", "new"};
    QTest::newRow("cursor alone on row 2") << 0 << 2 << QStringList{"s1", "s2", "new"};
    QTest::newRow("undone to 2, cursor on 4") << 2 << 4 << QStringList{"s1", "s2", "s3", "s4", "new"};
    QTest::newRow("undone to 2, cursor on 5") << 2 << 5 << QStringList{"s1", "s2", "s3", "s4", "s5", "new"};
}

void TestHistoryManager::addDropsStepsAfterCursor()
{
    QFETCH(int, restoredStep);
    QFETCH(int, focusedRow);
    QFETCH(QStringList, descriptions);
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    AddGrowingSteps(history, live, 5);
    if (restoredStep > 0)
        QVERIFY(history.GoToStep(restoredStep, live));
    if (focusedRow > 0)
        history.HistoryDataTable()->SetRecNo(focusedRow);

    AddSrtRecord(live, 99, "00:09:00,000", "00:09:01,000", "new");
    history.Add("new", 1, live);

    TSrtHistoryDataTable &steps = *history.HistoryDataTable();
    QCOMPARE(Descriptions(steps), descriptions);
    QCOMPARE(history.SynchronousStepNo(), int(descriptions.size()));
    // The new step is the last row, and the cursor sits on it.
    QCOMPARE(steps.RecNo(), steps.RecordCount());
    QVERIFY(!history.CanGoToNextStep());
    QCOMPARE(SrtTexts(*history.HistorySubTitles().back()), SrtTexts(live));
    QVERIFY(!steps.ControlsDisabled());
    // The last row is the new step, which does not follow the growing pattern, so its snapshot is
    // left out of the size check.
    VerifyConsistent(history, int(descriptions.size()) - 1);
}

void TestHistoryManager::goToStepRejects_data()
{
    QTest::addColumn<int>("stepNo");
    // 2 is the step already in force after GoToStep(2); 0 and 4 lie outside the three steps.
    QTest::newRow("the step in force") << 2;
    QTest::newRow("zero") << 0;
    QTest::newRow("beyond the last") << 4;
}

// Nothing moves: focusing the current step's row in the history list is harmless.
void TestHistoryManager::goToStepRejects()
{
    QFETCH(int, stepNo);
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    AddGrowingSteps(history, live, 3);
    QVERIFY(history.GoToStep(2, live));
    // An unrecorded edit that a rejected jump must not overwrite.
    live.Edit();
    live.SetCurrentContent("unrecorded");
    live.Post();

    QVERIFY(!history.GoToStep(stepNo, live));
    QCOMPARE(history.SynchronousStepNo(), 2);
    QCOMPARE(history.HistoryDataTable()->RecNo(), 2);
    // The edited record is still the current one.
    QCOMPARE(SrtRecNoOf(live, "unrecorded"), live.RecNo());
}

void TestHistoryManager::restoredFocus_data()
{
    QTest::addColumn<int>("laterRecNo");
    QTest::addColumn<int>("focused");
    // Undoing to step a focuses a's later record number. 7 is past the five restored records, so
    // the focus stays at record 1.
    QTest::newRow("inside the table") << 4 << 4;
    QTest::newRow("last record") << 5 << 5;
    QTest::newRow("beyond the table: where the copy leaves it") << 7 << 1;
}

void TestHistoryManager::restoredFocus()
{
    QFETCH(int, laterRecNo);
    QFETCH(int, focused);
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    FillNumbered(live, 5);
    history.Add("a", laterRecNo, live);
    // Deleting a record leaves four records for step b, so the undo must bring back five.
    live.Delete();
    history.Add("b", 1, live);

    QVERIFY(history.GoToPrevStep(live));
    QCOMPARE(live.RecordCount(), 5);
    QCOMPARE(live.RecNo(), focused);
}

// A snapshot is the whole table, not the view, and a restore keeps the live table's filter.
void TestHistoryManager::snapshotHoldsRecordsHiddenByFilter()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    FillNumbered(live, 3);
    // Only record 2 is visible while the step is recorded.
    live.SetFilter("content = '2'");
    live.SetFiltered(true);
    QCOMPARE(live.RecordCount(), 1);
    history.Add("a", 1, live);
    QCOMPARE(UnfilteredTexts(*history.HistorySubTitles().front()), QStringList({"1", "2", "3"}));

    live.ClearFilter();
    live.Clear();
    history.Add("b", 1, live);
    // A different filter set before the restore is still in force afterwards: the view shows 1 and
    // 3, but all three records are back.
    live.SetFilter("content <> '2'");
    live.SetFiltered(true);
    QVERIFY(history.GoToPrevStep(live));
    QCOMPARE(SrtTexts(live), QStringList({"1", "3"}));
    QCOMPARE(UnfilteredTexts(live), QStringList({"1", "2", "3"}));
}

void TestHistoryManager::goToCurrentStepFollowsCursor()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    AddGrowingSteps(history, live, 3);
    // Moving the cursor alone leaves the step in force unchanged, but CurrentSubTitle follows the
    // cursor row.
    history.HistoryDataTable()->SetRecNo(1);
    QCOMPARE(history.SynchronousStepNo(), 3);
    QCOMPARE(history.CurrentSubTitle(), history.HistorySubTitles().front().get());

    QVERIFY(history.GoToCurrentStep(live));
    QCOMPARE(history.SynchronousStepNo(), 1);
    QCOMPARE(SrtTexts(live), QStringList({"1"}));
    // Once the cursor row is the step in force, there is nothing to restore.
    QVERIFY(!history.GoToCurrentStep(live));
}

void TestHistoryManager::clearStepsForgetsEverything()
{
    TSrtHistoryManager history;
    TSrtSubTitleDataTable live;
    AddGrowingSteps(history, live, 3);
    // Clearing empties the rows, the snapshots and the step number together.
    history.ClearSteps();
    QCOMPARE(history.SynchronousStepNo(), 0);
    QCOMPARE(history.HistoryDataTable()->RecordCount(), 0);
    QVERIFY(history.HistorySubTitles().empty());
    QVERIFY(!history.CanGoToPrevStep());
    QVERIFY(!history.CanGoToNextStep());

    // After clearing, the numbering and the early record number start again at 1.
    history.Add("again", 2, live);
    TSrtHistoryDataTable &steps = *history.HistoryDataTable();
    QCOMPARE(steps.CurrentNo(), 1);
    QCOMPARE(steps.CurrentEarlyRecNo(), 1);
    QCOMPARE(history.SynchronousStepNo(), 1);
}

CUEMILL_TEST_GUILESS_MAIN(TestHistoryManager)
#include "tst_historymanager.moc"
