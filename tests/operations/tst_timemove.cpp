/*
 * Tests the three time-move executers. One shifts a record's start and end, one moves only the
 * start and one moves only the end, each by an offset in a given direction. MakeExecuter picks one
 * behind the TSrtTimeMoveExecuterBase interface, and Move sets the direction, offset and row
 * positions on it before calling MoveTime. The tests check clamping at zero and how rows reorder
 * by their new times. They also check that the cursor keeps its position rather than its record,
 * that positions count only the filtered view, and that a failed run leaves nothing staged for the
 * next one.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtTimeFromResizeExecuter.h"
#include "operations/SrtTimeMoveExecuter.h"
#include "operations/SrtTimeToResizeExecuter.h"

#include <QtTest>
#include <memory>

namespace {

enum TMoveKind { mkShift, mkResizeFrom, mkResizeTo };

// Creates the executer for kind, and the caller owns it through the unique_ptr.
std::unique_ptr<TSrtTimeMoveExecuterBase> MakeExecuter(TMoveKind kind, TSrtSubTitleDataTable *table)
{
    switch (kind) {
    case mkShift: return std::make_unique<TSrtTimeMoveExecuter>(table);
    case mkResizeFrom: return std::make_unique<TSrtTimeFromResizeExecuter>(table);
    case mkResizeTo: return std::make_unique<TSrtTimeToResizeExecuter>(table);
    }
    return nullptr;
}

void Move(TSrtSubTitleDataTable &table, TMoveKind kind, TSrtTimeMoveDirection direction, const QString &offset,
          const TRecNoList &recNos)
{
    const TSrtTimeManager offsetTime = SrtTime(offset);
    auto executer = MakeExecuter(kind, &table);
    executer->SetDirection(direction);
    executer->SetOffsetTime(offsetTime);
    executer->SetRecNos(recNos);
    executer->MoveTime();
}

} // namespace

Q_DECLARE_METATYPE(TMoveKind)
Q_DECLARE_METATYPE(TSrtTimeMoveDirection)

class TestTimeMove : public QObject {
    Q_OBJECT

private slots:
    void movesOneRecord_data();
    void movesOneRecord();
    void resizeEndsReordersOnlyAmongEqualStarts();
    void shiftPastNeighbourKeepsCursorNumber();
    void movesOnlyListedRecords();
    void recordNumbersCountTheFilteredView();
    void emptyListChangesNothing();
    void failureInTheWalkLeavesTableUsable();
};

void TestTimeMove::movesOneRecord_data()
{
    QTest::addColumn<TMoveKind>("kind");
    QTest::addColumn<TSrtTimeMoveDirection>("direction");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");

    // Both times move by 1.5 s: 1 → 2.5 and 2 → 3.5.
    QTest::newRow("shift forward") << mkShift << tmdForward << "00:00:01,500" << "00:00:01,000" << "00:00:02,000"
                                   << "00:00:02,500-00:00:03,500";
    // 59:30 plus one minute carries over into the hour.
    QTest::newRow("carry into hours") << mkShift << tmdForward << "00:01:00,000" << "00:59:30,000" << "00:59:32,000"
                                      << "01:00:30,000-01:00:32,000";
    // Only the start would go below zero and is clamped there; the end moves the full 2 s, from 3
    // to 1.
    QTest::newRow("start clamps at zero") << mkShift << tmdBackward << "00:00:02,000" << "00:00:01,000"
                                          << "00:00:03,000" << "00:00:00,000-00:00:01,000";
    QTest::newRow("both clamp at zero") << mkShift << tmdBackward << "00:00:05,000" << "00:00:01,000"
                                        << "00:00:03,000" << "00:00:00,000-00:00:00,000";
    // Moving only the start may put it after the end: 1 + 5 = 6 s against an end at 3 s.
    QTest::newRow("start past end") << mkResizeFrom << tmdForward << "00:00:05,000" << "00:00:01,000"
                                    << "00:00:03,000" << "00:00:06,000-00:00:03,000";
    // Moving only the end backwards gives 3 - 0.5 = 2.5 s, with the start untouched.
    QTest::newRow("end backward") << mkResizeTo << tmdBackward << "00:00:00,500" << "00:00:01,000"
                                  << "00:00:03,000" << "00:00:01,000-00:00:02,500";
    QTest::newRow("zero offset") << mkShift << tmdForward << "00:00:00,000" << "00:00:01,000" << "00:00:03,000"
                                 << "00:00:01,000-00:00:03,000";
    // The start is written loosely yet still read as 1.5 s, so a 1 s shift gives 2.5 s.
    QTest::newRow("tolerant read") << mkShift << tmdForward << "00:00:01,000" << "0:0:1.5" << "00:00:03,000"
                                   << "00:00:02,500-00:00:04,000";
}

void TestTimeMove::movesOneRecord()
{
    QFETCH(TMoveKind, kind);
    QFETCH(TSrtTimeMoveDirection, direction);
    QFETCH(QString, offset);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);

    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, from, to, "a"}, {2, "00:10:00,000", "00:10:01,000", "z"}});
    // SrtRecNoOf finds the position of "a", and the far record "z" must come out unchanged.
    Move(table, kind, direction, offset, {SrtRecNoOf(table, "a")});
    QCOMPARE(SrtTimesOf(table, "a"), expected);
    QCOMPARE(SrtTimesOf(table, "z"), QStringLiteral("00:10:00,000-00:10:01,000"));
    QVERIFY(NothingStaged(table));
    VerifyBalanced(table);
}

void TestTimeMove::resizeEndsReordersOnlyAmongEqualStarts()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:01,000", "00:00:02,200", "b"},
                    {3, "00:00:03,000", "00:00:04,000", "c"}});
    // The end of "a" goes from 2 to 2.5 s. "a" shares its start with "b", so it now sorts after
    // "b", whose end is 2.2 s, while "c" keeps its place.
    Move(table, mkResizeTo, tmdForward, "00:00:00,500", {1});
    QCOMPARE(SrtTexts(table), QStringList({"b", "a", "c"}));
    QCOMPARE(SrtTimes(table), QStringList({"00:00:01,000-00:00:02,200", "00:00:01,000-00:00:02,500",
                                           "00:00:03,000-00:00:04,000"}));
}

void TestTimeMove::shiftPastNeighbourKeepsCursorNumber()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "first"}, {2, "00:00:05,000", "00:00:06,000", "second"}});
    table.SetRecNo(1);
    // Shifting "first" by 10 s puts it after "second".
    Move(table, mkShift, tmdForward, "00:00:10,000", {1});
    QCOMPARE(SrtTexts(table), QStringList({"second", "first"}));
    // The cursor keeps position 1, so it now shows the other record.
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(table.CurrentContent(), QStringLiteral("second"));
}

void TestTimeMove::movesOnlyListedRecords()
{
    // Staging keeps the numbers meaning the same records while the walk goes on: shifting
    // records 1 and 2 past record 3 must not shift record 3 instead.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", "b"},
                    {3, "00:00:05,000", "00:00:06,000", "c"}});
    Move(table, mkShift, tmdForward, "00:00:10,000", {1, 2});
    // Records 1 and 2 now lie at 11 and 13 s, after record 3, and they keep their numbers.
    QCOMPARE(SrtRecords(table), QStringList({"3|00:00:05,000|00:00:06,000|c", "1|00:00:11,000|00:00:12,000|a",
                                             "2|00:00:13,000|00:00:14,000|b"}));
}

void TestTimeMove::recordNumbersCountTheFilteredView()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "x"}, {2, "00:00:03,000", "00:00:04,000", "hidden"},
                    {3, "00:00:05,000", "00:00:06,000", "x"}});
    // With the filter on, only the two "x" records are visible.
    table.SetFilter(QStringLiteral("content = 'x'"));
    table.SetFiltered(true);
    Move(table, mkShift, tmdForward, "00:00:01,000", {2});   // the second visible record
    // The run leaves the filter on.
    QVERIFY(table.Filtered());
    table.SetFiltered(false);
    // Only the third record, the second one visible, moved, from 5 to 6 s.
    QCOMPARE(SrtTimes(table), QStringList({"00:00:01,000-00:00:02,000", "00:00:03,000-00:00:04,000",
                                           "00:00:06,000-00:00:07,000"}));
}

void TestTimeMove::emptyListChangesNothing()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", "b"}});
    table.SetRecNo(2);
    const QStringList before = SrtRecords(table);
    // An empty list changes no row and leaves the cursor where it was.
    Move(table, mkShift, tmdForward, "00:00:01,000", {});
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 2);
    VerifyBalanced(table);
}

void TestTimeMove::failureInTheWalkLeavesTableUsable()
{
    // Record number 9 does not exist: the walk fails after staging records 1 and 2.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", "b"}});
    table.SetRecNo(2);
    const QStringList before = SrtRecords(table);
    // The exception reaches the caller, yet the rows, the staged values and the cursor stay as
    // they were.
    QVERIFY_THROWS_EXCEPTION(EDataTableError, Move(table, mkShift, tmdForward, "00:00:01,000", TRecNoList{1, 2, 9}));
    QCOMPARE(SrtRecords(table), before);
    QVERIFY(NothingStaged(table));
    QCOMPARE(table.RecNo(), 2);
    VerifyBalanced(table);

    // Staged values of the failed run must not reach the next one.
    Move(table, mkShift, tmdForward, "00:00:01,000", {2});
    // Only record 2 moves, by 1 s from 3 to 4 s, and record 1 keeps its old times.
    QCOMPARE(SrtTimes(table), QStringList({"00:00:01,000-00:00:02,000", "00:00:04,000-00:00:05,000"}));
}

// Runs the slots above as a test without a GUI.
CUEMILL_TEST_GUILESS_MAIN(TestTimeMove)
#include "tst_timemove.moc"
