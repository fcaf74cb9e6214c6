#pragma once

#include <QStringView>

// Where the next character that a writer must treat specially stands in `text` from `from`
// on, or the text's size: the plain run before it is appended in one piece, as appending
// character by character costs a check of the buffer for each.
template <typename IsSpecial>
qsizetype NextSpecial(QStringView text, qsizetype from, IsSpecial isSpecial)
{
    while (from < text.size() && !isSpecial(text[from].unicode()))
        ++from;
    return from;
}
