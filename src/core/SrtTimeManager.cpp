#include "core/SrtTimeManager.h"

#include "core/Errors.h"

namespace {

struct TTimeParts {
    qint32 Hour;
    qint32 Minute;
    qint32 Second;
    qint32 MilliSecond;
};

// The exact layout HH:MM:SS,mmm of digits, which the table holds and nearly every call
// reads; both parsers give it the digits' values, and this reads them without the general
// path. False for anything else.
bool ReadStoredLayout(QStringView text, TTimeParts &parts)
{
    if (text.size() != 12 || text[2] != u':' || text[5] != u':' || text[8] != u',')
        return false;
    qint32 digits[9];
    int count = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11}) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        digits[count++] = c - u'0';
    }
    parts = {digits[0] * 10 + digits[1], digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
             digits[6] * 100 + digits[7] * 10 + digits[8]};
    return true;
}

} // namespace

QString TSrtTimeManager::ToString() const
{
    return ToPaddedString(u',');
}

void TSrtTimeManager::Parse(QStringView text)
{
    TTimeParts parts;
    if (!ReadStoredLayout(text, parts)) {
        ParseTolerant(text, u",.", 3);
        return;
    }
    SetHour(parts.Hour);
    SetMinute(parts.Minute);
    SetSecond(parts.Second);
    SetMilliSecond(parts.MilliSecond);
}

void TSrtTimeManager::ParseFormatted(QStringView text)
{
    // Only the slices are checked, not the separators: the table always holds
    // this layout, and a three-digit hour already shifts a slice onto a colon.
    static constexpr qsizetype LayoutLength = 12; // HH:MM:SS,mmm
    TTimeParts parts;
    if (ReadStoredLayout(text, parts)) {
        SetHour(parts.Hour);
        SetMinute(parts.Minute);
        SetSecond(parts.Second);
        SetMilliSecond(parts.MilliSecond);
        return;
    }
    qint32 hour = 0;
    qint32 minute = 0;
    qint32 second = 0;
    qint32 milliSecond = 0;
    if (text.size() < LayoutLength || !ToInt(text.sliced(0, 2), hour)
        || !ToInt(text.sliced(3, 2), minute) || !ToInt(text.sliced(6, 2), second)
        || !ToInt(text.last(3), milliSecond)) {
        throw EConvertError(
            QStringLiteral("'%1' is not a valid time in the form HH:MM:SS,mmm").arg(text));
    }
    SetHour(hour);
    SetMinute(minute);
    SetSecond(second);
    SetMilliSecond(milliSecond);
}
