#include "core/LineList.h"

#include "core/Errors.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <QCoreApplication>
#endif

namespace {

// Calls `found` with the index of every CR and LF from `i` on, in order. Texts of hundreds
// of thousands of lines are scanned several times on each load and save, so eight
// characters are tested at once where the processor allows.
template <typename TFound>
void ForEachBreak(const char16_t *data, qsizetype i, qsizetype size, TFound found)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= size; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        // Two mask bits per character.
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            found(i + bit / 2);
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == u'\r' || data[i] == u'\n')
            found(i);
    }
}

} // namespace

void TLineList::WriteInPieces(const TWriteLines &write, const TProduceLines &produce)
{
    TLineList lines;
    produce(lines, [&] {
        write(lines);
        lines.Clear();
    });
}

void TLineList::Clear()
{
    FText.clear();
    FSpans.clear();
    FCanonical = true;
    FSplit = true;
    FLinesEndWithCrLf = true;
}

void TLineList::Reserve(int lines, qsizetype characters)
{
    FSpans.reserve(lines);
    FText.reserve(characters);
}

// Grows the text by a line of `length` characters and its CR LF, records the line, and
// leaves the line's characters for the caller to write.
void TLineList::AppendRaw(qsizetype length)
{
    if (!FCanonical)
        SetText(Text());   // rebuild in canonical form so that appending stays simple
    const qsizetype start = FText.size();
    CheckSize(start + length + 2);
    FSpans.push_back(TSpan{quint32(start), quint32(length)});
    FText.resize(start + length + 2);
    QChar *end = FText.data() + start + length;
    end[0] = u'\r';
    end[1] = u'\n';
    // Appended lines are not searched for breaks; splitting again finds them.
    FSplit = FSplit && length == 0;
}

void TLineList::Append(QStringView line)
{
    AppendRaw(line.size());
    std::copy(line.begin(), line.end(), FText.data() + FSpans.back().Start);
}

void TLineList::Append(std::initializer_list<QStringView> parts)
{
    qsizetype length = 0;
    for (QStringView part : parts)
        length += part.size();
    AppendRaw(length);
    QChar *out = FText.data() + FSpans.back().Start;
    for (QStringView part : parts)
        out = std::copy(part.begin(), part.end(), out);
}

void TLineList::AppendSplit(QStringView text)
{
    const auto *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype start = 0;
    ForEachBreak(data, 0, size, [&](qsizetype i) {
        if (i < start)
            return;   // the LF of a CR LF, already taken with its CR
        Append(text.sliced(start, i - start));
        const bool crLf = data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n';
        start = i + (crLf ? 2 : 1);
    });
    if (start < size)
        Append(text.sliced(start));
}

void TLineList::AppendLines(const TLineList &other)
{
    if (other.IsEmpty())
        return;
    if (&other == this) {
        const TLineList copy = other;
        AppendLines(copy);
        return;
    }
    if (IsEmpty() && other.FCanonical) {
        FText = other.FText;
        FSpans = other.FSpans;
        FCanonical = FLinesEndWithCrLf = true;
        FSplit = other.FSplit;
        return;
    }
    if (!FCanonical || !other.FCanonical) {
        qsizetype characters = 0;
        for (const TSpan &span : other.FSpans)
            characters += qsizetype(span.Length) + 2;
        Reserve(Count() + other.Count(), Text().size() + characters);
        for (int i = 0; i < other.Count(); ++i)
            Append(other.Line(i));
        return;
    }
    // Both texts are their lines each followed by CR LF: the other's text goes on as it is.
    const qsizetype start = FText.size();
    CheckSize(start + other.FText.size());
    FText.append(other.FText);
    FSpans.reserve(FSpans.size() + other.FSpans.size());
    for (const TSpan &span : other.FSpans)
        FSpans.push_back(TSpan{quint32(start + span.Start), span.Length});
    FSplit = FSplit && other.FSplit;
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

QString TLineList::SplitText() const
{
    const QString text = Text();
    if (FSplit)
        return text;
    const auto *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    bool allCrLf = true;
    qsizetype next = 0;   // the first character not yet known to belong to a CR LF
    ForEachBreak(data, 0, size, [&](qsizetype i) {
        if (i < next)
            return;   // the LF of a CR LF
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            next = i + 2;
        else
            allCrLf = false;
    });
    if (allCrLf)
        return text;
    TLineList split;
    split.SetText(text);
    return split.Text();
}

void TLineList::CheckSize(qsizetype size)
{
    if (size > qsizetype(std::numeric_limits<quint32>::max()))
        throw EFormatError(QCoreApplication::translate("TLineList", "文本过大：超过 4G 个字符"));
}

void TLineList::SetText(const QString &text, qsizetype from)
{
    CheckSize(text.size());
    std::vector<TSpan> spans;
    spans.reserve(static_cast<size_t>((text.size() - from) / 8));
    bool crLf = true;
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype start = from;
    ForEachBreak(data, from, size, [&](qsizetype i) {
        if (i < start)
            return;   // the LF of a CR LF, already taken with its CR
        spans.push_back(TSpan{quint32(start), quint32(i - start)});
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n') {
            start = i + 2;
        } else {
            crLf = false;
            start = i + 1;
        }
    });
    if (start < size) {
        spans.push_back(TSpan{quint32(start), quint32(size - start)});
        crLf = false;   // the last line has no break after it
    }
    FText = text;
    FSpans = std::move(spans);
    FLinesEndWithCrLf = crLf;
    FCanonical = crLf && from == 0;
    FSplit = true;
    if (FSpans.empty()) {
        FText.clear();
        FCanonical = FLinesEndWithCrLf = true;
    }
}

void TLineList::SetText(const TLineList &other, qsizetype from)
{
    if (!other.FSplit || !other.FCanonical || &other == this) {
        SetText(other.Text(), from);
        return;
    }
    // The other's text is the joined text and its lines hold no breaks: the lines from
    // `from` on are its own, the first one cut at `from`.
    size_t first = 0;
    while (first < other.FSpans.size()
           && from >= qsizetype(other.FSpans[first].Start) + other.FSpans[first].Length + 2)
        ++first;
    std::vector<TSpan> spans;
    if (first < other.FSpans.size()) {
        spans.assign(other.FSpans.begin() + first, other.FSpans.end());
        TSpan &head = spans.front();
        const qsizetype end = qsizetype(head.Start) + head.Length;
        // `from` on the line's LF leaves an empty line there, as splitting "\n..." would.
        head.Length = quint32(std::max<qsizetype>(end - from, 0));
        head.Start = quint32(from);
    }
    FText = other.FText;
    FSpans = std::move(spans);
    FLinesEndWithCrLf = true;
    FCanonical = from == 0;
    FSplit = true;
}

QString TLineList::SharedString(QStringView part) const
{
    const QChar *begin = FText.constData();
    if (!FText.data_ptr().d || part.data() < begin || part.data() + part.size() > begin + FText.size())
        return part.toString();
    QString::DataPointer shared = FText.data_ptr();
    shared.setBegin(const_cast<char16_t *>(part.utf16()));
    shared.size = part.size();
    return QString(std::move(shared));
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

bool TLineList::operator==(const TLineList &other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (Line(i) != other.Line(i))
            return false;
    return true;
}
