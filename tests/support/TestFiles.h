#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "formats/TextLines.h"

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
    explicit TLegacyCodecScope(const QByteArray &name) : FSaved(TTextLines::LegacyCodecName())
    {
        TTextLines::SetLegacyCodecName(name);
    }
    ~TLegacyCodecScope() { TTextLines::SetLegacyCodecName(FSaved); }
    TLegacyCodecScope(const TLegacyCodecScope &) = delete;
    TLegacyCodecScope &operator=(const TLegacyCodecScope &) = delete;

private:
    QByteArray FSaved;
};
