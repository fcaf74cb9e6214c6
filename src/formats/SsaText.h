#pragma once

#include <QStringView>

// Small text rules shared by the SSA readers.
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

} // namespace SsaText
