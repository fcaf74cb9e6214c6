#include "core/TimeManager.h"

#include "core/IntegerText.h"

#include <algorithm>
#include <limits>

namespace {

struct TSplit {
    qint64 Rest;
    qint64 Carry;
};

// Floor division: the rest always lands in [0, base), so a negative value
// borrows from the next unit up instead of leaving a negative field.
TSplit SplitUnit(qint64 value, qint64 base)
{
    TSplit split{value % base, value / base};
    if (split.Rest < 0) {
        split.Rest += base;
        --split.Carry;
    }
    return split;
}

// Without the separator the part is empty, which reads as 0, and text stays
// whole for the next part to read.
QStringView TakeUntil(QStringView &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {};
    const QStringView part = text.first(at);
    text = text.sliced(at + 1);
    return part;
}

} // namespace

qint32 TTimeManager::TotalMilliSeconds() const
{
    return qint32(std::min<qint64>(ExactTotal(), std::numeric_limits<qint32>::max()));
}

void TTimeManager::SetTotalMilliSeconds(qint32 value)
{
    SetZero();
    NormaliseMilliSecond(value);
}

void TTimeManager::AddTime(const TTimeManager &other)
{
    NormaliseMilliSecond(FMilliSecond + other.ExactTotal());
}

void TTimeManager::ReduceTime(const TTimeManager &other)
{
    NormaliseMilliSecond(FMilliSecond - other.ExactTotal());
}

void TTimeManager::AddHours(qint32 n)
{
    NormaliseHour(qint64(FHour) + n);
}

void TTimeManager::AddMinutes(qint32 n)
{
    NormaliseMinute(qint64(FMinute) + n);
}

void TTimeManager::AddSeconds(qint32 n)
{
    NormaliseSecond(qint64(FSecond) + n);
}

void TTimeManager::AddMilliSeconds(qint32 n)
{
    NormaliseMilliSecond(qint64(FMilliSecond) + n);
}

void TTimeManager::SetZero()
{
    FHour = 0;
    FMinute = 0;
    FSecond = 0;
    FMilliSecond = 0;
}

void TTimeManager::Assign(const TTimeManager &other)
{
    FHour = other.FHour;
    FMinute = other.FMinute;
    FSecond = other.FSecond;
    FMilliSecond = other.FMilliSecond;
}

QString TTimeManager::ToString() const
{
    return ToPaddedString(u':');
}

void TTimeManager::Parse(QStringView)
{
}

void TTimeManager::ParseFormatted(QStringView)
{
}

bool TTimeManager::ToInt(QStringView text, qint32 &value)
{
    return IntegerText::ToInt32(text, value);
}

qint32 TTimeManager::IntOrZero(QStringView text)
{
    qint32 value = 0;
    return ToInt(text, value) ? value : 0;
}

QChar *TTimeManager::WriteZeroFilled(QChar *out, qint32 value, int width)
{
    Q_ASSERT(value >= 0);
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = u'0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

QString TTimeManager::ToPaddedString(QChar fractionSeparator) const
{
    // Ten hour digits at most, plus ":MM:SS" and a separator with three digits.
    QChar buffer[20];
    QChar *end = WriteZeroFilled(buffer, FHour, 2);
    *end++ = u':';
    end = WriteZeroFilled(end, FMinute, 2);
    *end++ = u':';
    end = WriteZeroFilled(end, FSecond, 2);
    *end++ = fractionSeparator;
    end = WriteZeroFilled(end, FMilliSecond, 3);
    return QString(buffer, end - buffer);
}

void TTimeManager::ParseTolerant(QStringView text, QStringView separators,
                                 qsizetype fractionDigits)
{
    Q_ASSERT(fractionDigits >= 0 && fractionDigits <= 3);
    QStringView rest = text;
    const qint32 hour = IntOrZero(TakeUntil(rest, u':'));
    const qint32 minute = IntOrZero(TakeUntil(rest, u':'));

    qint32 second = 0;
    for (const QChar separator : separators) {
        const qsizetype at = rest.indexOf(separator);
        if (at >= 0) {
            second = IntOrZero(rest.first(at));
            rest = rest.sliced(at + 1);
            break;
        }
    }

    // The padded fraction goes through the same integer reading as the other
    // parts, so "-5" means -500 ms and a stray letter makes it 0.
    QChar fraction[3] = {u'0', u'0', u'0'};
    std::copy_n(rest.data(), std::min(rest.size(), fractionDigits), fraction);
    const qint32 milliSecond = IntOrZero(QStringView(fraction, 3));

    // Each setter overwrites its own field, so no earlier state survives, and
    // out-of-range parts still carry into the ones already set.
    SetHour(hour);
    SetMinute(minute);
    SetSecond(second);
    SetMilliSecond(milliSecond);
}

qint64 TTimeManager::ExactTotal() const
{
    return qint64(FHour) * 3600000 + qint64(FMinute) * 60000 + qint64(FSecond) * 1000
        + FMilliSecond;
}

// The carry chain runs in 64 bits: a carry from any 64-bit value we form stays
// far inside the range, so only the final hour needs bounding.
void TTimeManager::NormaliseHour(qint64 value)
{
    if (value < 0)
        SetZero();
    else if (value > MaxHour)
        SetMaximum();
    else
        FHour = qint32(value);
}

void TTimeManager::NormaliseMinute(qint64 value)
{
    const TSplit split = SplitUnit(value, 60);
    FMinute = qint32(split.Rest);
    NormaliseHour(FHour + split.Carry);
}

void TTimeManager::NormaliseSecond(qint64 value)
{
    const TSplit split = SplitUnit(value, 60);
    FSecond = qint32(split.Rest);
    NormaliseMinute(FMinute + split.Carry);
}

void TTimeManager::NormaliseMilliSecond(qint64 value)
{
    const TSplit split = SplitUnit(value, 1000);
    FMilliSecond = qint32(split.Rest);
    NormaliseSecond(FSecond + split.Carry);
}

void TTimeManager::SetMaximum()
{
    FHour = MaxHour;
    FMinute = 59;
    FSecond = 59;
    FMilliSecond = 999;
}
