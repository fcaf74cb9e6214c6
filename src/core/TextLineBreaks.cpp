/*
 * Splits text into lines at CR LF, a lone CR or a lone LF, and joins lines back with CR LF after
 * each one.
 */
#include "core/TextLineBreaks.h"

namespace TextLineBreaks {

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

void SplitInto(QStringView text, QStringList &lines)
{
    const QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // A CR directly followed by LF is one break: skipping the LF keeps "a\r\nb" from giving an
        // empty line between a and b.
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A final break leaves start at size, so "a\n" gives only "a" and empty text gives no line.
    if (start < size)
        lines.append(text.sliced(start).toString());
}

QStringList Split(QStringView text)
{
    QStringList lines;
    SplitInto(text, lines);
    return lines;
}

QString Join(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    QString text;
    text.reserve(total);
    for (const QString &line : lines) {
        text += line;
        text += CrLf;
    }
    return text;
}

} // namespace TextLineBreaks
