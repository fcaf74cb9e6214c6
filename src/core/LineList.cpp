#include "core/LineList.h"

void TLineList::Clear()
{
    FText.clear();
    FSpans.clear();
    FCanonical = true;
}

void TLineList::Reserve(int lines, qsizetype characters)
{
    FSpans.reserve(lines);
    FText.reserve(characters);
}

void TLineList::Append(QStringView line)
{
    if (!FCanonical)
        SetText(Text());   // rebuild in canonical form so that appending stays simple
    FSpans.push_back(TSpan{FText.size(), line.size()});
    FText.append(line);
    FText.append(CrLf);
}

QString TLineList::Text() const
{
    if (FCanonical)
        return FText;
    qsizetype size = 0;
    for (const TSpan &span : FSpans)
        size += span.Length + 2;
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    const QChar *in = FText.constData();
    for (const TSpan &span : FSpans) {
        out = std::copy(in + span.Start, in + span.Start + span.Length, out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return text;
}

void TLineList::SetText(const QString &text, qsizetype from)
{
    std::vector<TSpan> spans;
    spans.reserve(static_cast<size_t>((text.size() - from) / 16));
    bool canonical = from == 0;
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype start = from;
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = data[i];
        // Everything at or above '\r' is text; this one test keeps the scan fast.
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        spans.push_back(TSpan{start, i - start});
        if (c == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        else
            canonical = false;
        start = i + 1;
    }
    if (start < size) {
        spans.push_back(TSpan{start, size - start});
        canonical = false;   // the last line has no break after it
    }
    FText = text;
    FSpans = std::move(spans);
    FCanonical = canonical;
    if (!FCanonical && FSpans.empty())
        FText.clear(), FCanonical = true;
}

QStringList TLineList::ToStringList() const
{
    QStringList lines;
    lines.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        lines.append(LineString(i));
    return lines;
}

void TLineList::Assign(const QStringList &lines)
{
    Clear();
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    Reserve(static_cast<int>(lines.size()), size);
    for (const QString &line : lines)
        Append(line);
}

bool TLineList::HasLineBreak(QStringView text)
{
    for (QChar c : text)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

bool TLineList::operator==(const TLineList &other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Line(i) != other.Line(i))
            return false;
    return true;
}
