#pragma once

#include "media/ShotCut.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Cut lists of films on disk, beside the waveform's peaks and under the same key (the file's
// path, size, modification time and a hash of its ends), so a film opened again shows its
// cuts at once and a changed one is read again.
class TShotCache {
public:
    // The waveform's cache folder.
    static QString DefaultFolder();
    explicit TShotCache(QString folder = DefaultFolder());

    // Empty when the file cannot be read.
    static QByteArray Key(const QString &fileName);
    std::optional<TShotList> Load(const QByteArray &key) const;
    // False when the entry could not be written.
    bool Store(const QByteArray &key, const TShotList &list) const;
    QString EntryPath(const QByteArray &key) const;

private:
    QString FFolder;
};
