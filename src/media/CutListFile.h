#pragma once

#include "media/ShotCut.h"

#include <QByteArray>
#include <QString>

// A plain list of cuts as other tools write them, one a line: frame numbers ("1234"),
// seconds ("51.468"), or times ("00:00:51.468", "0:51,468", and "00:00:51:12" with frames
// after the seconds). Empty lines and lines starting with '#' are passed over, and so are
// header lines of words (such as "fps 25"); a line that starts with a number but cannot be
// read is an error, so a wrong file is not taken for a list with a few cuts.
namespace CutListFile {

struct TResult {
    QVector<TShotCut> Cuts; // in time order, without repeats
    QString Error;          // empty when the whole list was read
};

// `frameMs` (the film's frame length) turns frame numbers into times and back; without it a
// list of frame numbers cannot be read.
TResult Parse(const QByteArray &text, double frameMs);
// Reads the file; an unreadable file is an error of the result.
TResult Read(const QString &fileName, double frameMs);

// The cuts of both lists in time order; cuts less than half a frame apart count once, the
// first list's kept.
QVector<TShotCut> Merged(const QVector<TShotCut> &first, const QVector<TShotCut> &second, double frameMs);

// The time (ms) from which a frame is on screen, rounded up to a whole millisecond.
qint64 FrameStartMs(qint64 frame, double frameMs);

} // namespace CutListFile
