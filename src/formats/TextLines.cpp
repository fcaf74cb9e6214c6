#include "formats/TextLines.h"

#include "core/Errors.h"
#include "formats/Gb18030Encoder.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

using Flag = QStringConverter::Flag;

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF", 3);
constexpr QByteArrayView Utf16LEMark("\xFF\xFE", 2);
constexpr QByteArrayView Utf16BEMark("\xFE\xFF", 2);

QByteArray &LegacyName()
{
    static QByteArray name("GB18030");
    return name;
}

QString NativeName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QByteArrayView ByteOrderMark(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8Bom: return Utf8Mark;
    case TTextEncoding::Utf16LE: return Utf16LEMark;
    case TTextEncoding::Utf16BE: return Utf16BEMark;
    case TTextEncoding::None:
    case TTextEncoding::Legacy:
    case TTextEncoding::Utf8: break;
    }
    return {};
}

QString EncodingName(TTextEncoding encoding)
{
    switch (encoding) {
    case TTextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TTextEncoding::Utf8Bom: return QStringLiteral("UTF-8（带 BOM）");
    case TTextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TTextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TTextEncoding::None:
    case TTextEncoding::Legacy: break;
    }
    return QString::fromLatin1(LegacyName());
}

// Reports every character it cannot write. Qt's own Latin-1 encoder writes '?' for them
// and reports nothing, so for it the characters beyond U+00FF are checked here.
class TCheckedEncoder {
public:
    explicit TCheckedEncoder(TTextEncoding encoding) : FEncoder(Make(encoding))
    {
        const bool legacy = encoding == TTextEncoding::None || encoding == TTextEncoding::Legacy;
        FLatin1 = legacy && QStringConverter::encodingForName(LegacyName().constData()) == QStringConverter::Latin1;
        FGb18030 = legacy && LegacyName().compare("GB18030", Qt::CaseInsensitive) == 0 && TGb18030Encoder::Available();
    }

    QByteArray encode(QStringView text)
    {
        if (FGb18030)
            return TGb18030Encoder::Encode(text, FLost);
        if (FLatin1 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            FLost = true;
        return FEncoder.encode(text);
    }
    bool hasError() const { return FLost || FEncoder.hasError(); }

private:
    // Stateless, so that a lone surrogate at the end of the input counts as an error instead
    // of waiting in the encoder for a partner that never comes.
    static QStringEncoder Make(TTextEncoding encoding)
    {
        switch (encoding) {
        case TTextEncoding::Utf8:
        case TTextEncoding::Utf8Bom: return QStringEncoder(QStringConverter::Utf8, Flag::Stateless);
        case TTextEncoding::Utf16LE: return QStringEncoder(QStringConverter::Utf16LE, Flag::Stateless);
        case TTextEncoding::Utf16BE: return QStringEncoder(QStringConverter::Utf16BE, Flag::Stateless);
        case TTextEncoding::None:
        case TTextEncoding::Legacy: break;
        }
        return QStringEncoder(LegacyName().constData(), Flag::Stateless);
    }

    QStringEncoder FEncoder;
    bool FLatin1 = false;
    bool FGb18030 = false;   // the default code page, written by table
    bool FLost = false;
};

QByteArrayView UpToNul(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return bytes;   // memchr must not see the null pointer of an empty view
    const void *nul = std::memchr(bytes.data(), 0, size_t(bytes.size()));
    return nul ? bytes.first(static_cast<const char *>(nul) - bytes.data()) : bytes;
}

QString CutAtNul(QString text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

// The decoded text, cut at its first NUL.
QString ReadText(QByteArrayView bytes, TTextEncoding &encoding)
{
    // ConvertInitialBom: the file's mark is skipped here already, so one behind it is text.
    constexpr auto flags = Flag::Stateless | Flag::ConvertInitialBom;
    if (bytes.startsWith(Utf8Mark)) {
        encoding = TTextEncoding::Utf8Bom;
        return CutAtNul(QStringDecoder(QStringConverter::Utf8, flags).decode(bytes.sliced(Utf8Mark.size())));
    }
    if (bytes.startsWith(Utf16LEMark)) {
        encoding = TTextEncoding::Utf16LE;
        return CutAtNul(QStringDecoder(QStringConverter::Utf16LE, flags).decode(bytes.sliced(Utf16LEMark.size())));
    }
    if (bytes.startsWith(Utf16BEMark)) {
        encoding = TTextEncoding::Utf16BE;
        return CutAtNul(QStringDecoder(QStringConverter::Utf16BE, flags).decode(bytes.sliced(Utf16BEMark.size())));
    }
    // In UTF-8 a zero byte is always a NUL, and only the text before it decides, so junk
    // after it cannot make a UTF-8 file legacy. Stateless: a sequence cut off at the end
    // counts as invalid instead of waiting for more input.
    QStringDecoder utf8(QStringConverter::Utf8, flags);
    QString text = utf8.decode(UpToNul(bytes));
    if (!utf8.hasError()) {
        encoding = TTextEncoding::Utf8;
        return text;
    }
    // Decoded whole before looking for a NUL: the code page is a setting, and not every
    // code page keeps the zero byte out of its multi-byte sequences.
    encoding = TTextEncoding::Legacy;
    return CutAtNul(QStringDecoder(LegacyName().constData(), Flag::Stateless).decode(bytes));
}

// One code point, or one lone surrogate, starting at index.
QStringView CodePointAt(QStringView line, qsizetype index)
{
    const bool pair = line[index].isHighSurrogate() && index + 1 < line.size() && line[index + 1].isLowSurrogate();
    return line.sliced(index, pair ? 2 : 1);
}

QString DescribeCodePoint(QStringView codePoint)
{
    const char32_t value =
        codePoint.size() == 2 ? QChar::surrogateToUcs4(codePoint[0], codePoint[1]) : codePoint[0].unicode();
    const QString code = QStringLiteral("U+%1").arg(uint(value), 4, 16, QLatin1Char('0')).toUpper();
    if (codePoint.size() == 1 && codePoint[0].isSurrogate())
        return QStringLiteral("%1（不成对的代理项）").arg(code);
    return QStringLiteral("“%1”（%2）").arg(codePoint.toString(), code);
}

// Runs only after the whole text has failed. A converter's error flag never goes down
// again, so feeding one piece by piece shows where it first failed.
QString DescribeFirstUnencodable(const TLineList &lines, TTextEncoding encoding)
{
    TCheckedEncoder lineEncoder(encoding);
    for (int row = 0; row < lines.Count(); ++row) {
        const QStringView line = lines.Line(row);
        QByteArray ignored = lineEncoder.encode(line);
        if (!lineEncoder.hasError())
            continue;
        TCheckedEncoder charEncoder(encoding);
        for (qsizetype i = 0; i < line.size();) {
            const QStringView codePoint = CodePointAt(line, i);
            ignored = charEncoder.encode(codePoint);
            if (charEncoder.hasError())
                return QStringLiteral("第 %1 行的字符 %2 无法用该编码表示").arg(row + 1).arg(DescribeCodePoint(codePoint));
            i += codePoint.size();
        }
        return QStringLiteral("第 %1 行含有无法用该编码表示的字符").arg(row + 1);
    }
    return QStringLiteral("文本含有无法用该编码表示的字符");
}

} // namespace

void TTextLines::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("无法打开文件“%1”：%2").arg(NativeName(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("无法读取文件“%1”：%2").arg(NativeName(fileName), file.errorString()));
    LoadFromBytes(bytes);
}

void TTextLines::SaveToFile(const QString &fileName) const
{
    // Encode first: a text the encoding cannot hold must fail before the disk is touched.
    const QByteArray bytes = Encode(fileName);
    const QByteArrayView mark = ByteOrderMark(FEncoding);
    // No direct-write fallback: writing in place would lose the old file on a failure
    // half-way, which is exactly what saving through a temporary file prevents.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("无法创建文件“%1”：%2").arg(NativeName(fileName), file.errorString()));
    if (file.write(mark.data(), mark.size()) != mark.size() || file.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("无法写入文件“%1”：%2").arg(NativeName(fileName), file.errorString()));
    if (!file.commit())
        throw EFileError(QStringLiteral("无法保存文件“%1”：%2").arg(NativeName(fileName), file.errorString()));
}

void TTextLines::LoadFromBytes(const QByteArray &bytes)
{
    TTextEncoding encoding = TTextEncoding::None;
    SetText(ReadText(bytes, encoding));
    FEncoding = encoding;
}

QByteArray TTextLines::ToBytes() const
{
    return ByteOrderMark(FEncoding).toByteArray() + Encode(QString());
}

QByteArray TTextLines::Encode(const QString &fileName) const
{
    // One call for the whole text: the converters cost a good deal per call, and the
    // list's text already has every line followed by CR LF.
    TCheckedEncoder encoder(FEncoding);
    QByteArray bytes = encoder.encode(Text());
    if (!encoder.hasError())
        return bytes;
    const QString where = DescribeFirstUnencodable(*this, FEncoding);
    if (fileName.isEmpty())
        throw EEncodingError(QStringLiteral("无法以 %1 编码保存文本：%2。").arg(EncodingName(FEncoding), where));
    throw EEncodingError(QStringLiteral("无法以 %1 编码保存文件“%2”：%3。文件未被改动。")
                             .arg(EncodingName(FEncoding), NativeName(fileName), where));
}

QByteArray TTextLines::LegacyCodecName()
{
    return LegacyName();
}

void TTextLines::SetLegacyCodecName(const QByteArray &name)
{
    if (!QStringEncoder(name.constData()).isValid() || !QStringDecoder(name.constData()).isValid())
        throw EEncodingError(QStringLiteral("不支持的编码“%1”").arg(QString::fromLatin1(name)));
    LegacyName() = name;
}
