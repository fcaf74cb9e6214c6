/*
 * Checks one subtitle at a time: reads times from their stored text, measures the shown text, and
 * turns TTimingLimits into problem flags, a severity and readable reasons. CheckSubtitle takes
 * both times, measures the content through MeasureText, which counts characters, full-width
 * characters, lines and the first line over the length limit, and then compares duration, reading
 * speed, line count and line length with the limits. Overlap and cut problems are set by separate
 * calls, as they need the next subtitle or the film's cuts. Measuring goes through a class table
 * for the Basic Multilingual Plane built on first use, so most characters cost one lookup.
 */
#include "operations/TimingChecks.h"

#include "operations/ShotCutSnap.h"

#include "core/SrtTimeManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <QCoreApplication>

namespace TimingChecks {

namespace {

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Length of the markup tag that starts at `i` ("<i>", "</font>", "{\an8}"), 0 when none
// starts there. A tag ends on its own line; a lone "<" or "{" is text.
qsizetype TagLength(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    char16_t close = 0;
    qsizetype j = i + 1;
    if (text[i] == u'<') {
        // A closing tag's slash may follow "<", but a letter must come next, so "< 3" or "<>"
        // stays text.
        if (j < n && text[j] == u'/')
            ++j;
        if (j >= n || !text[j].isLetter())
            return 0;
        close = u'>';
    } else if (text[i] == u'{') {
        // A brace starts a tag only with a backslash right after it.
        if (j >= n || text[j] != u'\\')
            return 0;
        close = u'}';
    } else {
        return 0;
    }
    // A line break before the closing sign means no tag: "<i" at the end of a line is counted as
    // text.
    for (; j < n && !IsBreak(text[j]); ++j) {
        if (text[j] == close)
            return j - i + 1;
    }
    return 0;
}

// How a character of the Basic Multilingual Plane is counted: as one half-width or one
// full-width character, or not simply counted (line breaks, the characters a markup tag
// starts with, surrogates). From a table, as every character of every subtitle is looked up.
enum TCharacterClass : quint8 { ccHalfWidth = 0, ccFullWidth = 1, ccAttention = 2 };
using TCharacterClasses = std::array<TCharacterClass, 0x10000>;

const TCharacterClasses &CharacterClasses()
{
    // A function-local static, built once on first use, with one byte per code unit.
    static const TCharacterClasses classes = [] {
        TCharacterClasses table{};
        for (char32_t code = 0; code < 0x10000; ++code)
            table[code] = IsFullWidth(code) ? ccFullWidth : ccHalfWidth;
        // These need more than a count, so the fast run in MeasureText stops on them.
        for (const char16_t mark : {u'\r', u'\n', u'<', u'{'})
            table[mark] = ccAttention;
        // Surrogates stop the run so that a pair can be decoded into one character beyond the
        // plane.
        for (char32_t surrogate = 0xD800; surrogate < 0xE000; ++surrogate)
            table[surrogate] = ccAttention;
        return table;
    }();
    return classes;
}

struct TTextMeasure {
    int Characters = 0;
    int FullWidth = 0;
    int Lines = 0;
    int LongLine = 0;
};

bool LineTooLong(qint64 full, qint64 half, const TTimingLimits &limits)
{
    const qint64 maxFull = limits.MaxLineFullWidth;
    const qint64 maxHalf = limits.MaxLineHalfWidth;
    if (maxFull <= 0 || maxHalf <= 0)
        return false;
    // full / maxFull + half / maxHalf > 1, in whole numbers.
    return full * maxHalf + half * maxFull > maxFull * maxHalf;
}

TTextMeasure MeasureText(QStringView text, const TTimingLimits &limits)
{
    TTextMeasure measure;
    int line = 1;
    qint64 lineFull = 0;
    qint64 lineHalf = 0;
    bool lineUsed = false;
    const auto endLine = [&] {
        // Trailing empty lines show nothing; empty lines between texts still take a line.
        if (lineUsed)
            measure.Lines = line;
        // Only the first long line is kept, numbered from 1.
        if (measure.LongLine == 0 && LineTooLong(lineFull, lineHalf, limits))
            measure.LongLine = line;
        lineFull = lineHalf = 0;
        lineUsed = false;
    };
    const TCharacterClasses &classes = CharacterClasses();
    const char16_t *characters = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        // A run of characters that are simply counted, in a loop of its own.
        const qsizetype runStart = i;
        int runFull = 0;
        for (; i < size; ++i) {
            const TCharacterClass kind = classes[characters[i]];
            if (kind == ccAttention)
                break;
            // A class here is 0 or 1, so the sum is the number of full-width characters in the
            // run.
            runFull += kind;
        }
        if (const int runLength = int(i - runStart)) {
            measure.Characters += runLength;
            measure.FullWidth += runFull;
            lineFull += runFull;
            lineHalf += runLength - runFull;
            lineUsed = true;
        }
        if (i == size)
            break;
        const char16_t c = characters[i];
        if (IsBreak(c)) {
            endLine();
            ++line;
            // "\r\n" is one break, as are a lone "\r" and a lone "\n".
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        // Set before the tag test, so a line holding only markup still counts in Lines while
        // adding no characters.
        lineUsed = true;
        if (c == u'<' || c == u'{') {
            // A "<" or "{" that starts no tag falls through and is counted as one half-width
            // character.
            if (const qsizetype tag = TagLength(text, i)) {
                i += tag;
                continue;
            }
        }
        char32_t code = c;
        qsizetype units = 1;
        // An unpaired surrogate is counted as one character by its own value, which IsFullWidth
        // takes as half-width.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            units = 2;
        }
        ++measure.Characters;
        if (IsFullWidth(code)) {
            ++measure.FullWidth;
            ++lineFull;
        } else {
            ++lineHalf;
        }
        i += units;
    }
    // Ends the last line; an empty text leaves Lines at 0, and "a\n\nb" gives 3 lines.
    endLine();
    return measure;
}

bool TooFast(const TTimingResult &result, const TTimingLimits &limits)
{
    const qint64 maxFull = limits.MaxCpsFullWidth;
    const qint64 maxHalf = limits.MaxCpsHalfWidth;
    if (maxFull <= 0 || maxHalf <= 0 || result.DurationMs() <= 0)
        return false;
    const qint64 full = result.FullWidthCharacters;
    const qint64 half = result.Characters - full;
    // Reading takes full / maxFull + half / maxHalf seconds; more than the subtitle shows.
    return (full * maxHalf + half * maxFull) * 1000 > result.DurationMs() * maxFull * maxHalf;
}

// The fastest reading speed the limits allow for this mix of characters.
double CpsLimit(const TTimingResult &result, const TTimingLimits &limits)
{
    const double full = result.FullWidthCharacters;
    const double half = result.Characters - full;
    const double seconds = full / limits.MaxCpsFullWidth + half / limits.MaxCpsHalfWidth;
    // E.g. 15 full-width and 20 half-width at 15 and 20 per second take 1 + 1 seconds, a limit of
    // 35 / 2 = 17.5.
    return seconds > 0 ? result.Characters / seconds : 0.0;
}

QString Seconds(qint64 ms)
{
    // Three decimals with trailing zeros and a bare point removed: 1500 gives "1.5", 2000 gives
    // "2".
    QString text = QString::number(double(ms) / 1000.0, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString OneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

bool IsFullWidth(char32_t c)
{
    // Most text is ASCII or the main block of ideographs: those two are decided first.
    if (c < 0x1100)
        return false;
    if (c >= 0x4E00 && c <= 0x9FFF)
        return true;
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

qint64 TimeMs(QStringView time)
{
    // HH:MM:SS,mmm with any number of hour digits: what the table holds, read without the
    // general parser, which costs more than all the checks of a subtitle together.
    const qsizetype n = time.size();
    // The separators are checked at fixed distances from the end, leaving n - 10 hour digits: two
    // to nine, keeping the value far inside qint64.
    if (n >= 12 && time[n - 4] == u',' && time[n - 7] == u':' && time[n - 10] == u':' && n - 10 <= 9) {
        qint64 parts[4] = {0, 0, 0, 0};
        int part = 0;
        bool digits = true;
        for (qsizetype i = 0; i < n && digits; ++i) {
            const char16_t c = time[i].unicode();
            // Separator positions switch the part and are not tested as characters.
            if (i == n - 10 || i == n - 7 || i == n - 4)
                ++part;
            else if (c >= u'0' && c <= u'9')
                parts[part] = parts[part] * 10 + (c - u'0');
            else
                digits = false;
        }
        // E.g. "01:02:03,456" gives ((1 × 60 + 2) × 60 + 3) × 1000 + 456 = 3723456. A non-digit,
        // or minutes or seconds of 60 or more, goes to the general parser.
        if (digits && parts[1] < 60 && parts[2] < 60)
            return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * 1000 + parts[3];
    }
    if (time.isEmpty())
        return 0;
    TSrtTimeManager parsed;
    parsed.Parse(time);
    return parsed.TotalMilliSeconds();
}

TTimingResult CheckSubtitle(QStringView timeFrom, QStringView timeTo, QStringView content,
                            const TTimingLimits &limits)
{
    return CheckSubtitle(TimeMs(timeFrom), TimeMs(timeTo), content, limits);
}

TTimingResult CheckSubtitle(qint64 startMs, qint64 endMs, QStringView content, const TTimingLimits &limits)
{
    TTimingResult result;
    result.StartMs = startMs;
    result.EndMs = endMs;
    const TTextMeasure measure = MeasureText(content, limits);
    result.Characters = measure.Characters;
    result.FullWidthCharacters = measure.FullWidth;
    result.Lines = measure.Lines;
    result.LongLine = measure.LongLine;

    const qint64 duration = result.DurationMs();
    // A zero or negative duration is the one error, and the duration limits are not applied to it.
    if (duration <= 0) {
        result.Problems |= TTimingProblem::EndNotAfterStart;
    } else {
        if (limits.MinDurationMs > 0 && duration < limits.MinDurationMs)
            result.Problems |= TTimingProblem::TooShort;
        if (limits.MaxDurationMs > 0 && duration > limits.MaxDurationMs)
            result.Problems |= TTimingProblem::TooLong;
    }
    // TooFast is false for a non-positive duration or either rate turned off.
    if (TooFast(result, limits))
        result.Problems |= TTimingProblem::TooFast;
    if (limits.MaxLines > 0 && result.Lines > limits.MaxLines)
        result.Problems |= TTimingProblem::TooManyLines;
    if (result.LongLine > 0)
        result.Problems |= TTimingProblem::LineTooLong;
    return result;
}

void CheckOverlap(TTimingResult &result, const TTimingResult *next)
{
    result.OverlapMs = next ? OverlapMs(result.EndMs, next->StartMs) : 0;
    result.Problems.setFlag(TTimingProblem::Overlap, result.OverlapMs > 0);
}

void CheckCuts(TTimingResult &result, const TShotCutSnap &snap)
{
    // setFlag clears as well as sets, so checking again against other cuts drops flags that no
    // longer hold.
    result.Problems.setFlag(TTimingProblem::StartNearCut, snap.StartOffCut(result.StartMs));
    result.Problems.setFlag(TTimingProblem::EndNearCut, snap.EndOffCut(result.EndMs));
}

TTimingSeverity Severity(TTimingProblems problems)
{
    // Only an end not after its start is an error; every other problem, overlap and cuts included,
    // is a warning.
    if (problems & TTimingProblem::EndNotAfterStart)
        return TTimingSeverity::Error;
    return problems ? TTimingSeverity::Warning : TTimingSeverity::None;
}

QStringList Reasons(const TTimingResult &result, const TTimingLimits &limits, TTimingProblems shown)
{
    // Reasons come in a fixed order, each only for a problem both found and selected by `shown`.
    const TTimingProblems problems = result.Problems & shown;
    QStringList reasons;
    if (problems & TTimingProblem::EndNotAfterStart)
        reasons << QCoreApplication::translate("TimingChecks", "终止时间不晚于起始时间");
    if (problems & TTimingProblem::Overlap)
        reasons << QCoreApplication::translate("TimingChecks", "与下一条字幕重叠 %1 秒").arg(Seconds(result.OverlapMs));
    if (problems & TTimingProblem::TooShort)
        reasons << QCoreApplication::translate("TimingChecks", "显示 %1 秒，短于最短的 %2 秒")
                       .arg(Seconds(result.DurationMs()), Seconds(limits.MinDurationMs));
    if (problems & TTimingProblem::TooLong)
        reasons << QCoreApplication::translate("TimingChecks", "显示 %1 秒，长于最长的 %2 秒")
                       .arg(Seconds(result.DurationMs()), Seconds(limits.MaxDurationMs));
    if (problems & TTimingProblem::TooFast)
        reasons << QCoreApplication::translate("TimingChecks", "阅读速度 %1 字/秒，超过上限 %2 字/秒")
                       .arg(OneDecimal(result.Cps()), OneDecimal(CpsLimit(result, limits)));
    if (problems & TTimingProblem::TooManyLines)
        reasons << QCoreApplication::translate("TimingChecks", "共 %1 行，多于 %2 行").arg(result.Lines).arg(limits.MaxLines);
    if (problems & TTimingProblem::LineTooLong)
        reasons << QCoreApplication::translate("TimingChecks", "第 %1 行过长（上限 %2 个全角或 %3 个半角字符）")
                       .arg(result.LongLine)
                       .arg(limits.MaxLineFullWidth)
                       .arg(limits.MaxLineHalfWidth);
    return reasons;
}

QStringList Reasons(const TTimingResult &result, const TTimingLimits &limits, TTimingProblems shown,
                    const TShotCutSnap &snap)
{
    // Cut reasons follow the others; a flag with no cut near the time adds no line.
    QStringList reasons = Reasons(result, limits, shown);
    const TTimingProblems problems = result.Problems & shown;
    if (problems & TTimingProblem::StartNearCut)
        if (const auto cut = snap.NearCut(result.StartMs))
            reasons << QCoreApplication::translate("TimingChecks", "起始时间离镜头切换 %1 秒，未对齐").arg(Seconds(std::abs(result.StartMs - *cut)));
    if (problems & TTimingProblem::EndNearCut)
        if (const auto cut = snap.NearCut(result.EndMs))
            reasons << QCoreApplication::translate("TimingChecks", "终止时间离镜头切换 %1 秒，未留出 %2 秒间隔")
                           .arg(Seconds(std::abs(result.EndMs - *cut)), Seconds(snap.GapMs()));
    return reasons;
}

} // namespace TimingChecks

TKeptTimingResult TKeptTimingResult::Of(const TTimingResult &result)
{
    const auto clamped = [](qint64 ms) {
        return qint32(std::clamp<qint64>(ms, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    };
    // Times are clamped to the 32-bit range rather than wrapped, so a time beyond it keeps its
    // sign and stays at the limit.
    return {clamped(result.StartMs), clamped(result.EndMs), result.Problems};
}
