/*
 * Formats and reads SSA times: the hour is not padded, hundredths come from milliseconds divided
 * by ten, and reading uses the shared tolerant parser.
 */
#include "core/SsaTimeManager.h"

QString TSsaTimeManager::ToString() const
{
    // Ten hour digits at most, plus ":MM:SS.cc".
    QChar buffer[19];
    // A width of 1 prints a zero hour as "0" and a longer hour in full.
    QChar *end = WriteZeroFilled(buffer, Hour(), 1);
    *end++ = u':';
    end = WriteZeroFilled(end, Minute(), 2);
    *end++ = u':';
    end = WriteZeroFilled(end, Second(), 2);
    *end++ = u'.';
    end = WriteZeroFilled(end, MilliSecond() / 10, 2);
    return QString(buffer, end - buffer);
}

void TSsaTimeManager::Parse(QStringView text)
{
    ParseTolerant(text, u".", 2);
}
