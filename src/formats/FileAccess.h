#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <initializer_list>

// Whole-file reads and atomic replacements with the checks and messages every file of the
// program gets. Failures throw EFileError naming the file and the cause.
namespace FileAccess {

// The content of a regular file. `checkHead`, when given, sees the first 64 KB before the rest
// is read, so a large file that is plainly wrong is refused without reading it all.
QByteArray ReadRegularFile(const QString &fileName,
                           const std::function<void(QByteArrayView head)> &checkHead = nullptr);

// The same read piece by piece, without ever holding more than a piece: `take` gets each piece
// in turn, the first one after `checkHead`, and returns false to stop. False when it stopped.
bool ReadRegularFileInPieces(const QString &fileName, const std::function<void(QByteArrayView head)> &checkHead,
                             const std::function<bool(QByteArrayView piece)> &take);

// Creates or replaces a regular file with the parts, one after the other, through a temporary
// file that takes the old one's place only once everything is written and synced: a failed
// save leaves the old file as it was. A device, a pipe or a folder is refused. The replaced
// file's permission bits, and its owner where this process may set it, carry over.
void ReplaceFile(const QString &fileName, std::initializer_list<QByteArrayView> parts);
// The same with the content written by `writeAll`, which hands the bytes to its writer part by
// part. Whatever it throws leaves the old file as it was.
using TWriteBytes = std::function<void(QByteArrayView bytes)>;
void ReplaceFile(const QString &fileName, const std::function<void(const TWriteBytes &write)> &writeAll);

// The cause of a failed system call, in words the user understands.
QString SystemErrorText(int error);

} // namespace FileAccess
