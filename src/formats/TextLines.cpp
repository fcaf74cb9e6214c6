#include "formats/TextLines.h"

#include "core/Errors.h"
#include "formats/FileAccess.h"
#include "formats/TextDecoding.h"
#include "formats/TextEncoder.h"

#include <QDir>

namespace {

QString NativeName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

void RefuseBinary(QByteArrayView bytes, const QString &fileName)
{
    if (!TextDecoding::LooksBinary(bytes))
        return;
    if (fileName.isEmpty())
        throw EFormatError(QStringLiteral("数据不是文本，无法读取。"));
    throw EFormatError(QStringLiteral("“%1”不是文本文件（其中有大量只在二进制文件中出现的控制字符），无法打开。")
                           .arg(NativeName(fileName)));
}

} // namespace

void TTextLines::LoadFromFile(const QString &fileName)
{
    Load(FileAccess::ReadRegularFile(fileName, [&](QByteArrayView head) { RefuseBinary(head, fileName); }),
         fileName, nullptr);
}

void TTextLines::LoadFromFile(const QString &fileName, const TTextEncoding &encoding)
{
    Load(FileAccess::ReadRegularFile(fileName), fileName, &encoding);
}

bool TTextLines::ReadInPieces(const QString &fileName, const TTakeText &take)
{
    TextDecoding::TUtf8Pieces decoder;
    QString text;
    const bool read = FileAccess::ReadRegularFileInPieces(
        fileName, [&](QByteArrayView head) { RefuseBinary(head, fileName); },
        [&](QByteArrayView piece) {
            if (!decoder.Decode(piece, text))
                return false;
            // Up to the last LF: a CR at the end may be the first half of a CR LF.
            const qsizetype end = text.lastIndexOf(u'\n') + 1;
            if (end > 0) {
                take(QStringView(text).first(end));
                text.remove(0, end);
            }
            return true;
        });
    if (!read || !decoder.Finish())
        return false;
    take(text);
    ReleaseLines();
    FEncoding = decoder.Encoding();
    FReadLoss = TReadLoss();
    return true;
}

void TTextLines::SaveToFile(const QString &fileName) const
{
    // Encode first: a text the encoding cannot hold must fail before the disk is touched.
    const QByteArray bytes = Encode(fileName);
    FileAccess::ReplaceFile(fileName, {FEncoding.ByteOrderMark(), bytes});
}

void TTextLines::LoadFromBytes(const QByteArray &bytes)
{
    Load(bytes, QString(), nullptr);
}

void TTextLines::LoadFromBytes(const QByteArray &bytes, const TTextEncoding &encoding)
{
    Load(bytes, QString(), &encoding);
}

void TTextLines::Load(const QByteArray &bytes, const QString &fileName, const TTextEncoding *encoding)
{
    // An encoding the user picked says the file is text, whatever its bytes look like.
    if (!encoding)
        RefuseBinary(bytes, fileName);
    TDecodedText decoded = encoding ? TextDecoding::DecodeAs(bytes, *encoding) : TextDecoding::Decode(bytes);
    SetText(decoded.Text);
    FEncoding = decoded.Encoding;
    FReadLoss = decoded.Loss;
}

bool TTextLines::SaveInPieces(const QString &fileName,
                              const std::function<void(const TWriteLines &write)> &produce) const
{
    struct TUnencodable {};
    TTextEncoder encoder(FEncoding);
    try {
        FileAccess::ReplaceFile(fileName, [&](const FileAccess::TWriteBytes &write) {
            write(FEncoding.ByteOrderMark());
            produce([&](const TLineList &lines) {
                TLineList split;
                split.SetText(lines.Text());
                const QByteArray bytes = encoder.Encode(split.Text());
                if (encoder.HasError())
                    throw TUnencodable();
                write(bytes);
            });
        });
    } catch (const TUnencodable &) {
        return false;
    }
    return true;
}

QByteArray TTextLines::ToBytes() const
{
    return FEncoding.ByteOrderMark().toByteArray() + Encode(QString());
}

QByteArray TTextLines::Encode(const QString &fileName) const
{
    // One call for the whole text: the converters cost a good deal per call, and the list's
    // text already has every line followed by CR LF.
    TTextEncoder encoder(FEncoding);
    QByteArray bytes = encoder.Encode(Text());
    if (!encoder.HasError())
        return bytes;
    const QString where = TTextEncoder::DescribeFirstUnencodable(*this, FEncoding);
    const QString name = FEncoding.DisplayName();
    if (fileName.isEmpty())
        throw EEncodingError(QStringLiteral("无法以 %1 编码保存文本：%2。").arg(name, where));
    throw EEncodingError(
        QStringLiteral("无法以 %1 编码保存文件“%2”：%3。文件未被改动。").arg(name, NativeName(fileName), where));
}
