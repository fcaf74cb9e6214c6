/*
 * Tests TSrtTimeScaleExecuter, which maps the time range of the listed records onto a new range
 * from NewTimeMin to NewTimeMax. The old range runs from the first listed record's start to the
 * last listed record's end in time order. Every start and end is mapped linearly onto the new
 * range, so times outside the old range are extrapolated. Scale sets both bounds and the
 * positions, then runs ScaleTime. The tests cover factors, mirroring, rounding, lists that are too
 * short, unlisted neighbours, an old range of zero width and failure.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtTimeScaleExecuter.h"

#include <QtTest>

namespace {

void Scale(TSrtSubTitleDataTable &table, const QString &newMin, const QString &newMax, const TRecNoList &recNos)
{
    const TSrtTimeManager min = SrtTime(newMin);
    const TSrtTimeManager max = SrtTime(newMax);
    TSrtTimeScaleExecuter executer(&table);
    executer.SetNewTimeMin(min);
    executer.SetNewTimeMax(max);
    executer.SetRecNos(recNos);
    executer.ScaleTime();
}

// Two records at 10–12 s and 20–22 s give an old range of 10 to 22 s.
const QList<TSrtRow> TwoRecords{{1, "00:00:10,000", "00:00:12,000", "a"}, {2, "00:00:20,000", "00:00:22,000", "b"}};

} // namespace

class TestTimeScale : public QObject {
    Q_OBJECT

private slots:
    void mapsOldRangeOntoNew_data();
    void mapsOldRangeOntoNew();
    void roundsHalfToEven();
    void extrapolatesTimesOutsideOldRange();
    void fewerThanTwoEntriesChangeNothing();
    void leavesUnlistedRecordsAndReturnsCursor();
    void spreadsEvenlyWhenOldRangeIsEmpty();
    void failureLeavesTableUsable();
};

void TestTimeScale::mapsOldRangeOntoNew_data()
{
    QTest::addColumn<QString>("newMin");
    QTest::addColumn<QString>("newMax");
    QTest::addColumn<QStringList>("expected");
    // A new range of 0–6 s halves the 12 s span: 10 → 0, 12 → 1, 20 → 5 and 22 → 6.
    QTest::newRow("factor 0.5") << "00:00:00,000" << "00:00:06,000"
                                << QStringList{"00:00:00,000-00:00:01,000", "00:00:05,000-00:00:06,000"};
    // A new range of 10–34 s doubles the span: 12 → 14, 20 → 30 and 22 → 34.
    QTest::newRow("factor 2") << "00:00:10,000" << "00:00:34,000"
                              << QStringList{"00:00:10,000-00:00:14,000", "00:00:30,000-00:00:34,000"};
    // A new range that runs backwards mirrors the group.
    QTest::newRow("reversed") << "00:00:05,000" << "00:00:00,000"
                              << QStringList{"00:00:00,833-00:00:00,000", "00:00:05,000-00:00:04,167"};
}

void TestTimeScale::mapsOldRangeOntoNew()
{
    QFETCH(QString, newMin);
    QFETCH(QString, newMax);
    QFETCH(QStringList, expected);
    TSrtSubTitleDataTable table;
    FillSrt(table, TwoRecords);
    Scale(table, newMin, newMax, {1, 2});
    // In the reversed row, "a" maps to 5000–4167 and "b" to 833–0, so "b" now sorts first.
    QCOMPARE(SrtTimes(table), expected);
    QVERIFY(NothingStaged(table));
    VerifyBalanced(table);
}

void TestTimeScale::roundsHalfToEven()
{
    // Old range 0 … 10 ms onto 0 … 5 ms: 1 ms → 0.5 → 0, 3 ms → 1.5 → 2, 5 ms → 2.5 → 2.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:00,000", "00:00:00,001", "a"}, {2, "00:00:00,003", "00:00:00,005", "b"},
                    {3, "00:00:00,007", "00:00:00,010", "c"}});
    Scale(table, "00:00:00,000", "00:00:00,005", {1, 2, 3});
    // The last record's 7 and 10 ms map to 3.5, which rounds to 4, and to 5.
    QCOMPARE(SrtTimes(table), QStringList({"00:00:00,000-00:00:00,000", "00:00:00,002-00:00:00,002",
                                           "00:00:00,004-00:00:00,005"}));
}

void TestTimeScale::extrapolatesTimesOutsideOldRange()
{
    // The old range ends with the last listed record's end, before the first record's end.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:09,000", "a"}, {2, "00:00:02,000", "00:00:03,000", "b"}});
    // An old range of 1–3 s onto 0–4 s is a factor of 2, so the end of "a" at 9 s lies outside and
    // maps to (9 - 1) × 2 = 16 s.
    Scale(table, "00:00:00,000", "00:00:04,000", {1, 2});
    QCOMPARE(SrtTimes(table), QStringList({"00:00:00,000-00:00:16,000", "00:00:02,000-00:00:04,000"}));
    // Mirrored, the extrapolated end falls below zero and becomes zero.
    Scale(table, "00:00:04,000", "00:00:00,000", {1, 2});
    QCOMPARE(SrtTimesOf(table, "a"), QStringLiteral("00:00:04,000-00:00:00,000"));
}

void TestTimeScale::fewerThanTwoEntriesChangeNothing()
{
    // An empty list and a single position both leave the times and the cursor alone.
    for (const TRecNoList &recNos : {TRecNoList{}, TRecNoList{1}}) {
        TSrtSubTitleDataTable table;
        FillSrt(table, TwoRecords);
        table.SetRecNo(2);
        Scale(table, "00:00:00,000", "00:00:06,000", recNos);
        QCOMPARE(SrtTimes(table), QStringList({"00:00:10,000-00:00:12,000", "00:00:20,000-00:00:22,000"}));
        QCOMPARE(table.RecNo(), 2);
        VerifyBalanced(table);
    }
}

void TestTimeScale::leavesUnlistedRecordsAndReturnsCursor()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "before"}, {2, "00:00:10,000", "00:00:12,000", "a"},
                    {3, "00:00:20,000", "00:00:22,000", "b"}, {4, "00:00:30,000", "00:00:31,000", "after"}});
    table.SetRecNo(3);
    // The group grows over both neighbours, which stay where they are.
    Scale(table, "00:00:00,000", "00:00:40,000", {2, 3});
    // With a factor of 40/12, "a" maps to 0–6667 and "b" to 33333–40000, so the unlisted records
    // now sit between them.
    QCOMPARE(SrtTexts(table), QStringList({"a", "before", "after", "b"}));
    QCOMPARE(SrtTimesOf(table, "a"), QStringLiteral("00:00:00,000-00:00:06,667"));
    QCOMPARE(SrtTimesOf(table, "b"), QStringLiteral("00:00:33,333-00:00:40,000"));
    // Position 3 is kept, and it now holds "after".
    QCOMPARE(table.RecNo(), 3);
    QCOMPARE(table.CurrentContent(), QStringLiteral("after"));
}

void TestTimeScale::spreadsEvenlyWhenOldRangeIsEmpty()
{
    // Imported text: every record at zero. Three records over 0 … 10 s take a third each.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:00,000", "00:00:00,000", "a"}, {2, "00:00:00,000", "00:00:00,000", "b"},
                    {3, "00:00:00,000", "00:00:00,000", "c"}});
    // Each record gets 10000 / 3 ms. The second boundary, 6666.67, shows as 6666 with the fraction
    // dropped, while scaled times round.
    Scale(table, "00:00:00,000", "00:00:10,000", {1, 2, 3});
    QCOMPARE(SrtTimes(table), QStringList({"00:00:00,000-00:00:03,333", "00:00:03,333-00:00:06,666",
                                           "00:00:06,666-00:00:10,000"}));
    // Equal starts keep the list order, so the texts stay a, b, c.
    QCOMPARE(SrtTexts(table), QStringList({"a", "b", "c"}));
    VerifyBalanced(table);
}

void TestTimeScale::failureLeavesTableUsable()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, TwoRecords);
    const QStringList before = SrtRecords(table);
    const TSrtTimeManager min = SrtTime("00:00:00,000");
    const TSrtTimeManager max = SrtTime("00:00:06,000");
    // Position 7 does not exist, so ScaleTime throws and must leave the rows and the staging as
    // they were.
    const TRecNoList recNos{1, 2, 7};
    TSrtTimeScaleExecuter executer(&table);
    executer.SetNewTimeMin(min);
    executer.SetNewTimeMax(max);
    executer.SetRecNos(recNos);
    QVERIFY_THROWS_EXCEPTION(EDataTableError, executer.ScaleTime());
    QCOMPARE(SrtRecords(table), before);
    QVERIFY(NothingStaged(table));
    VerifyBalanced(table);
}

// Runs the slots above as a test without a GUI.
CUEMILL_TEST_GUILESS_MAIN(TestTimeScale)
#include "tst_timescale.moc"
