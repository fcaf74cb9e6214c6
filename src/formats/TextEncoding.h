#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringDecoder>

// How a file's bytes stand for its text: a Unicode form, with or without its byte order mark,
// or a narrow code page by name. None is the encoding of a list that has never read a file;
// it writes in the legacy setting.
class TTextEncoding {
public:
    enum TForm : quint8 { None, Legacy, Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

    TTextEncoding() = default;
    // Implicit, so that a Unicode form stands for its encoding. Legacy without a name is the
    // legacy setting.
    TTextEncoding(TForm form) : FForm(form) {}
    static TTextEncoding CodePage(const QByteArray &name) { return TTextEncoding(Legacy, name); }

    TForm Form() const { return FForm; }
    bool IsUnicode() const { return FForm != None && FForm != Legacy; }
    // The converter's name: for None and an unnamed Legacy the legacy setting.
    QByteArray CodecName() const;
    QByteArrayView ByteOrderMark() const;
    // Bytes per code unit: 1, or 2 and 4 for UTF-16 and UTF-32.
    int UnitWidth() const;
    bool IsBigEndian() const { return FForm == Utf16BE || FForm == Utf32BE; }
    // A stateless decoder: a sequence cut off at the end of the input is not kept waiting for more.
    QStringDecoder Decoder() const;

    // What the user reads, in the status bar and in messages.
    QString DisplayName() const;

    bool operator==(const TTextEncoding &other) const;

    // The code page of files without a byte order mark that are not UTF-8; one setting for
    // the process, GB18030 unless changed.
    static QByteArray LegacyCodePage();
    // Throws EEncodingError for a name the converters do not know, keeping the previous one.
    static void SetLegacyCodePage(const QByteArray &name);

    // Whether the converters can read and write the code page.
    static bool IsKnownCodePage(const QByteArray &name);

private:
    TTextEncoding(TForm form, QByteArray codePage) : FForm(form), FCodePage(std::move(codePage)) {}

    TForm FForm = None;
    QByteArray FCodePage;
};

Q_DECLARE_METATYPE(TTextEncoding)

// One entry of the list the user picks an encoding from.
struct TEncodingChoice {
    TTextEncoding Encoding;
    QString Caption;
};

// The encodings offered for reopening and saving a file, Unicode first, then the code pages by
// region; only those the converters of this system support. The captions are in the language
// of the interface at the call.
QList<TEncodingChoice> EncodingChoices();
