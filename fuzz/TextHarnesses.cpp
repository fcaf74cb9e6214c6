#include "FuzzHarnesses.h"

#include "formats/TextDecoding.h"
#include "formats/TextEncoder.h"

#include <QByteArray>

#include <cstring>

namespace FuzzHarness {

namespace {

QByteArrayView View(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

int LineCount(const QString &text)
{
    return int(text.count(u'\n') + text.count(u'\r') - text.count(QStringLiteral("\r\n"))) + 1;
}

// What a decoder says about its own result: a lossless read writes back as the very bytes
// (after the mark), and every loss names a line of the text or the one after it.
void CheckDecoded(QByteArrayView bytes, const TDecodedText &decoded)
{
    const TReadLoss &loss = decoded.Loss;
    const int lines = LineCount(decoded.Text) + loss.NulCount;   // a NUL can hold a line's place
    Check(loss.UndecodableLines >= 0 && loss.NulCount >= 0, "a negative loss");
    Check((loss.UndecodableLines == 0) == (loss.FirstUndecodableLine == 0), "undecodable lines without a first line");
    Check((loss.NulCount == 0) == (loss.FirstNulLine == 0), "NULs without a first line");
    Check(loss.FirstUndecodableLine <= lines + 1 && loss.FirstNulLine <= lines + 1 && loss.TruncatedLine <= lines + 1,
          "a loss placed beyond the text");
    Check(!decoded.Text.contains(QChar(u'\0')), "a NUL left in the text");
    if (!loss.IsLossless())
        return;
    const QByteArrayView mark = decoded.Encoding.ByteOrderMark();
    const QByteArrayView body = bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes;
    TTextEncoder encoder(decoded.Encoding);
    Check(encoder.Encode(decoded.Text) == body, "a read called lossless does not write back as the same bytes");
}

// Text encoded and decoded again is the same text, or the decoder reports a loss.
void CheckEncodeDecode(const QString &text, const TTextEncoding &encoding)
{
    // Without a mark of its own, UTF-8 text that starts with U+FEFF is read as marked UTF-8.
    if (encoding.Form() == TTextEncoding::Utf8 && text.startsWith(QChar(0xFEFF)))
        return;
    TTextEncoder encoder(encoding);
    const QByteArray body = encoder.Encode(text);
    if (encoder.HasError())
        return;
    const QByteArray bytes = encoding.ByteOrderMark().toByteArray() + body;
    const TDecodedText decoded = TextDecoding::DecodeAs(bytes, encoding);
    CheckDecoded(bytes, decoded);
    if (decoded.Text != text)
        Check(!decoded.Loss.IsLossless(), "encoded text reads back changed with no loss reported");
}

} // namespace

void EncodingRoundTrip(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = View(data, size);
    (void)TextDecoding::LooksBinary(bytes);
    CheckDecoded(bytes, TextDecoding::Decode(bytes));
    if (size == 0)
        return;
    // The first byte picks an encoding; the rest is bytes to read in it, and, taken as UTF-16
    // code units, text to write in it.
    const QList<TEncodingChoice> &choices = EncodingChoices();
    const TTextEncoding &encoding = choices[data[0] % choices.size()].Encoding;
    const QByteArrayView rest = bytes.sliced(1);
    CheckDecoded(rest, TextDecoding::DecodeAs(rest, encoding));
    QString text(rest.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), rest.data(), size_t(text.size()) * 2);
    CheckEncodeDecode(text, encoding);
}

} // namespace FuzzHarness
