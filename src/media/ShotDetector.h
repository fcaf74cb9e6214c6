#pragma once

#include "media/ShotCut.h"

#include <QString>
#include <atomic>
#include <functional>

// Finds the cuts of a file's main video track on the calling thread: every frame is decoded,
// shrunk to a small grey picture, and that picture and its block means are each handed to a
// TCutRule; a frame either rule finds starts a shot.
class TShotDetector {
public:
    // Size of the grey picture the frames are compared at.
    static constexpr int PictureWidth = 96;
    static constexpr int PictureHeight = 54;
    // Side of the square blocks whose means make the coarse picture compared beside it.
    static constexpr int CoarseBlock = 6;
    // Progress is reported at most this often (wall time).
    static constexpr int ProgressIntervalMs = 100;

    // How far the film has been read and how long it is (0 when its headers do not say).
    using TProgress = std::function<void(qint64 doneMs, qint64 durationMs)>;

    // Throws EMediaError when the file cannot be opened or has no video. A cancelled run
    // returns the cuts found so far with an empty message.
    static TShotList Detect(const QString &fileName, const TProgress &progress, const std::atomic<bool> &cancel);
};
