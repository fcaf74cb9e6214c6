#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// Copies many short texts into a few large blocks and hands out strings that share a block
// instead of owning an allocation each: a table of a million subtitles then costs the
// characters of its texts rather than a heap block, its header and its padding per text.
// A block lives as long as a string of it does; a string changed later detaches from it as
// any shared string does.
//
// The strings are not followed by a '\0' in memory, which only QString::utf16() callers that
// expect one would notice.
class TTextArena {
public:
    // An empty text gives an empty string that is not null.
    QString Copy(QStringView text);
    // The lines joined by `separator`, as one string.
    template <typename TLines>
    QString Join(int count, TLines line, QStringView separator);

private:
    // Room for `size` characters: a pointer to write them to and the string that shows them.
    QChar *Reserve(qsizetype size, QString &text);

    QString FBlock;
    qsizetype FUsed = 0;
};

template <typename TLines>
QString TTextArena::Join(int count, TLines line, QStringView separator)
{
    qsizetype size = qsizetype(std::max(count - 1, 0)) * separator.size();
    for (int i = 0; i < count; ++i)
        size += line(i).size();
    QString text;
    QChar *out = Reserve(size, text);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out = std::copy(separator.begin(), separator.end(), out);
        const QStringView part = line(i);
        out = std::copy(part.begin(), part.end(), out);
    }
    return text;
}
