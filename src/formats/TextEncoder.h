#pragma once

#include "formats/TextEncoding.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QStringView>

class TLineList;

// Writes text in a file's encoding and reports every character it cannot write, also where
// the converters write a stand-in without reporting it (Latin-1 writes '?', UTF-32 U+FFFD for
// a lone surrogate, some code pages a look-alike). GB18030, the default code page, is written
// by table and holds every character.
class TTextEncoder {
public:
    explicit TTextEncoder(const TTextEncoding &encoding);

    // The text without a byte order mark. The error flag, once set, stays set.
    QByteArray Encode(QStringView text);
    bool HasError() const { return FLost || FEncoder.hasError(); }

    // Where the lines first hold a character the encoding cannot write, for the user.
    static QString DescribeFirstUnencodable(const TLineList &lines, const TTextEncoding &encoding);

private:
    QStringEncoder FEncoder;
    QByteArray FCodePage;   // a code page whose output is read back to check it
    bool FLatin1 = false;
    bool FUtf32 = false;
    bool FGb18030 = false;
    bool FLost = false;
};
