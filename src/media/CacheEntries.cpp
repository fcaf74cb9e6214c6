/*
 * Makes the keys of cached films and reads and writes entry files named folder/key+suffix. Store
 * writes the magic number, version and key before the body, and Load checks all three before
 * calling the body reader.
 */
#include "media/CacheEntries.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {
// Hashed into every key, so raising it gives each file a new key and all old entries are no longer
// found.
constexpr quint32 KeyVersion = 1;
constexpr qint64 SampledBytes = 64 * 1024;
} // namespace

QString TCacheEntries::DefaultFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is passed over, as the XDG rules ask.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/cuemill/waveform");
}

QByteArray TCacheEntries::FileKey(const QString &fileName, qint32 variant)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray head;
    QDataStream header(&head, QIODevice::WriteOnly);
    // QDataStream writes the path with its length, so neighbouring fields cannot run together into
    // the same bytes.
    header << KeyVersion << info.canonicalFilePath() << info.size() << info.lastModified().toMSecsSinceEpoch()
           << variant;
    hash.addData(head);
    hash.addData(file.read(SampledBytes));
    if (info.size() > SampledBytes) {
        // The tail never overlaps the head: for a 100 KiB file the seek goes to max(64, 36) = 64
        // KiB and reads the last 36 KiB; for 1 MiB it goes to 960 KiB.
        file.seek(std::max(SampledBytes, info.size() - SampledBytes));
        hash.addData(file.read(SampledBytes));
    }
    // 64 hex digits, plain ASCII, so the key works as a file name and EntryPath can read it as
    // Latin-1.
    return hash.result().toHex();
}

TCacheEntries::TCacheEntries(QString folder, QString suffix, quint32 magic, quint32 version)
    : FFolder(std::move(folder)), FSuffix(std::move(suffix)), FMagic(magic), FVersion(version) {}

QString TCacheEntries::EntryPath(const QByteArray &key) const
{
    return FFolder + QLatin1Char('/') + QString::fromLatin1(key) + FSuffix;
}

bool TCacheEntries::Load(const QByteArray &key, const std::function<bool(QDataStream &in)> &readBody) const
{
    if (key.isEmpty())
        return false;
    QFile file(EntryPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    QByteArray storedKey;
    in >> magic >> version >> storedKey;
    if (in.status() != QDataStream::Ok || magic != FMagic || version != FVersion || storedKey != key)
        return false; // another version or a clash: made again
    // A body cut short leaves the stream status at ReadPastEnd even when readBody itself answers
    // true.
    return readBody(in) && in.status() == QDataStream::Ok;
}

bool TCacheEntries::Store(const QByteArray &key, const std::function<void(QDataStream &out)> &writeBody) const
{
    if (key.isEmpty() || !QDir().mkpath(FFolder))
        return false;
    // QSaveFile writes to a temporary file and commit replaces the entry at once, so a reader
    // never sees half an entry; without commit nothing is kept.
    QSaveFile file(EntryPath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << FMagic << FVersion << key;
    writeBody(out);
    return out.status() == QDataStream::Ok && file.commit();
}
