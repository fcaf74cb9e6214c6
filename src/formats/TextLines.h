#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/LineList.h"

// None: the list has never read a file, so it writes in the legacy code page.
enum class TTextEncoding { None, Legacy, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// The lines of a text file, plus the encoding it was last read in so that it is written back the same way.
class TTextLines : public TLineList {
public:
    // Keeps the remembered encoding: a new file started after opening one is saved like it.
    void Clear() { TLineList::Clear(); }

    TTextEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TTextEncoding encoding) { FEncoding = encoding; }

    // On failure the lines and the encoding stay as they were.
    void LoadFromFile(const QString &fileName);
    // Replaces the file atomically; on failure the file on disk stays as it was.
    void SaveToFile(const QString &fileName) const;

    void LoadFromBytes(const QByteArray &bytes);
    QByteArray ToBytes() const;

    // The code page of files without a byte order mark that are not UTF-8; one setting for the process.
    static QByteArray LegacyCodecName();
    // Throws EEncodingError for a name the converters do not know, keeping the previous one.
    static void SetLegacyCodecName(const QByteArray &name);

private:
    // The text without its byte order mark; throws EEncodingError naming the file when given.
    QByteArray Encode(const QString &fileName) const;

    TTextEncoding FEncoding = TTextEncoding::None;
};
