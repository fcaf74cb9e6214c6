#pragma once

#include "app/recovery/RecoveryCopy.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <optional>

class QTimer;

// Keeps a copy of the unsaved subtitles in the user's data folder, so that work survives a
// crash. Once the content has not changed for a quiet time the window's records are taken (on
// the window's thread, sharing their texts) and written in the background, atomically, to this
// session's copy; typing never waits for the disk. Discard removes the copy when nothing is
// unsaved any more. A session holds a lock beside its copy while it runs, so a copy whose lock
// is free belongs to a session that ended without discarding it: one that crashed.
class TRecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int QuietTimeMs = 2000;

    // `folder` empty: the user's data folder. `takeCopy` gives the content to keep.
    TRecoveryKeeper(const QString &folder, std::function<TRecoveryCopy()> takeCopy, QObject *parent = nullptr);
    // Waits for a write under way; the copy stays, as it would after a crash.
    ~TRecoveryKeeper() override;

    static QString DefaultFolder();
    const QString &Folder() const { return FFolder; }
    QString CopyFileName() const;
    void SetQuietTime(int milliseconds);

    // The content changed: a copy follows once nothing has changed for the quiet time.
    void ContentChanged();
    // Nothing is unsaved any more: the copy goes, and a write waiting or under way with it.
    void Discard();
    // Waits until a write under way, if any, is done.
    void WaitForWrite();

    // Takes the newest copy left by a session that ended without discarding it out of the
    // folder, so no other window offers it too; the other copies stay for a later start.
    static std::optional<TRecoveryRead> TakeNewestOrphan(const QString &folder);

signals:
    // A copy was written, and how long the background write took.
    void CopyWritten(qint64 milliseconds);

private:
    void WriteNow();
    void WriteDone(qint64 milliseconds);

    QString FFolder;
    QString FSession;
    std::function<TRecoveryCopy()> FTakeCopy;
    std::unique_ptr<QLockFile> FLock;
    QTimer *FQuiet;
    std::future<void> FWriting;
    bool FCopyMayExist = false;
};
