/*
 * Tests TSrtCombineExecuter and TSrtSplitExecuter on tables filled by FillSrt and read back
 * through SrtRecords, SrtTimes and SrtTexts. A record shows as number|start|end|text, with a line
 * break written as an escaped \r\n. Combining gives the first listed record its own start and the
 * end of the last listed record, joins the texts by a line break or by nothing while leaving out
 * empty ones, and deletes the other listed records. Splitting replaces the current record with one
 * record per piece and shares its time by text length. Most tests end with VerifyBalanced.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtFilterExecuter.h"
#include "operations/SrtCombineExecuter.h"
#include "operations/SrtSplitExecuter.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Six records: 3 to 5 are those of the combining examples, the others frame them.
const QList<TSrtRow> CombineRows = {
    {1, "00:00:00,000", "00:00:00,500", "first"},
    {2, "00:00:00,600", "00:00:09,000", "long"},
    {3, "00:00:01,000", "00:00:02,000", "A"},
    {4, "00:00:02,500", "00:00:03,000", ""},
    {5, "00:00:03,500", "00:00:05,000", "B"},
    {6, "00:00:06,000", "00:00:07,000", "x\r\ny"},
};

// Chooses which combine method Combine calls, so data rows can name it.
enum TCombine { cbSingleLine, cbMultiLine };

// Combines the records at the given positions of the current view with a fresh executer; an empty
// list or a single position leaves the table as it was.
void Combine(TSrtSubTitleDataTable &table, TCombine kind, const TRecNoList &recNos)
{
    TSrtCombineExecuter executer(&table);
    executer.SetRecNos(recNos);
    if (kind == cbSingleLine)
        executer.CombineSingleLine();
    else
        executer.CombineMultiLine();
}

// Splits the record under the cursor into one record per piece.
void Split(TSrtSubTitleDataTable &table, const QStringList &pieces)
{
    TSrtSplitExecuter executer(&table);
    executer.SetSplitedSubs(pieces);
    executer.SplitCurrent();
}

} // namespace

Q_DECLARE_METATYPE(TCombine)

class TestCombineSplit : public QObject {
    Q_OBJECT

private slots:
    void combine_data();
    void combine();
    void combineEmptyTextsGivesEmptyText();
    void combineFewerThanTwoChangesNothing();
    void combineRefreshesOnceAndLeavesTableBalanced();
    void combineCountsTheFilteredView();

    void splitDividesTime_data();
    void splitDividesTime();
    void splitNumbersPiecesFromRecordCount();
    void splitWithoutTextKeepsRecord();
};

void TestCombineSplit::combine_data()
{
    QTest::addColumn<TCombine>("kind");
    QTest::addColumn<TRecNoList>("recNos");
    QTest::addColumn<QStringList>("expected");
    // In time order the records stand as first, long, A, (empty), B, x/y: numbers 1, 2, 3 ...
    QTest::newRow("several lines, empty text left out")
        << cbMultiLine << TRecNoList{3, 4, 5}
        << QStringList{"1|00:00:00,000|00:00:00,500|first", "2|00:00:00,600|00:00:09,000|long",
                       "3|00:00:01,000|00:00:05,000|A\\r\\nB", "6|00:00:06,000|00:00:07,000|x\\r\\ny"};
    // Single-line mode joins the texts with nothing between them, so A, the empty text and B give
    // AB.
    QTest::newRow("single line") << cbSingleLine << TRecNoList{3, 4, 5}
                                 << QStringList{"1|00:00:00,000|00:00:00,500|first",
                                                "2|00:00:00,600|00:00:09,000|long",
                                                "3|00:00:01,000|00:00:05,000|AB",
                                                "6|00:00:06,000|00:00:07,000|x\\r\\ny"};
    // Records 3 and 4, which lie between the two listed ones, stay; record 2 keeps its start,
    // takes record 5's end of 5 s and becomes longB.
    QTest::newRow("not adjacent") << cbSingleLine << TRecNoList{2, 5}
                                  << QStringList{"1|00:00:00,000|00:00:00,500|first",
                                                 "2|00:00:00,600|00:00:05,000|longB",
                                                 "3|00:00:01,000|00:00:02,000|A", "4|00:00:02,500|00:00:03,000|",
                                                 "6|00:00:06,000|00:00:07,000|x\\r\\ny"};
    // Record 6's own line break stays even in single-line mode. The result ends at record 6's end
    // of 7 s, not at record 2's later 9 s, and records 4 and 5 are left as they were.
    QTest::newRow("end of the last listed, lines kept")
        << cbSingleLine << TRecNoList{1, 2, 3, 6}
        << QStringList{"1|00:00:00,000|00:00:07,000|firstlongAx\\r\\ny", "4|00:00:02,500|00:00:03,000|",
                       "5|00:00:03,500|00:00:05,000|B"};
}

void TestCombineSplit::combine()
{
    QFETCH(TCombine, kind);
    QFETCH(TRecNoList, recNos);
    QFETCH(QStringList, expected);
    TSrtSubTitleDataTable table;
    FillSrt(table, CombineRows);
    Combine(table, kind, recNos);
    QCOMPARE(SrtRecords(table), expected);
    // The cursor ends on the first listed record, the one that takes the combined text.
    QCOMPARE(table.RecNo(), recNos.first());
    VerifyBalanced(table);
}

void TestCombineSplit::combineEmptyTextsGivesEmptyText()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", ""}, {2, "00:00:03,000", "00:00:04,000", ""}});
    Combine(table, cbMultiLine, {1, 2});
    // With both texts empty, the result spans 1 s to 4 s and its text is empty.
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:04,000|"}));
}

void TestCombineSplit::combineFewerThanTwoChangesNothing()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, CombineRows);
    table.SetRecNo(2);
    const QStringList before = SrtRecords(table);
    // A single position and an empty list both leave the records and the cursor untouched.
    Combine(table, cbMultiLine, {4});
    Combine(table, cbSingleLine, {});
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 2);
}

void TestCombineSplit::combineRefreshesOnceAndLeavesTableBalanced()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, CombineRows);
    int deletes = 0;
    table.SetAfterDelete([&](TDataTable &) { ++deletes; });
    QSignalSpy changes(&table, &TDataTable::DataChanged);
    Combine(table, cbMultiLine, {1, 2, 3, 4, 5, 6});
    // Six records become one: each removed record is deleted once, yet the whole operation raises
    // one DataChanged.
    QCOMPARE(deletes, 5);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:00,000|00:00:07,000|first\\r\\nlong\\r\\nA\\r\\nB\\r\\nx\\r\\ny"}));
    VerifyBalanced(table);
}

void TestCombineSplit::combineCountsTheFilteredView()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "k1"}, {2, "00:00:03,000", "00:00:04,000", "z"},
                    {3, "00:00:05,000", "00:00:06,000", "k2"}, {4, "00:00:07,000", "00:00:08,000", "k3"}});
    TFilterExecuter filter(&table);
    filter.SetFindText("k");
    filter.FilterSubTitle();
    // Positions count in the filtered view of k1, k2 and k3, so position 3 is k3, which is record
    // 4 of the full table.
    Combine(table, cbSingleLine, {1, 3});   // k1 and k3 in the view
    table.ClearFilter();
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:08,000|k1k3", "2|00:00:03,000|00:00:04,000|z",
                                             "3|00:00:05,000|00:00:06,000|k2"}));
}

void TestCombineSplit::splitDividesTime_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("expected");
    // Time is shared by text length: 3 s × 3/9 = 1 s, so the first piece ends at 11,000 and the
    // next starts 1 ms later.
    QTest::newRow("lengths 3 and 6") << "00:00:10,000" << "00:00:13,000" << QStringList{"abc", "defghi"}
                                     << QStringList{"00:00:10,000-00:00:11,000", "00:00:11,001-00:00:13,000"};
    // 1000 ms × 1/3 = 333.3 is kept as 333, and the second piece starts at 334.
    QTest::newRow("lengths 1 and 2") << "00:00:00,000" << "00:00:01,000" << QStringList{"a", "bc"}
                                     << QStringList{"00:00:00,000-00:00:00,333", "00:00:00,334-00:00:01,000"};
    // 1000 × 2/3 = 666.7 is cut to 666, not rounded up to 667.
    QTest::newRow("cut, not rounded") << "00:00:00,000" << "00:00:01,000" << QStringList{"ab", "c"}
                                      << QStringList{"00:00:00,000-00:00:00,666", "00:00:00,667-00:00:01,000"};
    // CR and LF count as two characters, so both pieces have length 4 and each gets 2 s.
    QTest::newRow("line break counts two") << "00:00:00,000" << "00:00:04,000" << QStringList{"a\r\nb", "cdef"}
                                           << QStringList{"00:00:00,000-00:00:02,000", "00:00:02,001-00:00:04,000"};
    // An empty piece gets no time. It starts 1 ms after the previous end and ends at that same
    // end, so its end lies before its start, and the next piece also starts at 501.
    QTest::newRow("empty piece in the middle")
        << "00:00:00,000" << "00:00:01,000" << QStringList{"ab", "", "cd"}
        << QStringList{"00:00:00,000-00:00:00,500", "00:00:00,501-00:00:00,500", "00:00:00,501-00:00:01,000"};
    QTest::newRow("empty piece at the end")
        << "00:00:00,000" << "00:00:01,000" << QStringList{"ab", "cd", ""}
        << QStringList{"00:00:00,000-00:00:00,500", "00:00:00,501-00:00:01,000", "00:00:01,001-00:00:01,000"};
    // 3 ms shared in thirds gives 1 ms a piece, and the times carry across the hour from
    // 01:59:59,999 to 02:00:00,000.
    QTest::newRow("hours") << "01:59:59,999" << "02:00:00,002" << QStringList{"a", "b", "c"}
                           << QStringList{"01:59:59,999-02:00:00,000", "02:00:00,001-02:00:00,001",
                                          "02:00:00,002-02:00:00,002"};
}

void TestCombineSplit::splitDividesTime()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, expected);
    TSrtSubTitleDataTable table;
    // The record's text is the pieces joined with nothing.
    FillSrt(table, {{1, from, to, pieces.join(QString())}});
    Split(table, pieces);
    QCOMPARE(SrtTimes(table), expected);
    QCOMPARE(SrtTexts(table), pieces);
    QCOMPARE(table.CurrentContent(), pieces.last());
    VerifyBalanced(table);
}

void TestCombineSplit::splitNumbersPiecesFromRecordCount()
{
    TSrtSubTitleDataTable table;
    QList<TSrtRow> rows;
    for (int i = 1; i <= 20; ++i)
        rows.append({i, QStringLiteral("00:00:%1,000").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("00:00:%1,500").arg(i, 2, 10, QLatin1Char('0')), QString::number(i)});
    FillSrt(table, rows);
    table.SetRecNo(7);
    QSignalSpy changes(&table, &TDataTable::DataChanged);
    // Record 7 of 20 becomes three pieces, each taking a third of 500 ms, cut at 166 and 333 ms.
    // The pieces take numbers 20, 21 and 22, which continue from the record count instead of
    // reusing 7.
    Split(table, {"7a", "7b", "7c"});
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table.RecordCount(), 22);
    const QStringList records = SrtRecords(table);
    QCOMPARE(records.mid(5, 5), QStringList({"6|00:00:06,000|00:00:06,500|6", "20|00:00:07,000|00:00:07,166|7a",
                                             "21|00:00:07,167|00:00:07,333|7b", "22|00:00:07,334|00:00:07,500|7c",
                                             "8|00:00:08,000|00:00:08,500|8"}));
    QCOMPARE(table.RecNo(), 9);   // on the last piece
    VerifyBalanced(table);
}

void TestCombineSplit::splitWithoutTextKeepsRecord()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, CombineRows);
    table.SetRecNo(3);
    const QStringList before = SrtRecords(table);
    // Pieces that are all empty, and no pieces at all, both leave the record and the cursor
    // unchanged.
    Split(table, {"", ""});
    Split(table, {});
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 3);
    VerifyBalanced(table);
}

CUEMILL_TEST_GUILESS_MAIN(TestCombineSplit)
#include "tst_combinesplit.moc"
