#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "formats/SrtSubTitleFile.h"
#include "formats/TextLines.h"

#include <cstring>

// Names an encoding in a failed comparison.
inline char *toString(const TTextEncoding &encoding)
{
    const QByteArray text = encoding.DisplayName().toUtf8();
    char *copy = new char[size_t(text.size()) + 1];
    std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

inline QByteArray Encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// The table of an SRT file.
inline TSrtSubTitleDataTable &Table(const TSrtSubTitleFile &file)
{
    return *file.SrtData()->SrtSubTitle();
}

// Whole-file reads and writes for tests; a file that cannot be read reads as a marker that
// no expected content equals.
inline QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

inline bool WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The legacy code page is a process-wide setting; a test that changes it must not leak it.
class TLegacyCodecScope {
public:
    explicit TLegacyCodecScope(const QByteArray &name) : FSaved(TTextEncoding::LegacyCodePage())
    {
        TTextEncoding::SetLegacyCodePage(name);
    }
    ~TLegacyCodecScope() { TTextEncoding::SetLegacyCodePage(FSaved); }
    TLegacyCodecScope(const TLegacyCodecScope &) = delete;
    TLegacyCodecScope &operator=(const TLegacyCodecScope &) = delete;

private:
    QByteArray FSaved;
};
