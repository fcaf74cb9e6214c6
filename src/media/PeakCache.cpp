#include "media/PeakCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr quint32 CacheMagic = 0x434d504b; // "CMPK"
constexpr quint32 CacheVersion = 1;
constexpr qint64 SampledBytes = 64 * 1024;
} // namespace

QString TPeakCache::DefaultFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/cuemill/waveform");
}

TPeakCache::TPeakCache(QString folder)
    : FFolder(std::move(folder)) {}

QByteArray TPeakCache::Key(const QString &fileName, int streamIndex)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray head;
    QDataStream header(&head, QIODevice::WriteOnly);
    header << CacheVersion << info.canonicalFilePath() << info.size()
           << info.lastModified().toMSecsSinceEpoch() << qint32(streamIndex);
    hash.addData(head);
    hash.addData(file.read(SampledBytes));
    if (info.size() > SampledBytes) {
        file.seek(std::max(SampledBytes, info.size() - SampledBytes));
        hash.addData(file.read(SampledBytes));
    }
    return hash.result().toHex();
}

QString TPeakCache::EntryPath(const QByteArray &key) const
{
    return FFolder + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".peaks");
}

std::optional<TPeakCache::TEntry> TPeakCache::Load(const QByteArray &key) const
{
    if (key.isEmpty())
        return std::nullopt;
    QFile file(EntryPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    QByteArray storedKey;
    TEntry entry;
    qint64 bins = -1;
    in >> magic >> version >> storedKey >> entry.DurationMs >> entry.Message >> bins;
    if (in.status() != QDataStream::Ok || magic != CacheMagic || version != CacheVersion || storedKey != key
        || bins < 0 || bins * qint64(sizeof(TPeak)) != file.size() - file.pos())
        return std::nullopt; // another version, a clash or a cut-off file: decode again
    std::vector<TPeak> finest;
    finest.resize(size_t(bins));
    const qint64 bytes = bins * qint64(sizeof(TPeak));
    if (in.readRawData(reinterpret_cast<char *>(finest.data()), int(bytes)) != bytes)
        return std::nullopt;
    entry.Peaks.SetFinest(std::move(finest));
    return entry;
}

bool TPeakCache::Store(const QByteArray &key, const TEntry &entry) const
{
    if (key.isEmpty() || !QDir().mkpath(FFolder))
        return false;
    QSaveFile file(EntryPath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    const auto &finest = entry.Peaks.Level(0);
    out << CacheMagic << CacheVersion << key << entry.DurationMs << entry.Message << qint64(finest.size());
    out.writeRawData(reinterpret_cast<const char *>(finest.data()), int(finest.size() * sizeof(TPeak)));
    return out.status() == QDataStream::Ok && file.commit();
}
