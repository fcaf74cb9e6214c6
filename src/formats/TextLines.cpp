#include "formats/TextLines.h"

#include "core/Errors.h"
#include "formats/FileAccess.h"
#include "formats/TextDecoding.h"
#include "formats/TextEncoder.h"

#include "core/BoundedQueue.h"

#include <QDir>
#include <QScopeGuard>

#include <exception>
#include <thread>
#include <utility>
#include <QCoreApplication>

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
        throw EFormatError(QCoreApplication::translate("TextLines", "数据不是文本，无法读取。"));
    throw EFormatError(QCoreApplication::translate("TextLines", "“%1”不是文本文件（其中有大量只在二进制文件中出现的控制字符），无法打开。")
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
    // The file is read and decoded on a second thread while `take` works on the pieces
    // before, a piece ahead at most.
    TBoundedQueue<QString> pieces(1);
    TextDecoding::TUtf8Pieces decoder;
    bool read = false;
    std::exception_ptr failure;
    TLineStyle style;
    bool styleKnown = false;
    // The first break tells the style; `text` from `from` on has not been looked at yet, and
    // a CR at its end may be the first half of a CR LF.
    const auto learnStyle = [&](QStringView text, qsizetype from, bool last) {
        if (styleKnown)
            return;
        const QStringView fresh = text.sliced(std::max<qsizetype>(from - 1, 0));
        const bool breakSeen = fresh.contains(u'\n') || fresh.first(std::max<qsizetype>(fresh.size() - 1, 0)).contains(u'\r');
        if (breakSeen || last) {
            style = TLineStyle::Of(fresh);
            styleKnown = true;
        }
    };
    std::thread reader([&] {
        try {
            QString text;
            bool endsWithBreak = true;
            read = FileAccess::ReadRegularFileInPieces(
                fileName, [&](QByteArrayView head) { RefuseBinary(head, fileName); },
                [&](QByteArrayView piece) {
                    // Only the newly decoded part is searched: a line of many pieces must not
                    // be searched again and again.
                    const qsizetype searched = text.size();
                    if (!decoder.Decode(piece, text))
                        return false;
                    if (text.size() > searched)
                        endsWithBreak = text.back() == u'\n' || text.back() == u'\r';
                    learnStyle(text, searched, false);
                    // Up to the last LF: a CR at the end may be the first half of a CR LF.
                    const qsizetype end = QStringView(text).sliced(searched).lastIndexOf(u'\n') + 1;
                    if (end == 0)
                        return true;
                    QString rest = text.sliced(searched + end);
                    text.truncate(searched + end);
                    return pieces.Put(std::exchange(text, std::move(rest)));
                });
            learnStyle(text, 0, true);
            style = TLineStyle(style.Break(), endsWithBreak);
            read = read && decoder.Finish() && pieces.Put(std::move(text));
        } catch (...) {
            failure = std::current_exception();
        }
        pieces.Close();
    });
    const auto stopReader = [&] {
        pieces.Close();
        if (reader.joinable())
            reader.join();
    };
    // Should `take` throw, the reader finds the queue closed and stops.
    const auto stopOnThrow = qScopeGuard(stopReader);
    while (std::optional<QString> piece = pieces.Take())
        take(*piece);
    stopReader();
    if (failure)
        std::rethrow_exception(failure);
    if (!read)
        return false;
    ReleaseLines();
    FEncoding = decoder.Encoding();
    FReadLoss = TReadLoss();
    FLineStyle = style;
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
    const QString text = Decode(bytes, fileName, encoding);
    SetText(text);
}

QString TTextLines::LoadText(const QString &fileName, const TTextEncoding *encoding)
{
    QByteArray bytes = encoding ? FileAccess::ReadRegularFile(fileName)
                                : FileAccess::ReadRegularFile(fileName, [&](QByteArrayView head) { RefuseBinary(head, fileName); });
    QString text = Decode(bytes, fileName, encoding);
    ReleaseLines();
    return text;
}

QString TTextLines::Decode(const QByteArray &bytes, const QString &fileName, const TTextEncoding *encoding)
{
    // An encoding the user picked says the file is text, whatever its bytes look like.
    if (!encoding)
        RefuseBinary(bytes, fileName);
    TDecodedText decoded = encoding ? TextDecoding::DecodeAs(bytes, *encoding) : TextDecoding::Decode(bytes);
    FEncoding = decoded.Encoding;
    FReadLoss = decoded.Loss;
    FLineStyle = TLineStyle::Of(decoded.Text);
    return std::move(decoded.Text);
}

bool TTextLines::SaveInPieces(const QString &fileName,
                              const std::function<void(const TWriteLines &write)> &produce) const
{
    struct TUnencodable {};
    struct TWriterStopped {};
    try {
        FileAccess::ReplaceFile(fileName, [&](const FileAccess::TWriteBytes &write) {
            write(FEncoding.ByteOrderMark());
            // The lines are encoded and written on a second thread while `produce` makes the
            // next ones, a list ahead at most.
            TBoundedQueue<TLineList> pieces(1);
            bool unencodable = false;
            std::exception_ptr failure;
            TTextEncoder encoder(FEncoding);
            // Without a break after the last line, each piece's last break waits for the next;
            // the very last is dropped unless it ends an empty line (see TLineStyle::Apply).
            const TLineStyle breaksOnly(FLineStyle.Break(), true);
            QByteArray heldBreak;
            bool lastLineEmpty = false;
            std::thread writer([&] {
                try {
                    while (std::optional<TLineList> lines = pieces.Take()) {
                        const QString text = lines->SplitText();
                        QByteArray bytes = encoder.Encode(breaksOnly.Apply(text));
                        if (encoder.HasError()) {
                            unencodable = true;
                            break;
                        }
                        write(std::exchange(heldBreak, QByteArray()));
                        if (!FLineStyle.FinalBreak() && !lines->IsEmpty()) {
                            heldBreak = encoder.Encode(FLineStyle.BreakText());
                            bytes.chop(heldBreak.size());
                            lastLineEmpty = TLineStyle::EndsWithEmptyLine(text);
                        }
                        write(bytes);
                    }
                    if (lastLineEmpty && !unencodable)
                        write(heldBreak);
                } catch (...) {
                    failure = std::current_exception();
                }
                pieces.Close();   // a producer still putting stops
            });
            const auto stopWriter = [&] {
                pieces.Close();
                if (writer.joinable())
                    writer.join();
            };
            const auto stopOnThrow = qScopeGuard(stopWriter);
            try {
                produce([&](const TLineList &lines) {
                    if (!pieces.Put(lines))
                        throw TWriterStopped();
                });
            } catch (const TWriterStopped &) {
            }
            stopWriter();
            if (failure)
                std::rethrow_exception(failure);
            if (unencodable)
                throw TUnencodable();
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
    QByteArray bytes = encoder.Encode(FLineStyle.IsCanonical() ? Text() : FLineStyle.Apply(SplitText()));
    if (!encoder.HasError())
        return bytes;
    const QString where = TTextEncoder::DescribeFirstUnencodable(*this, FEncoding);
    const QString name = FEncoding.DisplayName();
    if (fileName.isEmpty())
        throw EEncodingError(QCoreApplication::translate("TTextLines", "无法以 %1 编码保存文本：%2。").arg(name, where));
    throw EEncodingError(
        QCoreApplication::translate("TTextLines", "无法以 %1 编码保存文件“%2”：%3。文件未被改动。").arg(name, NativeName(fileName), where));
}
