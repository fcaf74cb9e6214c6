#include "media/ShotCache.h"

#include "media/PeakCache.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
constexpr quint32 ShotCacheMagic = 0x434d5343; // "CMSC"
constexpr quint32 ShotCacheVersion = 1;
// The cut list belongs to the film's video, which has no stream choice; its key is the
// peaks' key of a stream index no audio track has.
constexpr int VideoKeyStream = -2;
} // namespace

QString TShotCache::DefaultFolder()
{
    return TPeakCache::DefaultFolder();
}

TShotCache::TShotCache(QString folder)
    : FFolder(std::move(folder)) {}

QByteArray TShotCache::Key(const QString &fileName)
{
    return TPeakCache::Key(fileName, VideoKeyStream);
}

QString TShotCache::EntryPath(const QByteArray &key) const
{
    return FFolder + QLatin1Char('/') + QString::fromLatin1(key) + QStringLiteral(".cuts");
}

std::optional<TShotList> TShotCache::Load(const QByteArray &key) const
{
    if (key.isEmpty())
        return std::nullopt;
    QFile file(EntryPath(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 magic = 0, version = 0;
    QByteArray storedKey;
    TShotList list;
    qint64 count = -1;
    in >> magic >> version >> storedKey >> list.FrameMs >> list.DurationMs >> list.Message >> count;
    if (in.status() != QDataStream::Ok || magic != ShotCacheMagic || version != ShotCacheVersion || storedKey != key
        || count < 0 || count * 16 != file.size() - file.pos())
        return std::nullopt; // another version, a clash or a cut-off file: detect again
    list.Cuts.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        TShotCut cut;
        in >> cut.Frame >> cut.TimeMs;
        list.Cuts.append(cut);
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return list;
}

bool TShotCache::Store(const QByteArray &key, const TShotList &list) const
{
    if (key.isEmpty() || !QDir().mkpath(FFolder))
        return false;
    QSaveFile file(EntryPath(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << ShotCacheMagic << ShotCacheVersion << key << list.FrameMs << list.DurationMs << list.Message
        << qint64(list.Cuts.size());
    for (const TShotCut &cut : list.Cuts)
        out << cut.Frame << cut.TimeMs;
    return out.status() == QDataStream::Ok && file.commit();
}
