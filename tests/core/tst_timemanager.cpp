/*
 * Unit tests for the subtitle time values: a base kind and the SRT and SSA kinds that derive from
 * it. Each test builds a value with the Srt helper, SetTotalMilliSeconds or a setter, changes it,
 * and compares the text from ToString. That text shows hours, minutes, seconds and milliseconds
 * together. The rows pin down the shared rules: carry and borrow between fields, clamping at zero,
 * saturation at the largest hour, three text layouts, tolerant Parse, strict ParseFormatted, and
 * Assign between kinds.
 */
#include "TestMain.h"
#include "core/Errors.h"
#include "core/SrtTimeManager.h"
#include "core/SsaTimeManager.h"

#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Extreme qint32 inputs. Several rows use them to show that sums past 32 bits stay exact and that
// the most negative value clamps instead of wrapping.
constexpr qint32 MaxInt = std::numeric_limits<qint32>::max();
constexpr qint32 MinInt = std::numeric_limits<qint32>::min();

// Fixtures are written as SRT text; Parse reads well-formed text exactly.
TSrtTimeManager Srt(const QString &text)
{
    TSrtTimeManager time;
    time.Parse(text);
    return time;
}

} // namespace

// QtTest runs each private slot by name. A slot with a matching _data slot runs once for every row
// that slot adds.
class TestTimeManager : public QObject {
    Q_OBJECT

private slots:
    void settersCarryBorrowAndClampAtZero_data();
    void settersCarryBorrowAndClampAtZero();
    void arithmeticCarriesAndClampsAtZero_data();
    void arithmeticCarriesAndClampsAtZero();
    void totalMilliSeconds_data();
    void totalMilliSeconds();
    void timesBeyondTotalRangeStayExact();
    void carryPastLargestHourSaturates();
    void toStringForms_data();
    void toStringForms();
    void srtParseIsTolerant_data();
    void srtParseIsTolerant();
    void ssaParseReadsHundredths_data();
    void ssaParseReadsHundredths();
    void parseFormattedReadsStoredLayout_data();
    void parseFormattedReadsStoredLayout();
    void parseFormattedRejectsOtherTextAndKeepsValue_data();
    void parseFormattedRejectsOtherTextAndKeepsValue();
    void kindsShareValueThroughBase();
};

void TestTimeManager::settersCarryBorrowAndClampAtZero_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ms carries") << "00:00:00,000" << "ms" << 1000 << "00:00:01,000";
    // The setter borrows across every field: 1 h with milliseconds set to -1 leaves 3,599,999 ms,
    // which is 00:59:59,999.
    QTest::newRow("ms borrows through hour") << "01:00:00,000" << "ms" << -1 << "00:59:59,999";
    QTest::newRow("ms borrows past zero") << "00:00:01,500" << "ms" << -1001 << "00:00:00,000";
    // 2147483647 ms is 2147483 s and 647 ms, and 2147483 s is 596 h (2145600 s) plus 1883 s, which
    // is 31 min 23 s.
    QTest::newRow("ms 32-bit max") << "00:00:00,000" << "ms" << MaxInt << "596:31:23,647";
    // A setter replaces its field and carries the overflow up: 125 s is 2 min 5 s, and added to
    // the kept 1 min that gives 00:03:05.
    QTest::newRow("second carries") << "00:01:10,000" << "second" << 125 << "00:03:05,000";
    QTest::newRow("second 32-bit min") << "05:00:00,000" << "second" << MinInt << "00:00:00,000";
    QTest::newRow("minute borrows") << "02:30:00,000" << "minute" << -1 << "01:59:00,000";
    QTest::newRow("minute borrows exact hour") << "01:30:00,000" << "minute" << -60
                                               << "00:00:00,000";
    // 1 h minus 61 min leaves -1 min. The 15.5 s still held do not cover it, so the whole value
    // clamps to zero, seconds and milliseconds included.
    QTest::newRow("minute borrows past zero") << "01:30:15,500" << "minute" << -61
                                              << "00:00:00,000";
    // 2147483647 minutes is 35791394 h (2147483640 min) plus 7 min. The hour field takes values
    // this large.
    QTest::newRow("minute 32-bit max") << "00:00:00,000" << "minute" << MaxInt
                                       << "35791394:07:00,000";
    QTest::newRow("negative hour clears all") << "05:06:07,008" << "hour" << -1
                                              << "00:00:00,000";
    QTest::newRow("hour has no upper limit") << "00:01:02,003" << "hour" << 123
                                             << "123:01:02,003";
}

void TestTimeManager::settersCarryBorrowAndClampAtZero()
{
    QFETCH(QString, start);
    QFETCH(QString, field);
    QFETCH(qint32, value);
    QFETCH(QString, expected);

    TSrtTimeManager time = Srt(start);
    if (field == u"hour")
        time.SetHour(value);
    else if (field == u"minute")
        time.SetMinute(value);
    else if (field == u"second")
        time.SetSecond(value);
    else
        time.SetMilliSecond(value);

    QCOMPARE(time.ToString(), expected);
    // Whatever value was passed, every field stays normalised afterwards.
    QVERIFY(time.Hour() >= 0);
    QVERIFY(time.Minute() >= 0 && time.Minute() < 60);
    QVERIFY(time.Second() >= 0 && time.Second() < 60);
    QVERIFY(time.MilliSecond() >= 0 && time.MilliSecond() < 1000);
}

void TestTimeManager::arithmeticCarriesAndClampsAtZero_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint32>("amount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("reduce past zero") << "00:00:01,000" << "ReduceTime" << 2000 << "00:00:00,000";
    QTest::newRow("reduce borrows from hour") << "01:00:00,500" << "ReduceTime" << 3600000
                                              << "00:00:00,500";
    QTest::newRow("add time carries") << "00:00:00,900" << "AddTime" << 1100 << "00:00:02,000";
    QTest::newRow("add time across hours") << "01:59:59,999" << "AddTime" << 3723004
                                           << "03:02:03,003";
    QTest::newRow("1 ms rolls the hour") << "00:59:59,999" << "AddMilliSeconds" << 1
                                         << "01:00:00,000";
    // 999 ms plus 2147483647 ms is 2147484646 ms, past the qint32 range, yet the result is exact:
    // 596:31:24,646.
    QTest::newRow("ms sum beyond 32 bits") << "00:00:00,999" << "AddMilliSeconds" << MaxInt
                                           << "596:31:24,646";
    // The start is exactly 2147483647 ms. Adding -2147483648 gives -1, which clamps to zero.
    QTest::newRow("ms 32-bit min to zero") << "596:31:23,647" << "AddMilliSeconds" << MinInt
                                           << "00:00:00,000";
    QTest::newRow("-1 minute") << "01:00:00,000" << "AddMinutes" << -1 << "00:59:00,000";
    QTest::newRow("-61 minutes") << "01:00:00,000" << "AddMinutes" << -61 << "00:00:00,000";
    QTest::newRow("seconds carry") << "00:00:59,000" << "AddSeconds" << 61 << "00:02:00,000";
    QTest::newRow("seconds past zero") << "00:00:30,250" << "AddSeconds" << -31 << "00:00:00,000";
    QTest::newRow("hours past zero clear all") << "02:10:20,300" << "AddHours" << -3
                                               << "00:00:00,000";
    QTest::newRow("hours keep the rest") << "02:10:20,300" << "AddHours" << 98 << "100:10:20,300";
}

void TestTimeManager::arithmeticCarriesAndClampsAtZero()
{
    QFETCH(QString, start);
    QFETCH(QString, operation);
    QFETCH(qint32, amount);
    QFETCH(QString, expected);

    TSrtTimeManager time = Srt(start);
    TSrtTimeManager other;
    // This is built for every row, but only AddTime and ReduceTime read it. The other operations
    // take the amount directly.
    other.SetTotalMilliSeconds(amount);
    if (operation == u"AddTime")
        time.AddTime(other);
    else if (operation == u"ReduceTime")
        time.ReduceTime(other);
    else if (operation == u"AddHours")
        time.AddHours(amount);
    else if (operation == u"AddMinutes")
        time.AddMinutes(amount);
    else if (operation == u"AddSeconds")
        time.AddSeconds(amount);
    else
        time.AddMilliSeconds(amount);

    QCOMPARE(time.ToString(), expected);
}

void TestTimeManager::totalMilliSeconds_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<qint32>("readBack");

    QTest::newRow("1h 2min 3s 4ms") << 3723004 << "01:02:03,004" << 3723004;
    QTest::newRow("zero") << 0 << "00:00:00,000" << 0;
    // A negative total clamps to zero rather than being kept.
    QTest::newRow("-1 clamps") << -1 << "00:00:00,000" << 0;
    QTest::newRow("32-bit min clamps") << MinInt << "00:00:00,000" << 0;
    QTest::newRow("32-bit max") << MaxInt << "596:31:23,647" << MaxInt;
}

void TestTimeManager::totalMilliSeconds()
{
    QFETCH(qint32, value);
    QFETCH(QString, expected);
    QFETCH(qint32, readBack);

    // Starting from a non-zero value shows the old one is discarded, not added to.
    TSrtTimeManager time = Srt("05:05:05,005");
    time.SetTotalMilliSeconds(value);
    QCOMPARE(time.ToString(), expected);
    // The read-back column differs from the input only where the input clamped.
    QCOMPARE(time.TotalMilliSeconds(), readBack);
}

void TestTimeManager::timesBeyondTotalRangeStayExact()
{
    TSrtTimeManager thousandHours = Srt("1000:00:00,001");
    // 1000 h is 3,600,000,000 ms, beyond qint32, so TotalMilliSeconds saturates at the largest
    // qint32 value.
    QCOMPARE(thousandHours.TotalMilliSeconds(), MaxInt);

    TSrtTimeManager time = Srt("00:00:00,999");
    // The exact sum shows that AddTime and ReduceTime work on the fields and not on the saturated
    // total.
    time.AddTime(thousandHours);
    QCOMPARE(time.ToString(), QStringLiteral("1000:00:01,000"));
    time.ReduceTime(thousandHours);
    QCOMPARE(time.ToString(), QStringLiteral("00:00:00,999"));
}

void TestTimeManager::carryPastLargestHourSaturates()
{
    TSrtTimeManager time;
    time.SetHour(MaxInt);
    // The carry would push the hour past the largest qint32. Instead the value saturates at the
    // top of every field.
    time.AddMinutes(60);
    QCOMPARE(time.ToString(), QStringLiteral("2147483647:59:59,999"));

    time.AddHours(MaxInt);
    QCOMPARE(time.Hour(), MaxInt);

    TSsaTimeManager ssa;
    ssa.Assign(time);
    // The SSA text truncates 999 ms to .99 and does not pad the hour. The base text uses a colon
    // before the milliseconds.
    QCOMPARE(ssa.ToString(), QStringLiteral("2147483647:59:59.99"));
    QCOMPARE(time.TTimeManager::ToString(), QStringLiteral("2147483647:59:59:999"));

    time.AddMilliSeconds(1);
    QCOMPARE(time.Hour(), MaxInt);
    time.AddMilliSeconds(MinInt);
    // The largest value minus 2147483648 ms, which is 596 h 31 min 23 s 648 ms, borrows field by
    // field: hours 2147483647 − 596, minutes 59 − 31, seconds 59 − 23, milliseconds 999 − 648.
    QCOMPARE(time.ToString(), QStringLiteral("2147483051:28:36,351"));
}

void TestTimeManager::toStringForms_data()
{
    QTest::addColumn<qint32>("total");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("srt");
    QTest::addColumn<QString>("ssa");

    QTest::newRow("zero") << 0 << "00:00:00:000" << "00:00:00,000" << "0:00:00.00";
    // SSA keeps only hundredths and truncates rather than rounds: 004 becomes .00, 505 becomes .50
    // and 999 becomes .99.
    QTest::newRow("4 ms cut to .00") << 3723004 << "01:02:03:004" << "01:02:03,004"
                                     << "1:02:03.00";
    QTest::newRow("999 ms cut to .99") << 3723999 << "01:02:03:999" << "01:02:03,999"
                                       << "1:02:03.99";
    QTest::newRow("505 ms cut to .50") << 1505 << "00:00:01:505" << "00:00:01,505"
                                       << "0:00:01.50";
    QTest::newRow("two-digit hour") << 39599990 << "10:59:59:990" << "10:59:59,990"
                                    << "10:59:59.99";
    QTest::newRow("three-digit hour") << 360000010 << "100:00:00:010" << "100:00:00,010"
                                      << "100:00:00.01";
}

void TestTimeManager::toStringForms()
{
    QFETCH(qint32, total);
    QFETCH(QString, base);
    QFETCH(QString, srt);
    QFETCH(QString, ssa);

    // The same total is formatted by all three kinds, so each row compares only the layouts.
    TTimeManager baseTime;
    TSrtTimeManager srtTime;
    TSsaTimeManager ssaTime;
    baseTime.SetTotalMilliSeconds(total);
    srtTime.SetTotalMilliSeconds(total);
    ssaTime.SetTotalMilliSeconds(total);

    QCOMPARE(baseTime.ToString(), base);
    QCOMPARE(srtTime.ToString(), srt);
    QCOMPARE(ssaTime.ToString(), ssa);
}

void TestTimeManager::srtParseIsTolerant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stored layout") << "01:02:03,004" << "01:02:03,004";
    // The fraction digits are read as a decimal fraction, so "4" means 400 ms. Each other field
    // may have one digit.
    QTest::newRow("short parts") << "1:2:3,4" << "01:02:03,400";
    QTest::newRow("dot fraction") << "00:00:05.5" << "00:00:05,500";
    QTest::newRow("two fraction digits") << "1:2:3,05" << "01:02:03,050";
    QTest::newRow("fraction cut to three") << "1:2:3,1234" << "01:02:03,123";
    QTest::newRow("empty fraction") << "00:00:01," << "00:00:01,000";
    QTest::newRow("seconds only") << "12,500" << "00:00:12,500";
    // 75 minutes carries into the hour as 1 h 15 min.
    QTest::newRow("minutes carry") << "00:75:00,000" << "01:15:00,000";
    // With no comma or dot, the third field is read as the fraction: "03" becomes 30 ms, and the
    // seconds end up 0.
    QTest::newRow("no fraction separator") << "01:02:03" << "01:02:00,030";
    // The comma is taken as the separator, so "01.5" is the seconds text. It does not read as a
    // number and counts as 0, while "7" gives 700 ms.
    QTest::newRow("comma before dot") << "00:00:01.5,7" << "00:00:00,700";
    QTest::newRow("three-digit hour") << "100:00:00,000" << "100:00:00,000";
    QTest::newRow("empty") << "" << "00:00:00,000";
    QTest::newRow("letters") << "abc" << "00:00:00,000";
    QTest::newRow("letter in fraction") << "1:2:3,4a" << "01:02:03,000";
    // A field with a blank in it reads as zero. Only that field is lost; the rest still parses.
    QTest::newRow("leading blank") << " 1:02:03,000" << "00:02:03,000";
    QTest::newRow("trailing blank") << "01 :02:03,000" << "00:02:03,000";
    QTest::newRow("plus sign") << "+1:02:03,000" << "01:02:03,000";
    // A negative hour reads as zero while the minutes are kept, unlike a negative minute, which
    // borrows from the hour.
    QTest::newRow("negative hour") << "-1:30:00,000" << "00:30:00,000";
    QTest::newRow("negative minute borrows") << "01:-30:00,000" << "00:30:00,000";
    QTest::newRow("negative second past zero") << "00:00:-5,000" << "00:00:00,000";
    // "-5" is scaled like a positive fraction to -50 ms and borrows from the 1 s, leaving 950 ms.
    QTest::newRow("negative fraction") << "00:00:01,-5" << "00:00:00,950";
    // 2147483647 s is 596523 h (2147482800 s) plus 847 s, which is 14 min 7 s.
    QTest::newRow("32-bit max seconds") << "0:0:2147483647," << "596523:14:07,000";
    QTest::newRow("32-bit min seconds") << "9:0:-2147483648," << "00:00:00,000";
    // A seconds field too large for qint32 counts as 0; the fraction still reads as 500 ms.
    QTest::newRow("too large for 32 bits") << "0:0:2147483648,5" << "00:00:00,500";
    QTest::newRow("huge hour") << "99999999999:01:00,000" << "00:01:00,000";
}

void TestTimeManager::srtParseIsTolerant()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // A non-zero start catches a parse that leaves a part it did not read.
    TSrtTimeManager time = Srt("07:07:07,007");
    time.Parse(text);
    QCOMPARE(time.ToString(), expected);
}

void TestTimeManager::ssaParseReadsHundredths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("milliSeconds");

    QTest::newRow("two digits") << "0:00:01.50" << 1500;
    QTest::newRow("one digit") << "0:00:01.5" << 1500;
    QTest::newRow("leading zero") << "0:00:01.05" << 1050;
    QTest::newRow("third digit ignored") << "0:00:01.509" << 1500;
    // Without a dot, the seconds 1 and 50 are not read as 1.5 s; the row expects just 10 ms in
    // all.
    QTest::newRow("comma not a separator") << "0:00:01,50" << 10;
    QTest::newRow("hours and minutes") << "1:02:03.99" << 3723990;
    QTest::newRow("seconds carry") << "0:00:75.00" << 75000;
    QTest::newRow("empty") << "" << 0;
}

void TestTimeManager::ssaParseReadsHundredths()
{
    QFETCH(QString, text);
    QFETCH(qint32, milliSeconds);

    TSsaTimeManager time;
    // 25207007 ms is 07:00:07,007. A non-zero start shows that Parse replaces every part.
    time.SetTotalMilliSeconds(25207007);
    time.Parse(text);
    QCOMPARE(time.TotalMilliSeconds(), milliSeconds);
}

void TestTimeManager::parseFormattedReadsStoredLayout_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << "00:00:00,000";
    QTest::newRow("1h 2min 3s 4ms") << "01:02:03,004";
    // Hours take exactly two digits here, so this is the largest value ParseFormatted accepts.
    QTest::newRow("largest") << "99:59:59,999";
}

void TestTimeManager::parseFormattedReadsStoredLayout()
{
    QFETCH(QString, text);

    TSrtTimeManager time = Srt("07:07:07,007");
    time.ParseFormatted(text);
    QCOMPARE(time.ToString(), text);
}

void TestTimeManager::parseFormattedRejectsOtherTextAndKeepsValue_data()
{
    QTest::addColumn<QString>("text");

    // Any layout other than two-digit hour, minute and second, a comma and three digits raises
    // EConvertError.
    QTest::newRow("three-digit hour") << "100:00:00,000";
    QTest::newRow("empty") << "";
    QTest::newRow("no fraction") << "01:02:03";
    QTest::newRow("short fraction") << "01:02:03,00";
    QTest::newRow("letter in hour") << "0a:02:03,004";
    QTest::newRow("letter in minute") << "01:0b:03,004";
    QTest::newRow("letter in second") << "01:02:0c,004";
    QTest::newRow("letter in fraction") << "01:02:03,0x4";
}

void TestTimeManager::parseFormattedRejectsOtherTextAndKeepsValue()
{
    QFETCH(QString, text);

    TSrtTimeManager time = Srt("07:07:07,007");
    try {
        time.ParseFormatted(text);
        QFAIL("no EConvertError");
    } catch (const EConvertError &error) {
        // The message must quote the rejected text. On failure the message itself is printed.
        QVERIFY2(error.Message().contains(text), qPrintable(error.Message()));
    }
    // A failed ParseFormatted leaves the earlier value untouched.
    QCOMPARE(time.ToString(), QStringLiteral("07:07:07,007"));
}

void TestTimeManager::kindsShareValueThroughBase()
{
    // Parse and ToString called through base pointers give the SRT and SSA behaviour, so these
    // calls reach the derived kinds.
    std::unique_ptr<TTimeManager> srt = std::make_unique<TSrtTimeManager>();
    std::unique_ptr<TTimeManager> ssa = std::make_unique<TSsaTimeManager>();
    TTimeManager base;

    srt->Parse(u"01:02:03,456");
    QCOMPARE(srt->ToString(), QStringLiteral("01:02:03,456"));

    // The base and the SSA kind have no strict reading: the value stays.
    ssa->Assign(*srt);
    ssa->ParseFormatted(u"09:09:09,999");
    // Assign copies full millisecond precision: the SSA text shows .45, while MilliSecond still
    // reads 456.
    QCOMPARE(ssa->ToString(), QStringLiteral("1:02:03.45"));
    QCOMPARE(ssa->MilliSecond(), 456);
    base.Parse(u"09:09:09,999");
    base.ParseFormatted(u"09:09:09,999");
    // The base kind's Parse leaves its value as well, so it stays zero.
    QCOMPARE(base.ToString(), QStringLiteral("00:00:00:000"));

    // SRT Parse accepts the SSA text with its dot and one-digit hour. The round trip loses the 6
    // ms that SSA text drops.
    srt->Parse(ssa->ToString());
    QCOMPARE(srt->ToString(), QStringLiteral("01:02:03,450"));
}

CUEMILL_TEST_APPLESS_MAIN(TestTimeManager)
#include "tst_timemanager.moc"
