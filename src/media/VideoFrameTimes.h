#pragma once

#include <QString>
#include <QVector>
#include <atomic>

// The start of every frame of a file's main video stream, in microseconds of the film as a
// player counts them (from the file's start), read from the container's timestamps without
// decoding a picture. Frames of any length are kept as they come, so a film of variable frame
// rate is stepped through frame by frame as it is.
class TVideoFrameTimes {
public:
    TVideoFrameTimes() = default;
    // Reads the file's frame times. Throws EMediaError when the file cannot be read or has no
    // video; returns early, with the frames read so far, once `cancel` is set.
    static TVideoFrameTimes Read(const QString &fileName, const std::atomic_bool *cancel = nullptr);

    bool IsEmpty() const { return FStartsUs.isEmpty(); }
    int Count() const { return int(FStartsUs.size()); }
    qint64 StartUs(int index) const { return FStartsUs.at(index); }
    // Where the last frame ends: its start and the length of the one before it.
    qint64 EndUs(int index) const;
    // The index of the frame shown at `us`: the last one starting at or before it; the first
    // frame for a time before it, -1 when there are no frames.
    int FrameAt(qint64 us) const;

private:
    QVector<qint64> FStartsUs;
};
