/*
 * Tests the subtitle timing checker against its default limits, one step on each side of every
 * bound. CheckSubtitle measures one subtitle's duration, counted characters, reading speed, line
 * count and line lengths. CheckOverlap then compares an already checked result with the next
 * subtitle's result. Severity and Reasons turn the problem flags into a level and into quoted
 * messages grouped by start, end and text. TKeptTimingResult::Of narrows a result to 32-bit times,
 * and TimeMs reads the time text.
 */
#include "TestMain.h"
#include "operations/TimingChecks.h"

#include <QtTest>
#include <limits>

using P = TTimingProblem;

// Registered so a set of problem flags can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TTimingProblems)

namespace {

// A full-width character, counted at the Chinese reading rate and against the 16-per-line
// full-width limit.
const QString Han = QStringLiteral("字");

QString Repeat(const QString &text, int times)
{
    return text.repeated(times);
}

} // namespace

class TestTimingChecks : public QObject {
    Q_OBJECT

private slots:
    void subtitleAroundEachLimit_data();
    void subtitleAroundEachLimit();
    void overlapWithTheNextSubtitle_data();
    void overlapWithTheNextSubtitle();
    void keptResultHoldsTimesUpToItsLimit();
    void reasonsQuoteTheMeasuresAndLimits();
    void limitOfZeroTurnsItsCheckOff();
    void timesReadLikeTheTableWritesThem_data();
    void timesReadLikeTheTableWritesThem();
};

// With the default limits, a duration passes from 700 ms to 7000 ms inclusive. Each row's
// "characters" column is the count the checker reports after tags and line breaks are dropped.
void TestTimingChecks::subtitleAroundEachLimit_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("characters");
    QTest::addColumn<TTimingProblems>("problems");

    const QString second = QStringLiteral("00:00:01,000");
    const QString seconds5 = QStringLiteral("00:00:06,000");
    QTest::newRow("duration at the minimum") << second << "00:00:01,700" << "ok" << 2 << TTimingProblems();
    QTest::newRow("duration 1 ms short") << second << "00:00:01,699" << "ok" << 2 << TTimingProblems(P::TooShort);
    QTest::newRow("duration at the maximum") << second << "00:00:08,000" << "ok" << 2 << TTimingProblems();
    QTest::newRow("duration 1 ms long") << second << "00:00:08,001" << "ok" << 2 << TTimingProblems(P::TooLong);
    QTest::newRow("end at the start") << second << second << "ok" << 2 << TTimingProblems(P::EndNotAfterStart);
    // Empty text reads as 0 characters, so only the order of the times is at fault.
    QTest::newRow("end before the start") << "00:00:02,000" << second << "" << 0
                                          << TTimingProblems(P::EndNotAfterStart);
    // Hours are not limited to two digits.
    QTest::newRow("hours past two digits") << "100:00:00,000" << "100:00:01,000" << "ok" << 2 << TTimingProblems();

    // 15 Chinese or 20 Latin characters a second; a mix needs the sum of both reading times.
    QTest::newRow("Chinese at the speed limit") << second << "00:00:02,000" << Repeat(Han, 15) << 15
                                                << TTimingProblems();
    QTest::newRow("Chinese one over") << second << "00:00:02,000" << Repeat(Han, 16) << 16 << TTimingProblems(P::TooFast);
    QTest::newRow("Latin at the speed limit") << second << "00:00:02,000" << Repeat("a", 20) << 20 << TTimingProblems();
    QTest::newRow("Latin one over") << second << "00:00:02,000" << Repeat("a", 21) << 21 << TTimingProblems(P::TooFast);
    // Six full-width characters take 6/15 = 0.4 s and twelve Latin ones take 12/20 = 0.6 s, so the
    // sum is exactly the one second shown. A thirteenth Latin character adds 0.05 s and is too
    // fast.
    QTest::newRow("mixed at the limit") << second << "00:00:02,000" << Repeat(Han, 6) + Repeat("a", 12) << 18
                                        << TTimingProblems();
    QTest::newRow("mixed one over") << second << "00:00:02,000" << Repeat(Han, 6) + Repeat("a", 13) << 19
                                    << TTimingProblems(P::TooFast);
    // Thirteen characters plus two full-width marks give 15 full-width characters in one second,
    // which is at the limit.
    QTest::newRow("full-width punctuation reads as Chinese") << second << "00:00:02,000"
                                                             << Repeat(Han, 13) + "，。" << 15 << TTimingProblems();
    // Tags and line breaks are not read.
    QTest::newRow("tags and breaks at the limit") << second << "00:00:02,000"
                                                  << "{\\an8}<i>" + Repeat(Han, 8) + "</i>\r\n<font color=\"red\">"
                                                         + Repeat(Han, 7) + "</font>"
                                                  << 15 << TTimingProblems();
    // The {\an8}, <i> and </i> tags and the CR LF are not counted, leaving 8 + 8 = 16 full-width
    // characters, one over.
    QTest::newRow("tags and breaks one over") << second << "00:00:02,000"
                                              << "{\\an8}<i>" + Repeat(Han, 8) + "</i>\r\n" + Repeat(Han, 8) << 16
                                              << TTimingProblems(P::TooFast);
    // All nine characters are counted, spaces and the braces included.
    QTest::newRow("a lone bracket is text") << second << "00:00:02,000" << "a < b {c}" << 9 << TTimingProblems();
    // A surrogate pair is one character, not two UTF-16 units.
    QTest::newRow("a character outside the BMP counts once") << second << "00:00:02,000"
                                                            << QString::fromUtf8("\xF0\xA0\x80\x80") << 1
                                                            << TTimingProblems();
    QTest::newRow("a character outside the BMP reads as Chinese")
        << second << "00:00:02,000" << Repeat(Han, 15) + QString::fromUtf8("\xF0\xA0\x80\x80") << 16
        << TTimingProblems(P::TooFast);
    // An unpaired surrogate neither fails the check nor vanishes; it is one character.
    QTest::newRow("a lone surrogate counts as one") << second << "00:00:02,000" << "a" + QString(QChar(0xD800)) + "b"
                                                    << 3 << TTimingProblems();

    // These rows run for five seconds, so reading speed stays far below its limit and only line
    // rules can fail.
    QTest::newRow("two lines") << second << seconds5 << "a\r\nb" << 2 << TTimingProblems();
    QTest::newRow("three lines") << second << seconds5 << "a\r\nb\nc" << 3 << TTimingProblems(P::TooManyLines);
    QTest::newRow("trailing break adds no line") << second << seconds5 << "a\r\nb\r\n" << 2 << TTimingProblems();
    // The empty middle line makes three lines, although only two characters are counted.
    QTest::newRow("an empty line between counts") << second << seconds5 << "a\r\n\r\nb" << 2
                                                  << TTimingProblems(P::TooManyLines);

    QTest::newRow("16 full-width in a line") << second << seconds5 << Repeat(Han, 16) << 16 << TTimingProblems();
    QTest::newRow("17 full-width in a line") << second << seconds5 << Repeat(Han, 17) << 17
                                             << TTimingProblems(P::LineTooLong);
    QTest::newRow("42 half-width in a line") << second << seconds5 << Repeat("a", 42) << 42 << TTimingProblems();
    QTest::newRow("43 half-width in a line") << second << seconds5 << Repeat("a", 43) << 43
                                             << TTimingProblems(P::LineTooLong);
    QTest::newRow("tags do not lengthen a line") << second << seconds5 << "<i>" + Repeat("a", 42) + "</i>" << 42
                                                 << TTimingProblems();
    // Characters count across lines (1 + 17 = 18), but each line's length is checked on its own.
    QTest::newRow("long second line") << second << seconds5 << "a\r\n" + Repeat(Han, 17) << 18
                                      << TTimingProblems(P::LineTooLong);
}

void TestTimingChecks::subtitleAroundEachLimit()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, content);
    QFETCH(int, characters);
    QFETCH(TTimingProblems, problems);

    const TTimingResult result = TimingChecks::CheckSubtitle(from, to, content, TTimingLimits());
    QCOMPARE(result.Characters, characters);
    QCOMPARE(result.Problems, problems);
}

void TestTimingChecks::overlapWithTheNextSubtitle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("nextFrom");
    QTest::addColumn<qint64>("overlapMs");

    QTest::newRow("next starts after the end") << "00:00:01,000" << "00:00:02,000" << "00:00:02,001" << qint64(0);
    QTest::newRow("next starts at the end") << "00:00:01,000" << "00:00:02,000" << "00:00:02,000" << qint64(0);
    QTest::newRow("next starts 1 ms before the end") << "00:00:01,000" << "00:00:02,000" << "00:00:01,999"
                                                     << qint64(1);
    QTest::newRow("equal starts") << "00:00:01,000" << "00:00:02,000" << "00:00:01,000" << qint64(1000);
    QTest::newRow("equal starts, no duration") << "00:00:01,000" << "00:00:01,000" << "00:00:01,000" << qint64(0);
}

void TestTimingChecks::overlapWithTheNextSubtitle()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, nextFrom);
    QFETCH(qint64, overlapMs);

    const TTimingLimits limits;
    // The next subtitle is checked first; its end and empty text do not matter, only its start.
    TTimingResult result = TimingChecks::CheckSubtitle(from, to, QStringLiteral("a"), limits);
    const TTimingResult next = TimingChecks::CheckSubtitle(nextFrom, QStringLiteral("00:00:09,000"), QString(), limits);
    // Overlap is this end minus the next start, floored at zero: 02,000 - 01,999 = 1 ms, equal
    // starts give 1000 ms, and a zero-length subtitle gives 0.
    TimingChecks::CheckOverlap(result, &next);
    QCOMPARE(result.OverlapMs, overlapMs);
    // The Overlap flag is set exactly when some overlap is measured.
    QCOMPARE(bool(result.Problems & P::Overlap), overlapMs > 0);

    // The last subtitle, and one whose next moved away, overlaps nothing.
    TimingChecks::CheckOverlap(result, nullptr);
    // A null next clears the flag the earlier call set.
    QVERIFY(!(result.Problems & P::Overlap));
}

// The checker keeps times in 32 bits: exact up to about 596 hours, held at the limit beyond.
void TestTimingChecks::keptResultHoldsTimesUpToItsLimit()
{
    TTimingResult result;
    result.StartMs = 359999999;   // 99:59:59,999
    // Five billion ms is past qint32's 2147483647, so the kept end is held at that maximum.
    result.EndMs = qint64(5) * 1000 * 1000 * 1000;
    result.Problems = P::TooLong;
    const TKeptTimingResult kept = TKeptTimingResult::Of(result);
    QCOMPARE(kept.StartMs, 359999999);
    QCOMPARE(kept.EndMs, std::numeric_limits<qint32>::max());
    QCOMPARE(kept.Problems, TTimingProblems(P::TooLong));
}

void TestTimingChecks::reasonsQuoteTheMeasuresAndLimits()
{
    const TTimingLimits limits;
    // The result runs 500 ms, so it is too short. It has 17 full-width characters plus 'b' and
    // 'c', making 19 characters on three lines. At 19 / 0.5 s that is 38.0 a second.
    TTimingResult result = TimingChecks::CheckSubtitle(u"00:00:01,000", u"00:00:01,500",
                                                       Repeat(Han, 17) + "\r\nb\r\nc", limits);
    const TTimingResult next = TimingChecks::CheckSubtitle(u"00:00:01,250", u"00:00:03,000", u"", limits);
    // The next subtitle starts at 01,250, so this one overlaps it by 0.25 s.
    TimingChecks::CheckOverlap(result, &next);

    // Timing, speed and line problems together still rank only as a warning.
    QCOMPARE(TimingChecks::Severity(result.Problems), TTimingSeverity::Warning);
    // The quoted speed limit depends on the mix of characters. Reading 17 full-width and 2
    // half-width characters takes 17/15 + 2/20 = 1.2333 s, and 19 / 1.2333 rounds to 15.4.
    QCOMPARE(TimingChecks::Reasons(result, limits, TimingChecks::EndProblems),
             QStringList({"与下一条字幕重叠 0.25 秒", "显示 0.5 秒，短于最短的 0.7 秒"}));
    QCOMPARE(TimingChecks::Reasons(result, limits, TimingChecks::TextProblems),
             QStringList({"阅读速度 38.0 字/秒，超过上限 15.4 字/秒", "共 3 行，多于 2 行",
                          "第 1 行过长（上限 16 个全角或 42 个半角字符）"}));
    QVERIFY(TimingChecks::Reasons(result, limits, TimingChecks::StartProblems).isEmpty());

    const TTimingResult backwards = TimingChecks::CheckSubtitle(u"00:00:02,000", u"00:00:01,000", u"", limits);
    // An end not after its start is an error, and it is reported among the start's problems.
    QCOMPARE(TimingChecks::Severity(backwards.Problems), TTimingSeverity::Error);
    QCOMPARE(TimingChecks::Reasons(backwards, limits, TimingChecks::StartProblems),
             QStringList{"终止时间不晚于起始时间"});
}

void TestTimingChecks::limitOfZeroTurnsItsCheckOff()
{
    TTimingLimits off;
    // Each zero switches one check off, so 40 characters in 1 ms on three lines and an over-long
    // line raise nothing.
    off.MinDurationMs = off.MaxDurationMs = off.MaxCpsFullWidth = off.MaxLines = off.MaxLineHalfWidth = 0;
    const TTimingResult result = TimingChecks::CheckSubtitle(u"00:00:01,000", u"00:00:01,001",
                                                             Repeat(Han, 40) + "\r\na\r\nb", off);
    QCOMPARE(result.Problems, TTimingProblems());
    // The order of the times is no limit: it is always checked.
    QCOMPARE(TimingChecks::CheckSubtitle(u"00:00:01,000", u"00:00:01,000", u"", off).Problems,
             TTimingProblems(P::EndNotAfterStart));
}

void TestTimingChecks::timesReadLikeTheTableWritesThem_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("ms");

    // 1 h + 2 min + 3.456 s = 3600000 + 120000 + 3456 = 3723456 ms.
    QTest::newRow("stored form") << "01:02:03,456" << qint64(3723456);
    // 123 × 3600000 = 442800000, plus 1 ms.
    QTest::newRow("three-digit hours") << "123:00:00,001" << qint64(442800001);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("dot for comma, read tolerantly") << "00:00:01.500" << qint64(1500);
    // 61 minutes read as 61 × 60000 = 3660000 ms rather than being rejected.
    QTest::newRow("minutes past 59 carry") << "00:61:00,000" << qint64(3660000);
}

void TestTimingChecks::timesReadLikeTheTableWritesThem()
{
    QFETCH(QString, time);
    QFETCH(qint64, ms);
    QCOMPARE(TimingChecks::TimeMs(time), ms);
}

// The test class is declared in this .cpp, so its Q_OBJECT code comes from the .moc file included
// below.
CUEMILL_TEST_GUILESS_MAIN(TestTimingChecks)
#include "tst_timingchecks.moc"
