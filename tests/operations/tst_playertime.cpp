/*
 * Tests three time executers, each built directly on a table the test owns. TSrtTimeExecuter turns
 * seconds into SRT time strings and back. TSrtTimeLocateExecuter finds the record a time falls in,
 * or the texts shown at a time. TSrtMoveToPlayerTimeExecuter shifts listed records by the gap
 * between the current record's start and the player's position. ThreeRecords leaves gaps (1–2, 5–6
 * and 9–10 s) so that times between records can be tested.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "operations/SrtMoveToPlayerTimeExecuter.h"
#include "operations/SrtTimeExecuter.h"
#include "operations/SrtTimeLocateExecuter.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QList<TSrtRow> ThreeRecords{{1, "00:00:01,000", "00:00:02,000", "one"},
                                  {2, "00:00:05,000", "00:00:06,000", "two"},
                                  {3, "00:00:09,000", "00:00:10,000", "three"}};

// Sets the player position and the record numbers, then applies the shift in one call.
void MoveToPlayer(TSrtSubTitleDataTable &table, double playerSeconds, const TRecNoList &recNos)
{
    TSrtMoveToPlayerTimeExecuter executer(&table);
    executer.SetCurrentPlayerSeconds(playerSeconds);
    executer.SetRecNos(recNos);
    executer.MoveToPlayerTime();
}

} // namespace

class TestPlayerTime : public QObject {
    Q_OBJECT

private slots:
    void timeStrings_data();
    void timeStrings();
    void currentTimesInSeconds();
    void playerSecondsCutToMilliseconds();

    void locateTime_data();
    void locateTime();
    void locateSameStartTakesLaterEnd();
    void locateOnEmptyTableDoesNothing();
    void locateCountsHiddenRecordsAndFollowsChanges();
    void locateDoesNotMoveCurrentRecord();
    void locateShownTime_data();
    void locateShownTime();

    void displayingSubtitle_data();
    void displayingSubtitle();
    void displayingSubtitleClearsFilterAndFollowsChanges();

    void moveToPlayerTimeShiftsListed();
    void moveToPlayerTimeClampsAtZero();
    void moveToPlayerTimeUnlistedReference();
    void moveToPlayerTimeStrictReadFailsCleanly();
};

void TestPlayerTime::timeStrings_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // 61.5 s carries into the minute field as 1 min 1 s and 500 ms.
    QTest::newRow("minute carry") << 61.5 << "00:01:01,500";
    // 1.0009 s becomes 1000 ms, not 1001.
    QTest::newRow("cut, not rounded") << 1.0009 << "00:00:01,000";
    // Whole milliseconds as a player reports them: n / 1000.0 times 1000 is just below n.
    QTest::newRow("whole milliseconds") << 1001 / 1000.0 << "00:00:01,001";
    QTest::newRow("whole milliseconds, minutes") << 1024003 / 1000.0 << "00:17:04,003";
    // A negative value and NaN both give the zero time.
    QTest::newRow("negative") << -2.0 << "00:00:00,000";
    QTest::newRow("NaN") << qQNaN() << "00:00:00,000";
}

void TestPlayerTime::timeStrings()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    TSrtSubTitleDataTable table;
    TSrtTimeExecuter executer(&table);
    QCOMPARE(executer.GetTimeString(seconds), text);
    // The reverse conversion keeps the milliseconds as a fraction of a second.
    QCOMPARE(executer.GetTimeSeconds(QStringLiteral("00:01:01,500")), 61.5);
}

void TestPlayerTime::currentTimesInSeconds()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, ThreeRecords);
    table.SetRecNo(2);
    TSrtTimeExecuter executer(&table);
    QCOMPARE(executer.GetCurrentTimeFromSeconds(), 5.0);
    QCOMPARE(executer.GetCurrentTimeToSeconds(), 6.0);
}

void TestPlayerTime::playerSecondsCutToMilliseconds()
{
    TSrtSubTitleDataTable table;
    TSrtMoveToPlayerTimeExecuter executer(&table);
    executer.SetCurrentPlayerSeconds(12.3456);
    // 12.3456 s is cut to 12345 ms, not rounded to 12346, and reads back as 12.345 s.
    QCOMPARE(executer.CurrentPlayerMilliSeconds(), 12345);
    QCOMPARE(executer.CurrentPlayerSeconds(), 12.345);
    // 1003/1000.0 is just below 1.003 as a double, but must still give 1003 ms.
    executer.SetCurrentPlayerSeconds(1003 / 1000.0);
    QCOMPARE(executer.CurrentPlayerMilliSeconds(), 1003);
}

void TestPlayerTime::locateTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("recNo");
    // The rule these rows fix: a time inside a record's span, end included, picks that record. A
    // time in a gap picks the next record, a time before the first picks the first, and a time
    // after the last picks the last.
    QTest::newRow("before the first") << 0.5 << 1;
    QTest::newRow("inside the first") << 1.5 << 1;
    QTest::newRow("end is inclusive") << 2.0 << 1;
    QTest::newRow("gap goes to the next") << 3.0 << 2;
    QTest::newRow("start of the second") << 5.0 << 2;
    QTest::newRow("gap before the last") << 7.0 << 3;
    QTest::newRow("after the last") << 20.0 << 3;
}

void TestPlayerTime::locateTime()
{
    QFETCH(double, seconds);
    QFETCH(int, recNo);
    TSrtSubTitleDataTable table;
    FillSrt(table, ThreeRecords);
    // Starting from the last record shows that the locate moves the cursor even for the earlier
    // rows.
    table.Last();
    TSrtTimeLocateExecuter(&table).LocateTime(seconds);
    QCOMPARE(table.RecNo(), recNo);
}

void TestPlayerTime::locateSameStartTakesLaterEnd()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:05,000", "00:00:06,000", "a"}, {2, "00:00:05,000", "00:00:07,000", "b"}});
    // 6.5 s lies past the end of a (6 s) but inside b's 5–7 s.
    TSrtTimeLocateExecuter(&table).LocateTime(6.5);
    QCOMPARE(table.CurrentContent(), QStringLiteral("b"));
}

void TestPlayerTime::locateOnEmptyTableDoesNothing()
{
    TSrtSubTitleDataTable table;
    // On an empty table, no current-record change may be signalled.
    QSignalSpy spy(&table, &TDataTable::CurrentChanged);
    TSrtTimeLocateExecuter(&table).LocateTime(3.0);
    QCOMPARE(table.RecordCount(), 0);
    QCOMPARE(spy.count(), 0);
}

void TestPlayerTime::locateCountsHiddenRecordsAndFollowsChanges()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, ThreeRecords);
    TSrtTimeLocateExecuter executer(&table);
    executer.LocateTime(5.5);
    QCOMPARE(table.RecNo(), 2);

    // A record inserted before the others shifts every later number.
    AddSrtRecord(table, 4, "00:00:00,000", "00:00:00,500", "zero");
    // The same executer finds the record's new number, so it rereads the table rather than keeping
    // an old position.
    executer.LocateTime(5.5);
    QCOMPARE(table.CurrentContent(), QStringLiteral("two"));
    QCOMPARE(table.RecNo(), 3);

    // Rebound to another table, it reads that one.
    TSrtSubTitleDataTable other;
    FillSrt(other, {{1, "00:00:05,000", "00:00:06,000", "x"}, {2, "00:00:08,000", "00:00:09,000", "y"}});
    // 7.0 s lies in the gap between x and y, so the next record, y, is picked.
    executer.SetSrtSubTitle(&other);
    executer.LocateTime(7.0);
    QCOMPARE(other.CurrentContent(), QStringLiteral("y"));
}

void TestPlayerTime::locateDoesNotMoveCurrentRecord()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, ThreeRecords);
    table.SetRecNo(2);
    // The cursor is already on "two" (5–6 s), so locating 5.5 s must not signal a change.
    QSignalSpy spy(&table, &TDataTable::CurrentChanged);
    TSrtTimeLocateExecuter(&table).LocateTime(5.5);
    QCOMPARE(spy.count(), 0);
}

void TestPlayerTime::locateShownTime_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("recNo");
    // "two" is filtered out: the gap after "one" runs on to "three".
    QTest::newRow("in a shown record") << true << 1.5 << "one" << 1;
    // 5.5 s falls in the hidden "two", which the shown view treats as part of the gap before
    // "three". "three" is record 2 of the two shown.
    QTest::newRow("hidden record's time") << true << 5.5 << "three" << 2;
    QTest::newRow("after the last") << true << 20.0 << "three" << 2;
    // Not sorted by time, the view holds "three" before "one".
    QTest::newRow("unsorted, hidden record's time") << false << 5.5 << "three" << 1;
    QTest::newRow("unsorted, in a shown record") << false << 1.5 << "one" << 2;
}

// Among the records the filtered view shows, by their numbers in that view.
void TestPlayerTime::locateShownTime()
{
    QFETCH(bool, sorted);
    QFETCH(double, seconds);
    QFETCH(QString, content);
    QFETCH(int, recNo);
    TSrtSubTitleDataTable table;
    // Filled in reverse order, so the table order and the time order differ.
    FillSrt(table, {ThreeRecords[2], ThreeRecords[1], ThreeRecords[0]});
    if (!sorted)
        table.DisableIndexFieldNames();
    table.SetFilter(QStringLiteral("content <> 'two'"));
    table.SetFiltered(true);
    TSrtTimeLocateExecuter(&table).LocateShownTime(seconds);
    QCOMPARE(table.CurrentContent(), content);
    QCOMPARE(table.RecNo(), recNo);
}

void TestPlayerTime::displayingSubtitle_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    // Every record whose span holds the time is listed, end included, joined by CRLF. With none,
    // the result is empty.
    QTest::newRow("overlap") << 5.5 << "A\r\nB";
    QTest::newRow("end inclusive") << 6.0 << "A\r\nB";
    QTest::newRow("after the first ends") << 6.5 << "B";
    QTest::newRow("before both") << 4.0 << "";
    QTest::newRow("long one still shown") << 200.0 << "long";
    // Short records sit at 60 + (i mod 60) seconds, so at 100.2 s the five with i mod 60 = 40 (i =
    // 40, 100, 160, 220, 280) join "long", which runs from 7 s to 300 s.
    QTest::newRow("with the short ones") << 100.2 << "long\r\ns\r\ns\r\ns\r\ns\r\ns";
}

void TestPlayerTime::displayingSubtitle()
{
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:05,000", "00:00:06,000", "A"}, {2, "00:00:05,500", "00:00:08,000", "B"},
                    {3, "00:00:07,000", "00:05:00,000", "long"}});
    // Enough short subtitles after them that the lookup has blocks to skip.
    for (int i = 0; i < 300; ++i)
        AddSrtRecord(table, 10 + i, QStringLiteral("00:01:%1,000").arg(i % 60, 2, 10, QLatin1Char('0')),
                     QStringLiteral("00:01:%1,500").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("s"));
    QCOMPARE(TSrtTimeLocateExecuter(&table).GetDisplayingSubtitle(seconds), shown);
}

void TestPlayerTime::displayingSubtitleClearsFilterAndFollowsChanges()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, ThreeRecords);
    table.SetFilter(QStringLiteral("content = 'three'"));
    table.SetFiltered(true);
    TSrtTimeLocateExecuter executer(&table);
    // 1.5 s falls in "one", which the filter hides, yet it is found. The call also clears the
    // filter and turns it off.
    QCOMPARE(executer.GetDisplayingSubtitle(1.5), QStringLiteral("one"));
    QVERIFY(!table.Filtered());
    QVERIFY(table.Filter().isEmpty());
    // With the filter gone, record 1 is "one".
    QCOMPARE(table.RecNo(), 1);
    VerifyBalanced(table);

    table.SetRecNo(1);
    table.Edit();
    table.SetCurrentContent(QStringLiteral("uno"));
    table.Post();
    // The edit shows at once, so the executer reads the table on each call.
    QCOMPARE(executer.GetDisplayingSubtitle(1.5), QStringLiteral("uno"));
}

void TestPlayerTime::moveToPlayerTimeShiftsListed()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:05,000", "00:00:06,000", "b"},
                    {3, "00:00:10,000", "00:00:11,000", "c"}, {4, "00:00:13,000", "00:00:14,000", "d"},
                    {5, "00:00:16,000", "00:00:17,000", "e"}});
    table.SetRecNo(3);
    // The current record c starts at 10 s and the player is at 12.5 s, so listed records 3 to 5
    // each move 2.5 s later. Records 1 and 2 are not listed and stay.
    MoveToPlayer(table, 12.5, {3, 4, 5});
    QCOMPARE(SrtTimes(table), QStringList({"00:00:01,000-00:00:02,000", "00:00:05,000-00:00:06,000",
                                           "00:00:12,500-00:00:13,500", "00:00:15,500-00:00:16,500",
                                           "00:00:18,500-00:00:19,500"}));
    // The cursor stays on the reference record.
    QCOMPARE(table.CurrentContent(), QStringLiteral("c"));
    QVERIFY(NothingStaged(table));
    VerifyBalanced(table);
}

void TestPlayerTime::moveToPlayerTimeClampsAtZero()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:02,000", "00:00:03,000", "early"}, {2, "00:00:05,000", "00:00:06,000", "ref"}});
    table.SetRecNo(2);
    // The offset is 1 − 5 = −4 s. "early" would run from −2 to −1 s, so both of its bounds are
    // clamped to zero, and ref moves to 1–2 s.
    MoveToPlayer(table, 1.0, {1, 2});
    QCOMPARE(SrtTimes(table), QStringList({"00:00:00,000-00:00:00,000", "00:00:01,000-00:00:02,000"}));
    QCOMPARE(table.CurrentContent(), QStringLiteral("ref"));
}

void TestPlayerTime::moveToPlayerTimeUnlistedReference()
{
    // The current record gives the offset but, not listed, stays; the listed one passes it.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:05,000", "00:00:06,000", "ref"}, {2, "00:00:08,000", "00:00:09,000", "moved"}});
    table.SetRecNo(1);
    // The offset is 2 − 5 = −3 s, so "moved" goes from 8–9 s to 5–6 s.
    MoveToPlayer(table, 2.0, {2});
    QCOMPARE(SrtTimes(table), QStringList({"00:00:05,000-00:00:06,000", "00:00:05,000-00:00:06,000"}));
    QCOMPARE(table.CurrentContent(), QStringLiteral("ref"));
}

void TestPlayerTime::moveToPlayerTimeStrictReadFailsCleanly()
{
    // A time of 100 hours has three hour digits, which the strict reading refuses; the
    // records before it were already staged.
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "a"}, {2, "00:00:03,000", "00:00:04,000", "b"},
                    {3, "100:00:00,000", "100:00:01,000", "c"}});
    table.SetRecNo(1);
    const QStringList before = SrtRecords(table);
    // The conversion error must leave the records, the staging and the cursor as they were before
    // the call.
    QVERIFY_THROWS_EXCEPTION(EConvertError, MoveToPlayer(table, 10.0, {1, 2, 3}));
    QCOMPARE(SrtRecords(table), before);
    QVERIFY(NothingStaged(table));
    QCOMPARE(table.RecNo(), 1);
    VerifyBalanced(table);
}

CUEMILL_TEST_GUILESS_MAIN(TestPlayerTime)
#include "tst_playertime.moc"
