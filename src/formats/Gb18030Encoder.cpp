#include "formats/Gb18030Encoder.h"

#include <QStringEncoder>
#include <QtEndian>

#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes of each character of the basic plane, up to four, and how many there are.
struct TGb18030Table {
    std::array<quint32, 0x10000> Bytes{};
    std::array<quint8, 0x10000> Length{};
};

bool IsSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

std::unique_ptr<TGb18030Table> BuildTable()
{
    QString all;
    all.reserve(0x10000);
    for (char32_t c = 0; c < 0x10000; ++c)
        if (!IsSurrogate(char16_t(c)))
            all.append(QChar(char16_t(c)));
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return nullptr;
    const QByteArray bytes = encoder.encode(all);
    if (encoder.hasError())
        return nullptr;
    // Split the output again: a byte below 0x80 stands alone, a lead byte followed by a
    // digit starts four bytes, any other lead byte two.
    auto table = std::make_unique<TGb18030Table>();
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (IsSurrogate(char16_t(c)))
            continue;
        if (at >= size)
            return nullptr;
        const int length = in[at] < 0x80 ? 1 : (at + 1 < size && in[at + 1] >= 0x30 && in[at + 1] <= 0x39 ? 4 : 2);
        if (at + length > size)
            return nullptr;
        quint32 packed = 0;
        for (int i = 0; i < length; ++i)
            packed |= quint32(in[at + i]) << (8 * i);
        table->Bytes[c] = packed;
        table->Length[c] = quint8(length);
        at += length;
    }
    return at == size ? std::move(table) : nullptr;
}

const TGb18030Table *Table()
{
    static const std::unique_ptr<TGb18030Table> table = BuildTable();
    return table.get();
}

// The four bytes of a character beyond the basic plane: its offset from U+10000 counted in
// the digits of the sequence, lead bytes from 0x90.
char *WriteSupplementary(char32_t c, char *out)
{
    quint32 linear = c - 0x10000;
    const char b4 = char(0x30 + linear % 10);
    linear /= 10;
    const char b3 = char(0x81 + linear % 126);
    linear /= 126;
    const char b2 = char(0x30 + linear % 10);
    const char b1 = char(0x90 + linear / 10);
    *out++ = b1;
    *out++ = b2;
    *out++ = b3;
    *out++ = b4;
    return out;
}

} // namespace

bool TGb18030Encoder::Available()
{
    return Table() != nullptr;
}

QByteArray TGb18030Encoder::Encode(QStringView text, bool &failed)
{
    const TGb18030Table &table = *Table();
    // Two bytes per character hold everything but four-byte sequences, which are rare; the
    // array grows when they come.
    QByteArray bytes(text.size() * 2 + 16, Qt::Uninitialized);
    char *out = bytes.data();
    // Every step below writes at most 8 bytes, so this much room is left before each.
    char *limit = out + bytes.size() - 8;
    const char16_t *in = text.utf16();
    const char16_t *end = in + text.size();
    while (in < end) {
        if (out > limit) {
            const qsizetype written = out - bytes.constData();
            bytes.resize(bytes.size() + (end - in) * 2 + 16);
            out = bytes.data() + written;
            limit = bytes.data() + bytes.size() - 8;
        }
        const char16_t c = *in;
        if (c < 0x80) {
#if defined(__SSE2__)
            // Subtitle texts are largely ASCII, which stays as it is: eight characters at a
            // time, up to the first other one. All eight bytes are stored, the room is there;
            // those past the ASCII ones are written over next.
            if (end - in >= 8) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
                const unsigned ascii = unsigned(_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(chunk, _mm_set1_epi16(qint16(0xFF80))), _mm_setzero_si128())));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(chunk, chunk));
                const int count = ascii == 0xFFFF ? 8 : __builtin_ctz(~ascii) / 2;   // two mask bits a character
                in += count;
                out += count;
                continue;
            }
#endif
            *out++ = char(c);
            ++in;
            continue;
        }
        ++in;
        if (!IsSurrogate(c)) {
            // All four bytes are stored, the room is there; only `length` of them count.
            const quint32 packed = qToLittleEndian(table.Bytes[c]);
            std::memcpy(out, &packed, 4);
            out += table.Length[c];
            continue;
        }
        if (c <= 0xDBFF && in < end && *in >= 0xDC00 && *in <= 0xDFFF) {
            out = WriteSupplementary(QChar::surrogateToUcs4(c, *in++), out);
            continue;
        }
        failed = true;
        *out++ = '?';
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}
