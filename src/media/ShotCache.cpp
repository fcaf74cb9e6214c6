#include "media/ShotCache.h"

#include "media/CacheEntries.h"

#include <QDataStream>
#include <QIODevice>

namespace {
// The cut list belongs to the film's video, which has no stream choice; its key is the
// peaks' key of a stream index no audio track has.
constexpr int VideoKeyStream = -2;
// Bytes of one stored cut: its frame and its time.
constexpr qint64 CutBytes = 16;

TCacheEntries ShotEntries(const QString &folder)
{
    return TCacheEntries(folder, QStringLiteral(".cuts"), 0x434d5343 /* "CMSC" */, 1);
}
} // namespace

QString TShotCache::DefaultFolder()
{
    return TCacheEntries::DefaultFolder();
}

TShotCache::TShotCache(QString folder)
    : FFolder(std::move(folder)) {}

QByteArray TShotCache::Key(const QString &fileName)
{
    return TCacheEntries::FileKey(fileName, VideoKeyStream);
}

QString TShotCache::EntryPath(const QByteArray &key) const
{
    return ShotEntries(FFolder).EntryPath(key);
}

std::optional<TShotList> TShotCache::Load(const QByteArray &key) const
{
    TShotList list;
    const bool whole = ShotEntries(FFolder).Load(key, [&list](QDataStream &in) {
        qint64 count = -1;
        in >> list.FrameMs >> list.DurationMs >> list.Message >> count;
        if (in.status() != QDataStream::Ok || count < 0 || count * CutBytes != in.device()->bytesAvailable())
            return false; // a cut-off file: detect again
        list.Cuts.reserve(count);
        for (qint64 i = 0; i < count; ++i) {
            TShotCut cut;
            in >> cut.Frame >> cut.TimeMs;
            list.Cuts.append(cut);
        }
        return true;
    });
    return whole ? std::optional(std::move(list)) : std::nullopt;
}

bool TShotCache::Store(const QByteArray &key, const TShotList &list) const
{
    return ShotEntries(FFolder).Store(key, [&list](QDataStream &out) {
        out << list.FrameMs << list.DurationMs << list.Message << qint64(list.Cuts.size());
        for (const TShotCut &cut : list.Cuts)
            out << cut.Frame << cut.TimeMs;
    });
}
