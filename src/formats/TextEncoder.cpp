#include "formats/TextEncoder.h"

#include "core/LineList.h"
#include "formats/Gb18030Encoder.h"

#include <algorithm>
#include <QCoreApplication>

namespace {

using Flag = QStringConverter::Flag;

// Stateless, so that a lone surrogate at the end of the input counts as an error instead of
// waiting in the encoder for a partner that never comes.
QStringEncoder MakeEncoder(const TTextEncoding &encoding)
{
    switch (encoding.Form()) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom: return QStringEncoder(QStringConverter::Utf8, Flag::Stateless);
    case TTextEncoding::Utf16LE: return QStringEncoder(QStringConverter::Utf16LE, Flag::Stateless);
    case TTextEncoding::Utf16BE: return QStringEncoder(QStringConverter::Utf16BE, Flag::Stateless);
    case TTextEncoding::Utf32LE: return QStringEncoder(QStringConverter::Utf32LE, Flag::Stateless);
    case TTextEncoding::Utf32BE: return QStringEncoder(QStringConverter::Utf32BE, Flag::Stateless);
    case TTextEncoding::None:
    case TTextEncoding::Legacy: break;
    }
    return QStringEncoder(encoding.CodecName().constData(), Flag::Stateless);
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
        return QCoreApplication::translate("TextEncoder", "%1（不成对的代理项）").arg(code);
    return QCoreApplication::translate("TTextEncoder", "“%1”（%2）").arg(codePoint.toString(), code);
}

bool HoldsLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate())
            continue;
        if (!text[i].isHighSurrogate() || i + 1 == text.size() || !text[i + 1].isLowSurrogate())
            return true;
        ++i;
    }
    return false;
}

} // namespace

TTextEncoder::TTextEncoder(const TTextEncoding &encoding) : FEncoder(MakeEncoder(encoding))
{
    FUtf32 = encoding.UnitWidth() == 4;
    if (encoding.IsUnicode())
        return;
    const QByteArray name = encoding.CodecName();
    FLatin1 = QStringConverter::encodingForName(name.constData()) == QStringConverter::Latin1;
    FGb18030 = name.compare("GB18030", Qt::CaseInsensitive) == 0 && TGb18030Encoder::Available();
    FCodePage = FGb18030 ? QByteArray() : name;
}

QByteArray TTextEncoder::Encode(QStringView text)
{
    if (FGb18030)
        return TGb18030Encoder::Encode(text, FLost);
    if (FLatin1 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
        FLost = true;
    if (FUtf32 && HoldsLoneSurrogate(text))
        FLost = true;
    QByteArray bytes = FEncoder.encode(text);
    // Some code pages write a character they lack as the bytes of a look-alike (a private use
    // character in Big5-HKSCS, "№" for U+F86F in Shift_JIS) without an error: only reading
    // the bytes back shows that the text would change.
    if (!FCodePage.isEmpty() && !HasError()) {
        QStringDecoder decoder(FCodePage.constData(), Flag::Stateless);
        if (QStringView(QString(decoder.decode(bytes))) != text)
            FLost = true;
    }
    return bytes;
}

// Runs only after the whole text has failed. A converter's error flag never goes down again,
// so feeding one piece by piece shows where it first failed.
QString TTextEncoder::DescribeFirstUnencodable(const TLineList &lines, const TTextEncoding &encoding)
{
    TTextEncoder lineEncoder(encoding);
    for (int row = 0; row < lines.Count(); ++row) {
        const QStringView line = lines.Line(row);
        QByteArray ignored = lineEncoder.Encode(line);
        if (!lineEncoder.HasError())
            continue;
        TTextEncoder charEncoder(encoding);
        for (qsizetype i = 0; i < line.size();) {
            const QStringView codePoint = CodePointAt(line, i);
            ignored = charEncoder.Encode(codePoint);
            if (charEncoder.HasError())
                return QCoreApplication::translate("TTextEncoder", "第 %1 行的字符 %2 无法用该编码表示").arg(row + 1).arg(DescribeCodePoint(codePoint));
            i += codePoint.size();
        }
        return QCoreApplication::translate("TTextEncoder", "第 %1 行含有无法用该编码表示的字符").arg(row + 1);
    }
    return QCoreApplication::translate("TTextEncoder", "文本含有无法用该编码表示的字符");
}
