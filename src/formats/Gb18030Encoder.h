#pragma once

#include <QByteArray>
#include <QStringView>

// GB18030 written by table instead of through the general converter, which costs a good
// deal per character on texts of millions of them. The table is the converter's own output
// for every character of the basic plane, taken once per process; the planes above follow
// GB18030's arithmetic for four-byte sequences.
class TGb18030Encoder {
public:
    // False when the converter could not supply the table; the caller then converts as before.
    static bool Available();
    // The text in GB18030. A lone surrogate, which no encoding can hold, sets `failed` and
    // is written as '?'.
    static QByteArray Encode(QStringView text, bool &failed);
};
