/*
 * Implements the keeper. A fresh UUID per session names both the copy file and its lock in the
 * folder, and the lock is taken at construction and held through FLock. ContentChanged restarts a
 * single-shot timer; when it fires, WriteNow takes the copy on the calling thread and hands it to
 * a std::async task, which replaces the file and queues WriteDone back to emit CopyWritten.
 * Discard and the destructor wait on that future before they go on. TakeNewestOrphan looks for
 * copies whose lock it can take and claims the newest readable one.
 */
#include "app/recovery/RecoveryKeeper.h"

#include "core/Errors.h"
#include "formats/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

namespace {

const QString CopySuffix = QStringLiteral(".recovery");
const QString LockSuffix = QStringLiteral(".lock");

// A lock whose owner died is free at once; one of a running session is never taken, however
// old it is.
std::unique_ptr<QLockFile> MakeLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

TRecoveryKeeper::TRecoveryKeeper(const QString &folder, std::function<TRecoveryCopy()> takeCopy, QObject *parent)
    : QObject(parent), FFolder(folder.isEmpty() ? DefaultFolder() : folder), FTakeCopy(std::move(takeCopy))
{
    // A new UUID at each start, so two sessions never write to the same copy.
    FSession = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(FFolder);
    FLock = MakeLock(QDir(FFolder).filePath(FSession + LockSuffix));
    // Taken without waiting; the lock file carries the same session name as the copy.
    FLock->tryLock(0);
    // Each change restarts this single-shot timer, so a write follows the quiet time after the
    // last change, not after the first.
    FQuiet = new QTimer(this);
    FQuiet->setSingleShot(true);
    FQuiet->setInterval(QuietTimeMs);
    connect(FQuiet, &QTimer::timeout, this, &TRecoveryKeeper::WriteNow);
}

TRecoveryKeeper::~TRecoveryKeeper()
{
    WaitForWrite();
}

QString TRecoveryKeeper::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery"));
}

QString TRecoveryKeeper::CopyFileName() const
{
    return QDir(FFolder).filePath(FSession + CopySuffix);
}

void TRecoveryKeeper::SetQuietTime(int milliseconds)
{
    FQuiet->setInterval(milliseconds);
}

void TRecoveryKeeper::ContentChanged()
{
    FQuiet->start();
}

void TRecoveryKeeper::Discard()
{
    FQuiet->stop();
    // Nothing was ever written and no write is running, so there is no file to remove.
    if (!FCopyMayExist && !FWriting.valid())
        return;
    // Waiting first keeps a write that is still running from creating the file again after it was
    // removed.
    WaitForWrite();
    QFile::remove(CopyFileName());
    FCopyMayExist = false;
}

void TRecoveryKeeper::WaitForWrite()
{
    if (FWriting.valid())
        FWriting.wait();
}

// One write at a time: a change during a write waits for the next quiet time.
void TRecoveryKeeper::WriteNow()
{
    // A write still running: another write follows after a further quiet time instead of a second
    // write starting alongside it.
    if (FWriting.valid() && FWriting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        FQuiet->start();
        return;
    }
    TRecoveryCopy copy = FTakeCopy();
    copy.Written = QDateTime::currentDateTime();
    // Set before the write starts, so a Discard that comes while the write runs still removes the
    // file.
    FCopyMayExist = true;
    const QString fileName = CopyFileName();
    // The copy is moved into the task; the background thread uses only the copy and the file name,
    // and uses this only to queue WriteDone.
    FWriting = std::async(std::launch::async, [this, fileName, copy = std::move(copy)] {
        QElapsedTimer clock;
        clock.start();
        try {
            FileAccess::ReplaceFile(fileName, {copy.ToBytes()});
        } catch (const ECuemillError &error) {
            // A failed write reports nothing through CopyWritten.
            qWarning("Cuemill: no recovery copy: %s", error.what());
            return;
        }
        const qint64 elapsed = clock.elapsed();
        // Queued, so CopyWritten is emitted on the keeper's own thread, not on the writer's.
        QMetaObject::invokeMethod(this, [this, elapsed] { WriteDone(elapsed); }, Qt::QueuedConnection);
    });
}

void TRecoveryKeeper::WriteDone(qint64 milliseconds)
{
    emit CopyWritten(milliseconds);
}

std::optional<TRecoveryRead> TRecoveryKeeper::TakeNewestOrphan(const QString &folder)
{
    const QDir dir(folder.isEmpty() ? DefaultFolder() : folder);
    // Sorted by modification time, newest first, so the first readable copy found is the newest.
    const QFileInfoList copies = dir.entryInfoList({QLatin1Char('*') + CopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &copy : copies) {
        // The copy's base name is its session's UUID, which also names that session's lock.
        const std::unique_ptr<QLockFile> lock = MakeLock(dir.filePath(copy.completeBaseName() + LockSuffix));
        // Only a lock that no running session holds can be taken; this lock is released again when
        // the pointer goes out of scope.
        if (!lock->tryLock(0))
            continue;   // its session is running
        QFile file(copy.filePath());
        std::optional<TRecoveryRead> read;
        if (file.open(QIODevice::ReadOnly))
            read = TRecoveryCopy::FromBytes(file.readAll());
        file.close();
        // The copy is removed whether or not it could be read, so a copy that cannot be read is
        // not tried again; the loop stops at the first readable one.
        QFile::remove(copy.filePath());
        if (read)
            return read;
    }
    return std::nullopt;
}
