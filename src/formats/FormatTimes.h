#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The clock forms of times that the subtitle formats write: [h:]mm:ss followed by a
// fraction, all in milliseconds.
namespace FormatTimes {
// "h:mm:ss.fff", "mm:ss.fff" or "h:mm:ss,fff"; the fraction may have 1 to 3 digits (more are
// cut) or be missing. -1 for anything else.
qint64 ParseClock(QStringView text);
// hours (at least `hourDigits` digits, none when hourDigits is 0 and the time is below an
// hour), minutes, seconds and milliseconds with `separator` before them.
QString Clock(qint64 ms, int hourDigits, QChar separator, int fractionDigits = 3);
// The same appended to `out`, for writers that build a whole file.
void AppendClock(QString &out, qint64 ms, int hourDigits, QChar separator, int fractionDigits = 3);
// A non-negative number in decimal, with leading zeros up to `width` digits.
void AppendNumber(QString &out, qint64 value, int width = 0);
// Non-negative decimal integer, or -1.
qint64 ParseCount(QStringView text);
} // namespace FormatTimes
