#include "formats/FileAccess.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

namespace FileAccess {

namespace {

constexpr qint64 HeadSize = 64 * 1024;
// Large enough that reading costs no more than in one go, small beside a large file.
constexpr qint64 PieceSize = 64 * 1024;

QString NativeName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// What stands at the path, following symbolic links; nothing when the path names nothing.
std::optional<struct stat> StatusOf(const QString &fileName)
{
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// Opening a pipe would wait for a writer, and a device may never end or be changed by it.
void RefuseUnlessRegular(const QString &fileName, const std::optional<struct stat> &status, const QString &action)
{
    if (status && !S_ISREG(status->st_mode))
        throw EFileError(QCoreApplication::translate("FileAccess", "无法%1“%2”：它不是普通文件（而是文件夹、设备或管道）。")
                             .arg(action, NativeName(fileName)));
}

// The temporary file takes the place of the old one, so it gets the old one's owner and mode
// first. An owner this process may not give is left as it is, and then the set-user and
// set-group bits are not carried over to a file of another owner.
void KeepOwnerAndMode(int handle, const struct stat &old)
{
    mode_t mode = old.st_mode & 07777;
    if (::fchown(handle, old.st_uid, old.st_gid) != 0) {
        mode &= ~mode_t(S_ISUID);
        if (::fchown(handle, uid_t(-1), old.st_gid) != 0)
            mode &= ~mode_t(S_ISGID);
    }
    (void)::fchmod(handle, mode);
}

// Why a file cannot be written at the path, found by asking the system about the folder and
// the file: the error a failed call left is often that of a later clean-up, and Qt's own text
// for a refused save is English. `fallback` when nothing is found.
int WhyNotWritable(const QString &fileName, int fallback)
{
    const QFileInfo info(fileName);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct stat status {};
    if (::stat(folder.constData(), &status) != 0)
        return errno == ENOENT ? ENOENT : fallback;
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), W_OK) != 0)
        return errno;
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    return fallback;
}

// The user's message for a save that failed with the system's error: what went wrong in
// Chinese, whether the old file is intact (or that none was made), and the system's own
// words last, as a detail for whoever helps.
EFileError SaveFailure(const QString &fileName, bool existed, int error, const QString &systemText = QString())
{
    const QString detail = systemText.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : systemText;
    return EFileError(QCoreApplication::translate("FileAccess", "无法保存文件“%1”：%2。%3（系统信息：%4）")
                          .arg(NativeName(fileName), SystemErrorText(error),
                               existed ? QCoreApplication::translate("FileAccess", "原文件未被改动。") : QCoreApplication::translate("FileAccess", "文件没有建立。"), detail));
}

void WriteFully(int handle, QByteArrayView bytes, const QString &fileName, bool existed)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(handle, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw SaveFailure(fileName, existed, written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
}

void OpenRegularFile(QFile &file)
{
    RefuseUnlessRegular(file.fileName(), StatusOf(file.fileName()), QCoreApplication::translate("FileAccess", "打开"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw EFileError(QCoreApplication::translate("FileAccess", "无法打开文件“%1”：%2").arg(NativeName(file.fileName()), file.errorString()));
}

void CheckRead(const QFile &file)
{
    if (file.error() != QFileDevice::NoError)
        throw EFileError(QCoreApplication::translate("FileAccess", "无法读取文件“%1”：%2").arg(NativeName(file.fileName()), file.errorString()));
}

} // namespace

QByteArray ReadRegularFile(const QString &fileName, const std::function<void(QByteArrayView head)> &checkHead)
{
    QFile file(fileName);
    OpenRegularFile(file);
    QByteArray bytes = file.read(HeadSize);
    CheckRead(file);
    if (checkHead)
        checkHead(bytes);
    // The rest is read straight into its place: readAll would fill a buffer of its own,
    // to be copied after the head.
    if (const qint64 expected = file.size(); expected > bytes.size()) {
        const qsizetype head = bytes.size();
        bytes.resize(qsizetype(expected));
        const qint64 read = file.read(bytes.data() + head, expected - head);
        CheckRead(file);
        bytes.truncate(head + qsizetype(std::max<qint64>(read, 0)));
    }
    bytes += file.readAll();   // what a file still being written has gained since
    CheckRead(file);
    return bytes;
}

bool ReadRegularFileInPieces(const QString &fileName, const std::function<void(QByteArrayView head)> &checkHead,
                             const std::function<bool(QByteArrayView piece)> &take)
{
    QFile file(fileName);
    OpenRegularFile(file);
    QByteArray piece(PieceSize, Qt::Uninitialized);
    for (bool first = true;; first = false) {
        const qint64 size = file.read(piece.data(), PieceSize);
        CheckRead(file);
        if (size < 0)
            throw EFileError(QCoreApplication::translate("FileAccess", "无法读取文件“%1”").arg(NativeName(fileName)));
        const QByteArrayView bytes(piece.constData(), size);
        if (first && checkHead)
            checkHead(bytes.first(std::min<qint64>(size, HeadSize)));
        if (size == 0)
            return true;
        if (!take(bytes))
            return false;
    }
}

void ReplaceFile(const QString &fileName, std::initializer_list<QByteArrayView> parts)
{
    ReplaceFile(fileName, [&](const TWriteBytes &write) {
        for (QByteArrayView part : parts)
            write(part);
    });
}

void ReplaceFile(const QString &fileName, const std::function<void(const TWriteBytes &write)> &writeAll)
{
    const std::optional<struct stat> old = StatusOf(fileName);
    RefuseUnlessRegular(fileName, old, QCoreApplication::translate("FileAccess", "保存到"));
    // Unbuffered, and written here: through the device's buffer a write that fails at the
    // end shows only in commit(), which still renames the cut-off file into place.
    const bool existed = old.has_value();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error = errno;
        throw SaveFailure(fileName, existed, WhyNotWritable(fileName, error), file.errorString());
    }
    const int handle = file.handle();
    if (old)
        KeepOwnerAndMode(handle, *old);
    writeAll([&](QByteArrayView bytes) { WriteFully(handle, bytes, fileName, existed); });
    // Some file systems report a full disk only when the data goes out.
    if (::fsync(handle) != 0 && errno != EINVAL && errno != EROFS)
        throw SaveFailure(fileName, existed, errno);
    if (!file.commit()) {
        const int error = errno;
        throw SaveFailure(fileName, existed, WhyNotWritable(fileName, error), file.errorString());
    }
}

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QCoreApplication::translate("FileAccess", "磁盘空间已满");
    case EDQUOT: return QCoreApplication::translate("FileAccess", "超出了磁盘配额");
    case EFBIG: return QCoreApplication::translate("FileAccess", "文件超出了系统允许的大小");
    case EROFS: return QCoreApplication::translate("FileAccess", "文件所在的文件系统是只读的");
    case EACCES: return QCoreApplication::translate("FileAccess", "没有写入这个文件或其所在文件夹的权限");
    // What an immutable or append-only file (chattr +i, +a) gives, besides a missing privilege.
    case EPERM: return QCoreApplication::translate("FileAccess", "文件已被锁定为不可更改，或没有操作权限");
    case ETXTBSY:
    case EBUSY: return QCoreApplication::translate("FileAccess", "文件正被其他程序使用");
    case ENOENT: return QCoreApplication::translate("FileAccess", "文件所在的文件夹不存在");
    case ENOTDIR: return QCoreApplication::translate("FileAccess", "路径中有一部分不是文件夹");
    case ENAMETOOLONG: return QCoreApplication::translate("FileAccess", "文件名或路径太长");
    case EISDIR: return QCoreApplication::translate("FileAccess", "这是一个文件夹");
    case EIO: return QCoreApplication::translate("FileAccess", "设备读写出错");
    default: break;
    }
    return QCoreApplication::translate("FileAccess", "系统报告了错误（代码 %1）").arg(error);
}

} // namespace FileAccess
