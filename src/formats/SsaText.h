#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// Small text rules shared by the SSA readers and writers.
namespace SsaText {

// The readers treat every character of code 32 or below as blank, control characters included.
inline bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

inline QStringView TrimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

inline QStringView LeftTrimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    return text.sliced(begin);
}

// Names in scripts match whatever the case of their ASCII letters; other letters must match
// exactly, where a general case-insensitive comparison would also fold them.
inline bool SameAsciiName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Position of the first backslash followed by `letter` (as in "\N" or "\n"), or -1. A search for
// the backslash alone runs fast over long texts that have none.
inline qsizetype IndexOfEscape(QStringView text, char16_t letter)
{
    for (qsizetype at = text.indexOf(u'\\'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'\\', at + 1)) {
        if (text[at + 1] == letter)
            return at;
    }
    return -1;
}

// The text with every backslash followed by `letter` replaced by CR LF; `first` is where
// the first of them stands. Both are two characters, so the copy is changed in place.
inline QString EscapesToLineBreaks(QStringView text, char16_t letter, qsizetype first)
{
    QString result = text.toString();
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype at = first; at + 1 < text.size(); ++at) {
        if (text[at] == u'\\' && text[at + 1] == letter) {
            out[at] = u'\r';
            out[at + 1] = u'\n';
            ++at;
        }
    }
    return result;
}

// Writes the text at `out` with every CR LF, lone CR and lone LF as "\n", so that the text
// stays one line of a script; returns the end. At most twice the text's length is written.
inline QChar *WriteLineBreaksAsEscapes(QStringView text, QChar *out)
{
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (in[i] != u'\r' && in[i] != u'\n')
            continue;
        out = std::copy(text.begin() + copied, text.begin() + i, out);
        *out++ = u'\\';
        *out++ = u'n';
        if (in[i] == u'\r' && i + 1 < size && in[i + 1] == u'\n')
            ++i;
        copied = i + 1;
    }
    return std::copy(text.begin() + copied, text.end(), out);
}

} // namespace SsaText
