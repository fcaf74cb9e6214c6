/*
 * Tests that TSrtAddRecordExecuter adds blank records next to the current row and that
 * TResetNosExecuter renumbers rows. Each test builds a TSrtSubTitleDataTable with the fixture
 * helpers and moves the cursor with SetRecNo or Last. It then runs one executer call and compares
 * the rows, rendered by SrtRecords as "No|from|to|content". RecNo is a row's position in time
 * order, while the No field is the subtitle number stored in the row, and the expectations check
 * both. New rows take their times from the current row and, in one test, from the values given to
 * SetTiming.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtAddRecordExecuter.h"
#include "operations/SrtResetNosExecuter.h"

#include <QtTest>

class TestRecordInsertion : public QObject {
    Q_OBJECT

private slots:
    void appendToEmptyTable();
    void appendAfterCurrent();
    void appendAfterLastReachedByLast();
    void insertBeforeCurrent();
    void nothingForZeroOrLess();
    void newRecordsLastTheirDuration_data();
    void newRecordsLastTheirDuration();
    void resetNosNumbersInTimeOrder();
    void resetNosUnderFilterNumbersOnlyVisible();
};

// An empty table has no current row to take times from, so three rows come out with zero times,
// numbered 1 to 3, and the cursor ends on the last one.
void TestRecordInsertion::appendToEmptyTable()
{
    TSrtSubTitleDataTable table;
    TSrtAddRecordExecuter(&table).AppendMultiAfterCurrent(3);
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:00,000|00:00:00,000|", "2|00:00:00,000|00:00:00,000|",
                                             "3|00:00:00,000|00:00:00,000|"}));
    QCOMPARE(table.RecNo(), 3);
    VerifyBalanced(table);
}

void TestRecordInsertion::appendAfterCurrent()
{
    TSrtSubTitleDataTable table;
    // Ten rows two seconds apart, except that row 4 ends at 9.5 s instead of 9 s, so the new rows'
    // times can be told apart from its neighbours'.
    for (int i = 1; i <= 10; ++i)
        AddSrtRecord(table, i, QStringLiteral("00:00:%1,000").arg(i * 2, 2, 10, QLatin1Char('0')),
                     i == 4 ? QStringLiteral("00:00:09,500") : QStringLiteral("00:00:%1,000").arg(i * 2 + 1, 2, 10, QLatin1Char('0')),
                     QString::number(i));
    table.SetRecNo(4);
    // The two new rows take the current row's end, 9.5 s, as both start and end, and get numbers
    // 11 and 12, one past the highest. They stand at positions 5 and 6, and the cursor ends on the
    // second of them.
    TSrtAddRecordExecuter(&table).AppendMultiAfterCurrent(2);

    QCOMPARE(table.RecordCount(), 12);
    QCOMPARE(SrtRecords(table).mid(3, 3), QStringList({"4|00:00:08,000|00:00:09,500|4",
                                                       "11|00:00:09,500|00:00:09,500|",
                                                       "12|00:00:09,500|00:00:09,500|"}));
    QCOMPARE(table.RecNo(), 6);
    QCOMPARE(table.CurrentNo(), 12);
    VerifyBalanced(table);
}

void TestRecordInsertion::appendAfterLastReachedByLast()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:05,000", "00:00:07,500", "b"}});
    table.Last();   // sets Eof although a record is current
    // Appending still works from this state: the new row opens at the last row's end, 7.5 s, and
    // takes number 3.
    TSrtAddRecordExecuter(&table).AppendAfterCurrent();
    QCOMPARE(SrtRecords(table).last(), QStringLiteral("3|00:00:07,500|00:00:07,500|"));
}

void TestRecordInsertion::insertBeforeCurrent()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:30,000", "00:00:31,000", "a"}, {2, "00:01:00,000", "00:01:02,000", "b"}});
    table.SetRecNo(2);
    // Both new rows start and end at the current row's start, 1 min, and are numbered 3 and 4 in
    // the order they are made.
    TSrtAddRecordExecuter(&table).InsertMultiBeforeCurrent(2);
    // Each insert goes before the record then current, the previous insert, so the later
    // one stands first among the equal times.
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:30,000|00:00:31,000|a", "4|00:01:00,000|00:01:00,000|",
                                             "3|00:01:00,000|00:01:00,000|", "2|00:01:00,000|00:01:02,000|b"}));
    // The cursor stays on the last insert, number 4, which now sits at position 2.
    QCOMPARE(table.CurrentNo(), 4);
    VerifyBalanced(table);
}

void TestRecordInsertion::newRecordsLastTheirDuration_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("nextStart");   // of the record after "a", none when empty
    QTest::addColumn<QString>("added");

    QTest::newRow("last record: the whole duration") << true << "" << "00:00:02,000|00:00:04,000";
    QTest::newRow("next one far off") << true << "00:00:10,000" << "00:00:02,000|00:00:04,000";
    // After "a" ends at 2 s a new row would run to 4 s, but the next start at 3 s cuts it to 3000
    // - 100 = 2900 ms.
    QTest::newRow("cut to end a gap before the next") << true << "00:00:03,000" << "00:00:02,000|00:00:02,900";
    // A next start at 2.3 s would give 2200 ms, which is below 2000 + 700, so the end is held at
    // 2700 ms.
    QTest::newRow("never below the minimum duration") << true << "00:00:02,300" << "00:00:02,000|00:00:02,700";
    // Inserted before "a", which starts at 1 s: the end is 1000 - 100 = 900 ms and the start shows
    // as zero.
    QTest::newRow("inserted: ends a gap before the current") << false << "" << "00:00:00,000|00:00:00,900";
}

void TestRecordInsertion::newRecordsLastTheirDuration()
{
    QFETCH(bool, append);
    QFETCH(QString, nextStart);
    QFETCH(QString, added);
    TSrtSubTitleDataTable table;
    if (nextStart.isEmpty())
        FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}});
    else
        FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, nextStart, "00:00:12,000", "b"}});
    table.SetRecNo(1);
    TSrtAddRecordExecuter executer(&table);
    // As the data rows bear out, these three values act as a full duration of 2000 ms, a gap of
    // 100 ms kept before the neighbouring start, and a minimum length of 700 ms.
    executer.SetTiming({2000, 100, 700});
    // Either call leaves the new, empty row current, so the Current* reads below see that row.
    append ? executer.AppendAfterCurrent() : executer.InsertBeforeCurrent();

    QCOMPARE(table.CurrentTimeFrom() + u'|' + table.CurrentTimeTo(), added);
    QVERIFY(table.CurrentContent().isEmpty());
    VerifyBalanced(table);
}

void TestRecordInsertion::nothingForZeroOrLess()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}});
    TSrtAddRecordExecuter executer(&table);
    // Zero and negative counts add nothing and raise no error.
    executer.AppendMultiAfterCurrent(0);
    executer.InsertMultiBeforeCurrent(-2);
    QCOMPARE(table.RecordCount(), 1);
    VerifyBalanced(table);
}

void TestRecordInsertion::resetNosNumbersInTimeOrder()
{
    TSrtSubTitleDataTable table;
    // The stored numbers 5, 9 and 2 in time order become 1, 2 and 3, and the cursor keeps position
    // 2.
    FillSrt(table, {{5, "00:00:01,000", "00:00:02,000", "a"}, {9, "00:00:03,000", "00:00:04,000", "b"},
                    {2, "00:00:05,000", "00:00:06,000", "c"}});
    table.SetRecNo(2);
    TResetNosExecuter(&table).ResetNos();
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:02,000|a", "2|00:00:03,000|00:00:04,000|b",
                                             "3|00:00:05,000|00:00:06,000|c"}));
    QCOMPARE(table.RecNo(), 2);
    VerifyBalanced(table);
}

void TestRecordInsertion::resetNosUnderFilterNumbersOnlyVisible()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{7, "00:00:01,000", "00:00:02,000", "keep"}, {8, "00:00:03,000", "00:00:04,000", "hide"},
                    {9, "00:00:05,000", "00:00:06,000", "keep"}});
    // With the filter on, only rows whose content is 'keep' are visible.
    table.SetFilter(QStringLiteral("content = 'keep'"));
    table.SetFiltered(true);
    // Only the visible rows are renumbered, 1 and 2 in their order, while the hidden row keeps 8.
    TResetNosExecuter(&table).ResetNos();
    table.SetFiltered(false);
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:02,000|keep", "8|00:00:03,000|00:00:04,000|hide",
                                             "2|00:00:05,000|00:00:06,000|keep"}));
}

// Runs the slots above; the .moc include supplies the meta-object code that Q_OBJECT needs in a
// .cpp file.
CUEMILL_TEST_GUILESS_MAIN(TestRecordInsertion)
#include "tst_recordinsertion.moc"
