#pragma once

#include <QString>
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

// Appends `text` to `out`, its plain runs in one piece each. At each special character,
// `writeSpecial(at)` appends what stands for the character at `at` and returns the index of
// the last character it took care of: `at` itself, or further for a sequence written as one.
template <typename IsSpecial, typename WriteSpecial>
void AppendWithSpecials(QString &out, QStringView text, IsSpecial isSpecial, WriteSpecial writeSpecial)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype plain = NextSpecial(text, i, isSpecial);
        out += text.sliced(i, plain - i);
        if (plain == text.size())
            break;
        i = writeSpecial(plain);
    }
}
