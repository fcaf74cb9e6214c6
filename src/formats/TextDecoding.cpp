#include "formats/TextDecoding.h"

#include "core/IntegerText.h"
#include "core/SideBySide.h"
#include "formats/CharsetDetector.h"
#include "formats/TextEncoder.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace TextDecoding {

namespace {

constexpr qsizetype BinarySample = 64 * 1024;

// The Unicode form whose byte order mark the bytes start with, or None. UTF-32LE's mark
// begins with UTF-16LE's, so UTF-32 is tried first.
TTextEncoding::TForm MarkedForm(QByteArrayView bytes)
{
    for (TTextEncoding::TForm form : {TTextEncoding::Utf32LE, TTextEncoding::Utf32BE, TTextEncoding::Utf16LE,
                                      TTextEncoding::Utf16BE, TTextEncoding::Utf8Bom})
        if (bytes.startsWith(TTextEncoding(form).ByteOrderMark()))
            return form;
    return TTextEncoding::None;
}

struct TUtf8Scan {
    qsizetype MultiByte = 0;   // valid sequences of two bytes or more
    qsizetype Invalid = 0;     // maximal pieces that start no valid sequence
    qsizetype Tail = 0;        // bytes of a sequence cut off by the end
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing beyond U+10FFFF), counted the way
// decoders replace bad input: one error per maximal piece of a sequence.
TUtf8Scan ScanUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    TUtf8Scan scan;
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const uchar lead = s[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            ++scan.Invalid;
            ++i;
            continue;
        }
        int k = 1;
        for (; k < length && i + k < n; ++k) {
            const uchar c = s[i + k];
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                break;
        }
        if (k == length) {
            ++scan.MultiByte;
            i += length;
        } else if (i + k == n) {
            scan.Tail = n - i;
            i = n;
        } else {
            ++scan.Invalid;
            i += k;
        }
    }
    return scan;
}

// A stray bad byte in a UTF-8 file must not turn the whole file into mojibake; in a file of
// another code page valid UTF-8 sequences are rare and bad ones common.
bool IsMostlyUtf8(const TUtf8Scan &scan)
{
    const qsizetype errors = scan.Invalid + (scan.Tail > 0 ? 1 : 0);
    return scan.MultiByte > 0 && errors * 4 <= scan.MultiByte;
}

// Bytes at the end that begin a UTF-8 sequence the end cuts off; a character is at most four
// bytes, so the last three tell.
qsizetype Utf8Tail(QByteArrayView bytes)
{
    return ScanUtf8(bytes.last(std::min<qsizetype>(bytes.size(), 3))).Tail;
}

// Bytes at the end that hold only the beginning of a character of a Unicode form (a lone
// high surrogate included); code pages are left to the round trip.
qsizetype UnicodeTail(QByteArrayView bytes, const TTextEncoding &encoding)
{
    switch (encoding.Form()) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom: return Utf8Tail(bytes);
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE: {
        const qsizetype odd = bytes.size() % 2;
        if (bytes.size() - odd < 2)
            return odd;
        const QByteArrayView last = bytes.sliced(bytes.size() - odd - 2, 2);
        const uchar high = uchar(encoding.IsBigEndian() ? last[0] : last[1]);
        return odd + (high >= 0xD8 && high <= 0xDB ? 2 : 0);
    }
    case TTextEncoding::Utf32LE:
    case TTextEncoding::Utf32BE: return bytes.size() % 4;
    case TTextEncoding::None:
    case TTextEncoding::Legacy: break;
    }
    return 0;
}

// The line (from 1) that the text's position `end` stands on.
int LineAt(QStringView text, qsizetype end)
{
    int line = 1;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n')))
            ++line;
    }
    return line;
}

// Whether the text, written in an encoding without a byte order mark, would begin with one.
bool WouldLookMarked(QStringView text, const TTextEncoding &encoding)
{
    if (!encoding.ByteOrderMark().isEmpty() || text.isEmpty())
        return false;
    TTextEncoder encoder(encoding);
    return MarkedForm(encoder.Encode(text.first(std::min<qsizetype>(text.size(), 4)))) != TTextEncoding::None;
}

// NULs are taken out of the text, unless that would make the text start with the bytes of a
// byte order mark (FE 00 FF would become FE FF): written back, it would then read as another
// encoding. There they stand as replacement characters instead.
void TakeOutNuls(QString &text, TReadLoss &loss, const TTextEncoding &encoding)
{
    const qsizetype first = text.indexOf(QChar(u'\0'));
    if (first < 0)
        return;
    loss.FirstNulLine = LineAt(text, first);
    QString without = text;
    without.remove(QChar(u'\0'));
    loss.NulCount = int(text.size() - without.size());
    if (WouldLookMarked(without, encoding))
        text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    else
        text = std::move(without);
}

// The lines of encoded bytes, split at CR LF, CR or LF code units of the encoding's width and
// byte order; a piece of a unit at the end belongs to the last line.
std::vector<QByteArrayView> ByteLines(QByteArrayView bytes, const TTextEncoding &encoding)
{
    const int width = encoding.UnitWidth();
    const bool bigEndian = encoding.IsBigEndian();
    const auto unitAt = [&](qsizetype unit) {
        quint32 value = 0;
        for (int k = 0; k < width; ++k)
            value = value << 8 | uchar(bytes[unit * width + (bigEndian ? k : width - 1 - k)]);
        return value;
    };
    std::vector<QByteArrayView> lines;
    const qsizetype units = bytes.size() / width;
    qsizetype start = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const quint32 unit = unitAt(i);
        if (unit != '\r' && unit != '\n')
            continue;
        lines.push_back(bytes.sliced(start * width, (i - start) * width));
        if (unit == '\r' && i + 1 < units && unitAt(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start * width < bytes.size())
        lines.push_back(bytes.sliced(start * width));
    return lines;
}

// Counts the lines whose bytes the text would not be written back as.
void CompareLines(QByteArrayView original, QByteArrayView written, const TTextEncoding &encoding, TReadLoss &loss)
{
    const std::vector<QByteArrayView> before = ByteLines(original, encoding);
    const std::vector<QByteArrayView> after = ByteLines(written, encoding);
    const size_t common = std::min(before.size(), after.size());
    const auto differs = [&](size_t line) {
        if (loss.UndecodableLines++ == 0)
            loss.FirstUndecodableLine = int(line) + 1;
    };
    for (size_t i = 0; i < common; ++i)
        if (before[i] != after[i])
            differs(i);
    for (size_t i = common; i < std::max(before.size(), after.size()); ++i)
        differs(i);
    if (loss.UndecodableLines == 0)
        differs(std::max<size_t>(before.size(), 1) - 1);   // the bytes differ in their breaks alone
}

// Qt's UTF-32 decoder turns a value beyond U+10FFFF into stray surrogates and passes a
// surrogate value through; both are one replacement character here, as in the other forms.
QString DecodeUtf32(QByteArrayView bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 4);
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
        const auto *unit = reinterpret_cast<const uchar *>(bytes.data() + i);
        const char32_t c = bigEndian ? char32_t(unit[0]) << 24 | unit[1] << 16 | unit[2] << 8 | unit[3]
                                     : char32_t(unit[3]) << 24 | unit[2] << 16 | unit[1] << 8 | unit[0];
        if (c > 0x10FFFF || QChar::isSurrogate(c))
            text.append(QChar(QChar::ReplacementCharacter));
        else
            text.append(QChar::fromUcs4(c));
    }
    return text;
}

QString DecodeBody(QByteArrayView body, const TTextEncoding &encoding)
{
    if (encoding.UnitWidth() == 4)
        return DecodeUtf32(body, encoding.IsBigEndian());
    QStringDecoder decoder = encoding.Decoder();
    return decoder.decode(body);
}

bool HoldsBreak(QByteArrayView bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

// Decodes, encodes the text again and compares: whatever does not come back as it was is lost.
TDecodedText Evaluate(QByteArrayView bytes, const TTextEncoding &encoding)
{
    TDecodedText result;
    result.Encoding = encoding;
    qsizetype tail = UnicodeTail(bytes, encoding);
    const QByteArrayView body = bytes.first(bytes.size() - tail);
    result.Text = DecodeBody(body, encoding);
    TTextEncoder encoder(encoding);
    const QByteArray written = encoder.Encode(result.Text);
    if (written != body) {
        // The code page converters drop a multi-byte sequence cut off by the end.
        const qsizetype missing = body.size() - written.size();
        if (!encoding.IsUnicode() && body.startsWith(written) && missing < 4 && !HoldsBreak(body.last(missing)))
            tail = missing;
        else
            CompareLines(body, written, encoding, result.Loss);
    }
    if (tail > 0)
        result.Loss.TruncatedLine = LineAt(result.Text, result.Text.size());
    TakeOutNuls(result.Text, result.Loss, result.Encoding);
    return result;
}

// Decodes UTF-8 that holds no character cut off at its end; false when the converter
// finds the bytes invalid. A large text is decoded in two halves side by side. The first
// half ends after a line feed, which in UTF-8 never stands inside a character, so each half
// holds whole characters. Both are written into one string: the second half first where the
// first cannot reach, then moved down behind it.
bool DecodeUtf8SideBySide(QByteArrayView bytes, const TTextEncoding &encoding, QString &text)
{
    constexpr qsizetype SideBySideBytes = 4 << 20;
    const char *middleFeed = bytes.size() >= SideBySideBytes
                                 ? std::find(bytes.begin() + bytes.size() / 2, bytes.end(), '\n')
                                 : bytes.end();
    if (middleFeed == bytes.end()) {
        QStringDecoder decoder = encoding.Decoder();
        text = decoder.decode(bytes);
        return !decoder.hasError();
    }
    const qsizetype middle = middleFeed + 1 - bytes.begin();
    const qsizetype firstRoom = encoding.Decoder().requiredSpace(middle);
    text = QString(firstRoom + encoding.Decoder().requiredSpace(bytes.size() - middle), Qt::Uninitialized);
    QChar *const begin = text.data();
    const auto decodeHalf = [&](QByteArrayView half, QChar *out, QChar *&end, bool &failed) {
        QStringDecoder decoder = encoding.Decoder();
        end = decoder.appendToBuffer(out, half);
        failed = decoder.hasError();
    };
    QChar *firstEnd = nullptr;
    QChar *secondEnd = nullptr;
    bool firstFailed = false;
    bool secondFailed = false;
    RunSideBySide([&] { decodeHalf(bytes.first(middle), begin, firstEnd, firstFailed); },
                  [&] { decodeHalf(bytes.sliced(middle), begin + firstRoom, secondEnd, secondFailed); });
    if (firstFailed || secondFailed)
        return false;
    const QChar *end = std::copy(begin + firstRoom, secondEnd, firstEnd);
    text.truncate(end - begin);
    return true;
}

// Strictly valid UTF-8 writes back as the same bytes: no round trip is needed to know it.
// Qt's converter reports every invalid sequence (overlong forms, surrogates, values past
// U+10FFFF), so the bytes need no scan of their own; only a sequence cut off by the end,
// which the converter keeps waiting for more input, is looked for separately. Nothing when
// the bytes are not valid UTF-8.
std::optional<TDecodedText> DecodeValidUtf8(QByteArrayView bytes, const TTextEncoding &encoding)
{
    if (Utf8Tail(bytes) != 0)
        return std::nullopt;
    TDecodedText result;
    if (!DecodeUtf8SideBySide(bytes, encoding, result.Text))
        return std::nullopt;
    result.Encoding = encoding;
    TakeOutNuls(result.Text, result.Loss, result.Encoding);
    return result;
}

// The length of the sequence a lead byte starts, for a byte that ScanUtf8 takes as one.
qsizetype SequenceLength(uchar lead)
{
    return lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : 2);
}

// A time line of SRT ("00:00:01,000 --> ...") or an event or the events header of SSA/ASS.
// Subtitles may hold any characters in their texts, control characters among them; what makes
// a file a subtitle file is its structure, and a binary file holds such a line only by chance.
bool HoldsSubtitleLine(QByteArrayView text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView line = text.sliced(start, end - start);
        const qsizetype arrow = line.indexOf("-->");
        if (arrow > 0) {
            const QByteArrayView before = line.first(arrow);
            if (before.contains(':') && std::any_of(before.begin(), before.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return true;
        }
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.startsWith("Dialogue:") || trimmed.compare("[Events]", Qt::CaseInsensitive) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsChineseCodePage(const QByteArray &name)
{
    for (const char *family : {"GB18030", "GBK", "GB2312"})
        if (name.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every pair of bytes of Big5, and many of Windows-1252, is also a valid GB18030 pair, so a
// lossless GB18030 reading proves little. Simplified Chinese text is written almost wholly in
// GB2312's block of pairs (leads A1..F7, trails A1..FE) and never holds a private-use
// character; text in another code page read as GB18030 falls outside that block (a trail
// below A1, a lead in the GBK extensions) or lands on private-use codes. Four-byte sequences
// exist in GB18030 alone and count for it.
bool ReadsAsSimplifiedChinese(QByteArrayView bytes, QStringView text)
{
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; }))
        return false;
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype inGb2312 = 0;
    qsizetype outside = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const uchar lead = s[i];
        if (lead < 0x81 || lead == 0xFF || i + 1 >= n)
            continue;
        const uchar trail = s[i + 1];
        if (trail >= 0x30 && trail <= 0x39) {
            ++inGb2312;
            i += 3;
        } else if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) {
            ++(lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 ? inGb2312 : outside);
            ++i;
        }
    }
    return inGb2312 >= 4 * outside;
}

bool IsBinaryControl(char32_t c)
{
    // Tab, the line and page breaks, SUB (an old end-of-file mark) and ESC (terminal colours)
    // do occur in text files; NUL is counted as a loss of a text file instead.
    return (c >= 0x01 && c <= 0x08) || (c >= 0x0E && c <= 0x19) || (c >= 0x1C && c <= 0x1F);
}

// Whether a line is one the SRT reader takes for a time line: a colon, a decimal sign and an
// arrow. In a text of an ASCII-compatible code page these bytes are the characters.
bool IsTimeLine(QByteArrayView line)
{
    return line.contains(':') && (line.contains(',') || line.contains('.')) && line.contains("-->");
}

bool IsBlankLine(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return uchar(c) <= 32; });
}

// A record's number line as the SRT reader takes it: digits are ASCII in every code page
// considered here, so the bytes read as Latin-1 tell.
bool IsNumberLine(QByteArrayView line)
{
    const QString text = QString::fromLatin1(line);
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    qint32 value = 0;
    return IntegerText::ToInt32(QStringView(text).sliced(i), value);
}

// Tells, line by line, which lines the SRT reader takes for a record's time line or number, which
// a save writes anew: the first two lines of the text (blanks and control characters before it
// are skipped), and a time line after a blank line and a number line. A line that merely looks
// like a time line inside a record's text is kept by a save as it is.
class TRewrittenLines {
public:
    bool Next(QByteArrayView bytes)
    {
        // The reader sees the text with its NULs taken out.
        const QByteArray withoutNuls = bytes.contains('\0') ? bytes.toByteArray().replace('\0', "") : QByteArray();
        const QByteArrayView line = withoutNuls.isNull() ? bytes : QByteArrayView(withoutNuls);
        const bool rewritten = FIndex < 2 || (FBlankThenNumber && IsTimeLine(line));
        FBlankThenNumber = FBlank && IsNumberLine(line);
        FBlank = IsBlankLine(line);
        ++FIndex;
        return rewritten;
    }

private:
    int FIndex = 0;
    bool FBlank = false;
    bool FBlankThenNumber = false;
};

// The bytes without those beyond ASCII in the lines a save writes anew (see TRewrittenLines).
// Nothing when no such line holds any, or when no other line does (then there is nothing else
// to judge by).
std::optional<QByteArray> WithoutNonAsciiInTimeLines(QByteArrayView bytes)
{
    const auto beyondAscii = [](char c) { return uchar(c) >= 0x80; };
    QByteArray kept;
    bool tidied = false;
    bool othersBeyondAscii = false;
    qsizetype copied = 0;   // bytes up to here are in `kept` already
    qsizetype start = std::find_if(bytes.begin(), bytes.end(), [](char c) { return uchar(c) > 32; }) - bytes.begin();
    TRewrittenLines rewritten;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        const bool writtenAnew = rewritten.Next(line);
        if (std::any_of(line.begin(), line.end(), beyondAscii)) {
            if (writtenAnew) {
                if (!tidied)
                    kept.reserve(bytes.size());
                tidied = true;
                kept.append(bytes.sliced(copied, start - copied));
                std::copy_if(line.begin(), line.end(), std::back_inserter(kept), [&](char c) { return !beyondAscii(c); });
                copied = end;
            } else {
                othersBeyondAscii = true;
            }
        }
        const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    if (!tidied || !othersBeyondAscii)
        return std::nullopt;
    kept.append(bytes.sliced(copied));
    return kept;
}

// The choice for bytes without a byte order mark that are not valid UTF-8.
TDecodedText DecodeNotUtf8(QByteArrayView bytes)
{
    const TUtf8Scan scan = ScanUtf8(bytes);
    if (IsMostlyUtf8(scan))
        return Evaluate(bytes, TTextEncoding::Utf8);

    const QByteArray legacyPage = TTextEncoding::LegacyCodePage();
    TDecodedText legacy = Evaluate(bytes, TTextEncoding::CodePage(legacyPage));
    const bool legacyLossless = legacy.Loss.Weight() == 0;
    if (legacyLossless && (!IsChineseCodePage(legacyPage) || ReadsAsSimplifiedChinese(bytes, legacy.Text)))
        return legacy;
    std::optional<TDecodedText> guessed;
    const QByteArray guess = CharsetDetector::GuessCodePage(bytes);
    if (!guess.isEmpty() && !(TTextEncoding::CodePage(guess) == legacy.Encoding)
        && !(legacyLossless && IsChineseCodePage(guess))) {
        guessed = Evaluate(bytes, TTextEncoding::CodePage(guess));
        if (guessed->Loss.Weight() == 0)
            return *guessed;
    }
    // Nothing reads the bytes better: a lossless reading in the legacy code page stands.
    if (legacyLossless)
        return legacy;
    TDecodedText best = Evaluate(bytes, TTextEncoding::Utf8);
    if (legacy.Loss.Weight() < best.Loss.Weight())
        best = std::move(legacy);
    if (guessed && guessed->Loss.Weight() < best.Loss.Weight())
        best = std::move(*guessed);
    return best;
}

} // namespace

TDecodedText Decode(QByteArrayView bytes)
{
    if (const TTextEncoding::TForm form = MarkedForm(bytes); form != TTextEncoding::None) {
        const TTextEncoding encoding(form);
        const QByteArrayView body = bytes.sliced(encoding.ByteOrderMark().size());
        if (form == TTextEncoding::Utf8Bom)
            if (std::optional<TDecodedText> valid = DecodeValidUtf8(body, encoding))
                return std::move(*valid);
        return Evaluate(body, encoding);
    }
    if (std::optional<TDecodedText> valid = DecodeValidUtf8(bytes, TTextEncoding::Utf8))
        return std::move(*valid);
    // A save writes every time line anew, in ASCII: bytes beyond ASCII there are damage, and
    // were they to sway the choice, the file would open in another encoding after its first
    // save. The encoding is chosen by the other bytes; the file is read whole in it.
    if (const std::optional<QByteArray> judged = WithoutNonAsciiInTimeLines(bytes)) {
        const bool utf8 = ScanUtf8(*judged).Invalid == 0 && Utf8Tail(*judged) == 0;
        return Evaluate(bytes, utf8 ? TTextEncoding(TTextEncoding::Utf8) : DecodeNotUtf8(*judged).Encoding);
    }
    return DecodeNotUtf8(bytes);
}

TDecodedText DecodeAs(QByteArrayView bytes, const TTextEncoding &encoding)
{
    TTextEncoding chosen = encoding;
    if (chosen.Form() == TTextEncoding::Utf8 || chosen.Form() == TTextEncoding::Utf8Bom)
        chosen = MarkedForm(bytes) == TTextEncoding::Utf8Bom ? TTextEncoding::Utf8Bom : TTextEncoding::Utf8;
    else if (chosen.Form() == TTextEncoding::None)
        chosen = TTextEncoding::CodePage(TTextEncoding::LegacyCodePage());
    const QByteArrayView mark = chosen.ByteOrderMark();
    return Evaluate(bytes.startsWith(mark) ? bytes.sliced(mark.size()) : bytes, chosen);
}

bool TUtf8Pieces::Decode(QByteArrayView piece, QString &text)
{
    if (!FStarted) {
        FStarted = true;
        // Another form's mark is a file for Decode; a piece is never shorter than a mark
        // unless it is the whole file.
        const TTextEncoding::TForm form = MarkedForm(piece);
        if (form != TTextEncoding::None && form != TTextEncoding::Utf8Bom)
            return false;
        FMarked = form == TTextEncoding::Utf8Bom;
        if (FMarked)
            piece = piece.sliced(TTextEncoding(form).ByteOrderMark().size());
    }
    if (piece.contains('\0'))
        return false;
    // Qt's converter is as strict as ScanUtf8 (it reports overlong forms, surrogates, values
    // past U+10FFFF and cut-off sequences), so the piece needs no scan of its own: only a
    // character the piece's end cuts off waits for the next piece.
    QStringDecoder decoder = Encoding().Decoder();
    if (!FCarry.isEmpty()) {
        const qsizetype missing = std::min(SequenceLength(uchar(FCarry[0])) - FCarry.size(), piece.size());
        FCarry += piece.first(missing).toByteArray();
        piece = piece.sliced(missing);
        if (FCarry.size() < SequenceLength(uchar(FCarry[0])))
            return true;
        text += decoder.decode(FCarry);
        FCarry.clear();
    }
    const qsizetype tail = Utf8Tail(piece);
    text += decoder.decode(piece.first(piece.size() - tail));
    FCarry = piece.last(tail).toByteArray();
    return !decoder.hasError();
}

bool LooksBinary(QByteArrayView bytes)
{
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), BinarySample));
    qsizetype controls = 0;
    qsizetype units = 0;
    const TTextEncoding marked(MarkedForm(sample));
    if (marked.UnitWidth() > 1) {
        const QString text = DecodeBody(sample.sliced(marked.ByteOrderMark().size()), marked);
        units = text.size();
        controls = std::count_if(text.begin(), text.end(), [](QChar c) { return IsBinaryControl(c.unicode()); });
        if (controls >= 8 && controls * 50 >= units)
            return !HoldsSubtitleLine(text.toLatin1());   // the lines looked for are ASCII
    } else {
        units = sample.size();
        controls = std::count_if(sample.begin(), sample.end(), [](char c) { return IsBinaryControl(uchar(c)); });
        if (controls >= 8 && controls * 50 >= units)
            return !HoldsSubtitleLine(sample);
    }
    return false;
}

} // namespace TextDecoding
