#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QDataStream;

// One kind of entry in the media cache folder: a file per film, named by its key, that starts
// with the kind's magic number, version and the key, and is replaced atomically. A film's key
// covers the file's path, size, modification time and a hash of its first and last 64 KiB, so
// a changed or replaced file never finds another's entry. A folder that cannot be written is
// no error: nothing is kept then.
class TCacheEntries {
public:
    // $XDG_CACHE_HOME/cuemill/waveform, else ~/.cache/cuemill/waveform.
    static QString DefaultFolder();
    // Empty when the file cannot be read. `variant` tells apart entries of one file (its streams).
    static QByteArray FileKey(const QString &fileName, qint32 variant);

    TCacheEntries(QString folder, QString suffix, quint32 magic, quint32 version);

    QString EntryPath(const QByteArray &key) const;
    // Reads the entry's header, then `readBody`, which says whether the body is whole. False
    // when there is no entry or it is of another version or key, cut off or damaged.
    bool Load(const QByteArray &key, const std::function<bool(QDataStream &in)> &readBody) const;
    // False when the entry could not be written.
    bool Store(const QByteArray &key, const std::function<void(QDataStream &out)> &writeBody) const;

private:
    QString FFolder;
    QString FSuffix;
    quint32 FMagic;
    quint32 FVersion;
};
