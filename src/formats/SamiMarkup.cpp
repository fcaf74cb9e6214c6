#include "formats/SamiMarkup.h"

#include "formats/TextScan.h"

#include <array>

namespace SamiMarkup {

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Whether `name` stands at `at`, without case, and ends there as a word.
bool NameAt(QStringView text, qsizetype at, QStringView name)
{
    if (at + name.size() > text.size() || text.sliced(at, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return false;
    return at + name.size() == text.size() || !IsWordChar(text[at + name.size()]);
}

// "<name" followed by what ends a word, then anything up to ">".
TTag NextTag(QStringView text, qsizetype from, QStringView open)
{
    // Found by its "<", which the search finds much faster than the name without case.
    const QStringView name = open.sliced(1);
    for (;;) {
        const qsizetype at = text.indexOf(u'<', from);
        if (at < 0)
            return {};
        const qsizetype after = at + open.size();
        if (after > text.size() || text.sliced(at + 1, name.size()).compare(name, Qt::CaseInsensitive) != 0
            || (after < text.size() && IsWordChar(text[after]))) {
            from = at + 1;
            continue;
        }
        const qsizetype close = text.indexOf(u'>', after);
        if (close < 0)
            return {};
        return {at, close + 1, text.sliced(after, close - after)};
    }
}

qsizetype SkipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// The first `name` (lower case) from `from` on, letter case ignored, or -1. Attributes are
// short; the library's search without case costs more in setting up than in searching them.
qsizetype IndexOfName(QStringView text, QStringView name, qsizetype from)
{
    for (qsizetype at = from; at + name.size() <= text.size(); ++at) {
        if (text[at].toLower() == name[0] && text.sliced(at, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

// Whether the paragraph shows nothing: white space and "&nbsp;" only, as the paragraphs that
// end the one before are.
bool ShowsNothing(QStringView markup)
{
    for (qsizetype i = 0; i < markup.size(); ++i) {
        if (markup[i].isSpace())
            continue;
        if (markup.sliced(i).startsWith(u"&nbsp;", Qt::CaseInsensitive)) {
            i += 5;
            continue;
        }
        return false;
    }
    return true;
}

// `name` "=" with white space around the "=" and an optional quote: where the value starts, or -1.
qsizetype ValueAt(QStringView attributes, qsizetype at, QStringView name)
{
    at = SkipSpace(attributes, at + name.size());
    if (at >= attributes.size() || attributes[at] != u'=')
        return -1;
    at = SkipSpace(attributes, at + 1);
    if (at < attributes.size() && (attributes[at] == u'"' || attributes[at] == u'\''))
        ++at;
    return at;
}

// A tag the table keeps: <i>, <b>, <u>, <font> or their ends, from the "<" at `at`.
bool IsKeptTag(QStringView text, qsizetype at)
{
    qsizetype name = at + 1;
    if (name < text.size() && text[name] == u'/')
        ++name;
    for (QStringView kept : {QStringView(u"i"), QStringView(u"b"), QStringView(u"u"), QStringView(u"font")}) {
        if (NameAt(text, name, kept))
            return true;
    }
    return false;
}

// "<br>", "<br/>" or "<br />" at `at`: its end, or -1.
qsizetype BreakTagEnd(QStringView text, qsizetype at)
{
    if (at + 3 > text.size() || text.sliced(at + 1, 2).compare(u"br", Qt::CaseInsensitive) != 0)
        return -1;
    qsizetype i = SkipSpace(text, at + 3);
    if (i < text.size() && text[i] == u'/')
        ++i;
    return i < text.size() && text[i] == u'>' ? i + 1 : -1;
}

struct TReference {
    QStringView Name;
    QChar Character;
};

constexpr std::array<TReference, 5> References{{
    {u"&nbsp;", u' '}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&amp;", u'&'}}};

// "</p>" at `at`, white space allowed before the ">": its end, or -1.
qsizetype ParagraphEndAt(QStringView text, qsizetype at)
{
    if (at + 3 > text.size() || text[at + 1] != u'/' || (text[at + 2] != u'p' && text[at + 2] != u'P'))
        return -1;
    const qsizetype close = SkipSpace(text, at + 3);
    return close < text.size() && text[close] == u'>' ? close + 1 : -1;
}

// The markup read with white space collapsed, tags dropped, references and <br> read.
void AppendPlain(QString &out, QStringView markup)
{
    bool inSpace = false;
    const auto special = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'<' || c == u'&'; };
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const qsizetype plain = NextSpecial(markup, i, special);
        if (plain > i) {
            out += markup.sliced(i, plain - i);
            inSpace = false;
            i = plain;
            if (i == markup.size())
                break;
        }
        const QChar c = markup[i];
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (!inSpace)
                out += u' ';
            inSpace = true;
            continue;
        }
        // A paragraph's end goes before the white space around it is collapsed.
        if (c == u'<') {
            if (const qsizetype end = ParagraphEndAt(markup, i); end >= 0) {
                i = end - 1;
                continue;
            }
        }
        inSpace = false;
        if (c == u'<') {
            if (const qsizetype end = BreakTagEnd(markup, i); end >= 0) {
                out += u'\n';
                i = end - 1;
                continue;
            }
            if (!IsKeptTag(markup, i)) {
                if (const qsizetype close = markup.indexOf(u'>', i + 1); close >= 0) {
                    i = close;
                    continue;
                }
            }
        } else if (c == u'&') {
            bool read = false;
            for (const TReference &reference : References) {
                if (markup.sliced(i).startsWith(reference.Name, Qt::CaseInsensitive)) {
                    out += reference.Character;
                    i += reference.Name.size() - 1;
                    read = true;
                    break;
                }
            }
            if (read)
                continue;
        }
        out += c;
    }
}

} // namespace

TTag NextSync(QStringView text, qsizetype from)
{
    return NextTag(text, from, u"<sync");
}

TTag NextParagraph(QStringView text, qsizetype from)
{
    return NextTag(text, from, u"<p");
}

qint64 StartOf(QStringView attributes)
{
    for (qsizetype at = IndexOfName(attributes, u"start", 0); at >= 0; at = IndexOfName(attributes, u"start", at + 1)) {
        qsizetype i = ValueAt(attributes, at, u"start");
        if (i < 0)
            continue;
        const bool negative = i < attributes.size() && attributes[i] == u'-';
        i += negative ? 1 : 0;
        qint64 value = 0;
        qsizetype digits = 0;
        for (; i < attributes.size() && attributes[i] >= u'0' && attributes[i] <= u'9'; ++i, ++digits)
            value = std::min<qint64>(value * 10 + (attributes[i].unicode() - u'0'), qint64(1) << 50);
        if (digits > 0)
            return negative ? 0 : value;
    }
    return -1;
}

QStringView ClassOf(QStringView attributes)
{
    for (qsizetype at = IndexOfName(attributes, u"class", 0); at >= 0; at = IndexOfName(attributes, u"class", at + 1)) {
        const qsizetype start = ValueAt(attributes, at, u"class");
        if (start < 0)
            continue;
        qsizetype end = start;
        while (end < attributes.size() && (IsWordChar(attributes[end]) || attributes[end] == u'-'))
            ++end;
        if (end > start)
            return attributes.sliced(start, end - start);
    }
    return {};
}

QString TableText(QStringView markup)
{
    if (ShowsNothing(markup))
        return {};
    QString plain;
    plain.reserve(markup.size());
    AppendPlain(plain, markup);
    if (!plain.contains(u'\n'))
        return std::move(plain).trimmed();
    // Each line trimmed, CR LF between them, no blank lines at either end.
    QString text;
    text.reserve(plain.size() + 8);
    qsizetype keptEnd = 0;   // the end of the last line that was not blank
    bool first = true;
    for (QStringView line : QStringView(plain).tokenize(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() && text.isEmpty()) {
            first = true;
            continue;
        }
        if (!first)
            text += u"\r\n";
        first = false;
        text += line;
        if (!line.isEmpty())
            keptEnd = text.size();
    }
    text.truncate(keptEnd);
    return text;
}

void AppendMarkup(QString &out, QStringView text)
{
    const auto special = [](char16_t c) { return c == u'<' || c == u'>' || c == u'&' || c == u'\r' || c == u'\n'; };
    AppendWithSpecials(out, text, special, [&](qsizetype i) {
        const QChar c = text[i];
        if (c == u'<' && IsKeptTag(text, i)) {
            if (const qsizetype close = text.indexOf(u'>', i + 1); close >= 0) {
                out += text.sliced(i, close + 1 - i);
                return close;
            }
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            return i;   // the LF writes the break
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'\n': out += u"<br>"; break;
        default: out += c;
        }
        return i;
    });
}

} // namespace SamiMarkup
