/*
 * Parses and formats the clock times of subtitle files, in milliseconds. ParseClock splits off a
 * fraction at the last dot or comma, then walks the colon-separated parts with ParseCount.
 * AppendClock builds the text in a stack buffer with PutNumber, or with a fixed two-digit path,
 * and appends it once.
 */
#include "formats/FormatTimes.h"

#include <algorithm>

namespace FormatTimes {

qint64 ParseCount(QStringView text)
{
    // At most 15 digits, so the value stays below 10^15 and cannot overflow. Empty text, longer
    // text or any non-digit gives -1.
    if (text.isEmpty() || text.size() > 15)
        return -1;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

qint64 ParseClock(QStringView text)
{
    text = text.trimmed();
    qsizetype fractionAt = -1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        // The last separator counts, so in "1:02.5" the fraction is "5".
        if (text[i] == u'.' || text[i] == u',') {
            fractionAt = i;
            break;
        }
    }
    qint64 fraction = 0;
    QStringView clock = text;
    if (fractionAt >= 0) {
        QStringView digits = text.sliced(fractionAt + 1);
        // More than 9 fraction digits is refused. Of the rest, only the first 3 count, padded to
        // ms: ".5" gives 500 and ".1234" gives 123.
        if (digits.isEmpty() || digits.size() > 9 || ParseCount(digits) < 0)
            return -1;
        digits = digits.first(std::min<qsizetype>(digits.size(), 3));
        fraction = ParseCount(digits);
        for (qsizetype n = digits.size(); n < 3; ++n)
            fraction *= 10;
        clock = text.first(fractionAt);
    }
    // Two or three parts between colons, walked without splitting: every time line of a
    // file comes through here.
    qint64 total = 0;
    int parts = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype colon = clock.indexOf(u':', from);
        const QStringView part = clock.sliced(from, (colon < 0 ? clock.size() : colon) - from);
        const qint64 value = ParseCount(part);
        // After the first part, each part takes at most two digits and 59; the first may reach
        // 10,000,000, and a fourth part fails. For example, "1:02:03.5" gives
        // ((1*60+2)*60+3)*1000+500 = 3,723,500.
        if (value < 0 || (parts > 0 && (value > 59 || part.size() > 2)) || value > 10'000'000 || ++parts > 3)
            return -1;
        total = total * 60 + value;
        if (colon < 0)
            break;
        from = colon + 1;
    }
    // A lone number without a colon is not a clock.
    if (parts < 2)
        return -1;
    return total * 1000 + fraction;
}

namespace {

// Writes the digits of a non-negative number, at least `width` of them, at `out`; returns
// the position after them.
char16_t *PutNumber(char16_t *out, qint64 value, int width)
{
    char16_t digits[20];
    int count = 0;
    // A negative value is written as 0.
    value = std::max<qint64>(value, 0);
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 20);
    for (int pad = count; pad < width; ++pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

} // namespace

void AppendNumber(QString &out, qint64 value, int width)
{
    char16_t text[48];
    // Width is capped at 24, so 24 padding zeros and 20 digits fit in 48.
    out.append(QStringView(text, PutNumber(text, value, std::min(width, 24)) - text));
}

// Put together in a buffer and appended once: writers call this for every subtitle.
void AppendClock(QString &out, qint64 ms, int hourDigits, QChar separator, int fractionDigits)
{
    ms = std::max<qint64>(ms, 0);
    const qint64 hours = ms / 3'600'000;
    qint64 fraction = ms % 1000;
    // Drops trailing ms digits: 1234 ms with fractionDigits 1 gives a fraction of 2.
    for (int n = 3; n > fractionDigits; --n)
        fraction /= 10;
    char16_t text[64];
    char16_t *at = text;
    // Two-digit hours, the form of most files, without the general number writer.
    if (hourDigits == 2 && hours < 100 && fractionDigits == 3) {
        const auto two = [&](qint64 value) {
            *at++ = char16_t(u'0' + value / 10);
            *at++ = char16_t(u'0' + value % 10);
        };
        // For example, 3,723,500 ms with ',' gives "01:02:03,500".
        two(hours);
        *at++ = u':';
        two(ms / 60'000 % 60);
        *at++ = u':';
        two(ms / 1000 % 60);
        *at++ = separator.unicode();
        *at++ = char16_t(u'0' + fraction / 100);
        two(fraction % 100);
        out.append(QStringView(text, at - text));
        return;
    }
    // Hours appear when asked for or when non-zero. With hourDigits 0, 62,000 ms gives
    // "01:02.000".
    if (hourDigits > 0 || hours > 0) {
        at = PutNumber(at, hours, std::clamp(hourDigits, 1, 20));
        *at++ = u':';
    }
    at = PutNumber(at, ms / 60'000 % 60, 2);
    *at++ = u':';
    at = PutNumber(at, ms / 1000 % 60, 2);
    // With fractionDigits 0, the separator is left out too.
    if (fractionDigits > 0) {
        *at++ = separator.unicode();
        at = PutNumber(at, fraction, std::min(fractionDigits, 20));
    }
    out.append(QStringView(text, at - text));
}

QString Clock(qint64 ms, int hourDigits, QChar separator, int fractionDigits)
{
    QString text;
    AppendClock(text, ms, hourDigits, separator, fractionDigits);
    return text;
}

} // namespace FormatTimes
