#pragma once

#include "media/PeakPyramid.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Finished peak pyramids on disk, one file per film and track, so a film opened again shows
// its whole waveform at once. The key covers the file's path, size, modification time and a
// hash of its first and last 64 KiB, so a changed or replaced file never finds another's
// peaks. A folder that cannot be written is no error: nothing is kept then.
class TPeakCache {
public:
    struct TEntry {
        TPeakPyramid Peaks;
        qint64 DurationMs = 0;
        QString Message; // how decoding ended, shown again on a reopen
    };

    // $XDG_CACHE_HOME/cuemill/waveform, else ~/.cache/cuemill/waveform.
    static QString DefaultFolder();
    explicit TPeakCache(QString folder = DefaultFolder());

    // Empty when the file cannot be read.
    static QByteArray Key(const QString &fileName, int streamIndex);
    std::optional<TEntry> Load(const QByteArray &key) const;
    // False when the entry could not be written.
    bool Store(const QByteArray &key, const TEntry &entry) const;
    QString EntryPath(const QByteArray &key) const;

private:
    QString FFolder;
};
