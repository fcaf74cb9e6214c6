#pragma once

#include "formats/ReadLoss.h"
#include "formats/TextEncoding.h"

#include <QByteArrayView>
#include <QString>

// A file's text as read, the encoding it was read in, and what reading it could not keep.
struct TDecodedText {
    QString Text;
    TTextEncoding Encoding;
    TReadLoss Loss;
};

namespace TextDecoding {

// Reads the bytes in the encoding they most likely are, in this order: a byte order mark;
// valid UTF-8; UTF-8 with a few bad bytes among many good multi-byte characters; the legacy
// code page where it reads every byte and, when that is a Chinese one (GB18030, GBK, GB2312),
// the text reads as simplified Chinese; the code page a charset detector guesses where it
// reads every byte (Big5 and the Western code pages among them); the legacy code page where it
// reads every byte after all; otherwise whichever of these loses least. A read is lossless only when
// the text, encoded again, gives back the very bytes of the file. NUL characters are taken
// out of the text and counted as lost.
TDecodedText Decode(QByteArrayView bytes);

// Reads the bytes in the given encoding; its byte order mark, when the bytes start with it,
// is not text. For UTF-8 the mark, when present, decides between the forms with and without.
TDecodedText DecodeAs(QByteArrayView bytes, const TTextEncoding &encoding);

// Decodes a file given in pieces while it is strictly valid UTF-8 without NULs, the case in
// which Decode reads it losslessly as UTF-8 (with its byte order mark when it has one) and
// keeps nothing but the text. Anything else is for Decode, given the whole file.
class TUtf8Pieces {
public:
    // Appends the text of the next piece to `text`. False when the bytes read so far are
    // not such a file; this object is then of no further use.
    bool Decode(QByteArrayView piece, QString &text);
    // False when the file ended inside a character.
    bool Finish() const { return FCarry.isEmpty(); }
    // What Decode would say of the file, once every piece decoded and Finish is true.
    TTextEncoding Encoding() const { return FMarked ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8; }

private:
    QByteArray FCarry;   // the start of a character that the next piece ends
    bool FStarted = false;
    bool FMarked = false;
};

// Whether the bytes are not text at all: a good share of control characters that no text
// holds (NUL aside, which a damaged text file may hold too) and no line of a subtitle file
// (an SRT time line, an SSA event), judged on the first 64 KB.
bool LooksBinary(QByteArrayView bytes);

} // namespace TextDecoding
