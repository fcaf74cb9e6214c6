/*
 * Saves and loads a file's audio peaks through TCacheEntries under the .peaks suffix. An entry
 * holds the duration, the message and the bin count, then the finest level's peaks as raw bytes.
 * Only level 0 is stored, and Load hands it back through SetFinest.
 */
#include "media/PeakCache.h"

#include "media/CacheEntries.h"

#include <QDataStream>
#include <QIODevice>

namespace {
TCacheEntries PeakEntries(const QString &folder)
{
    return TCacheEntries(folder, QStringLiteral(".peaks"), 0x434d504b /* "CMPK" */, 1);
}
} // namespace

QString TPeakCache::DefaultFolder()
{
    return TCacheEntries::DefaultFolder();
}

TPeakCache::TPeakCache(QString folder)
    : FFolder(std::move(folder)) {}

QByteArray TPeakCache::Key(const QString &fileName, int streamIndex)
{
    return TCacheEntries::FileKey(fileName, streamIndex);
}

QString TPeakCache::EntryPath(const QByteArray &key) const
{
    return PeakEntries(FFolder).EntryPath(key);
}

std::optional<TPeakCache::TEntry> TPeakCache::Load(const QByteArray &key) const
{
    TEntry entry;
    const bool whole = PeakEntries(FFolder).Load(key, [&entry](QDataStream &in) {
        // Starts at -1, so a read that fails before the count leaves a value the check below
        // rejects.
        qint64 bins = -1;
        in >> entry.DurationMs >> entry.Message >> bins;
        const qint64 bytes = bins * qint64(sizeof(TPeak));
        // The bytes left must match the peaks exactly, so a file with bytes missing or left over
        // is rejected too.
        if (in.status() != QDataStream::Ok || bins < 0 || bytes != in.device()->bytesAvailable())
            return false; // a cut-off file: decode again
        std::vector<TPeak> finest(static_cast<size_t>(bins));
        if (in.readRawData(reinterpret_cast<char *>(finest.data()), int(bytes)) != bytes)
            return false;
        entry.Peaks.SetFinest(std::move(finest));
        return true;
    });
    return whole ? std::optional(std::move(entry)) : std::nullopt;
}

bool TPeakCache::Store(const QByteArray &key, const TEntry &entry) const
{
    return PeakEntries(FFolder).Store(key, [&entry](QDataStream &out) {
        const auto &finest = entry.Peaks.Level(0);
        out << entry.DurationMs << entry.Message << qint64(finest.size());
        // Peaks are written in their in-memory layout, the same form Load reads them back in.
        out.writeRawData(reinterpret_cast<const char *>(finest.data()), int(finest.size() * sizeof(TPeak)));
    });
}
