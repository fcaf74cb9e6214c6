#include "formats/FormatTimes.h"

#include <QStringList>

namespace FormatTimes {

qint64 ParseCount(QStringView text)
{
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
        if (text[i] == u'.' || text[i] == u',') {
            fractionAt = i;
            break;
        }
    }
    qint64 fraction = 0;
    QStringView clock = text;
    if (fractionAt >= 0) {
        QStringView digits = text.sliced(fractionAt + 1);
        if (digits.isEmpty() || digits.size() > 9 || ParseCount(digits) < 0)
            return -1;
        digits = digits.first(std::min<qsizetype>(digits.size(), 3));
        fraction = ParseCount(digits);
        for (qsizetype n = digits.size(); n < 3; ++n)
            fraction *= 10;
        clock = text.first(fractionAt);
    }
    const QList<QStringView> parts = clock.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    qint64 total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qint64 value = ParseCount(parts[i]);
        if (value < 0 || (i > 0 && (value > 59 || parts[i].size() > 2)) || value > 10'000'000)
            return -1;
        total = total * 60 + value;
    }
    return total * 1000 + fraction;
}

QString Clock(qint64 ms, int hourDigits, QChar separator, int fractionDigits)
{
    ms = std::max<qint64>(ms, 0);
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = ms / 60'000 % 60;
    const qint64 seconds = ms / 1000 % 60;
    qint64 fraction = ms % 1000;
    for (int n = 3; n > fractionDigits; --n)
        fraction /= 10;
    QString text;
    if (hourDigits > 0 || hours > 0)
        text = QStringLiteral("%1:").arg(hours, std::max(hourDigits, 1), 10, QChar(u'0'));
    text += QStringLiteral("%1:%2").arg(minutes, 2, 10, QChar(u'0')).arg(seconds, 2, 10, QChar(u'0'));
    if (fractionDigits > 0)
        text += separator + QStringLiteral("%1").arg(fraction, fractionDigits, 10, QChar(u'0'));
    return text;
}

} // namespace FormatTimes
