#include "core/SrtTimeManager.h"

#include "core/Errors.h"

QString TSrtTimeManager::ToString() const
{
    return ToPaddedString(u',');
}

void TSrtTimeManager::Parse(QStringView text)
{
    TStoredParts parts;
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
    TStoredParts parts;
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
