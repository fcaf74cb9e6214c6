#pragma once

#include "media/ShotCut.h"

#include <QString>
#include <atomic>
#include <functional>

// Finds the cuts of a file's main video track on the calling thread. Frames are shrunk to
// small grey pictures (TShotPicture) and judged by TCutRule. Frames no other frame refers to
// are decoded only where a cut may lie near them: a stretch of frames between two decoded
// ones that differ too little to hold a cut (TCutRule::MayHideCut) needs no closer look;
// every other stretch is decided from all the frames around it, decoded in the same run
// where they can be, else in a second look from the key frame before it.
class TShotDetector {
public:
    // Progress is reported at most this often (wall time).
    static constexpr int ProgressIntervalMs = 100;

    // How far the film has been read and how long it is (0 when its headers do not say).
    using TProgress = std::function<void(qint64 doneMs, qint64 durationMs)>;

    // What a run decoded: the film's frames, those decoded in the first read, and the spans
    // of frames decoded again in a second look and how many frames came out there.
    struct TWork {
        qint64 Frames = 0;
        qint64 Decoded = 0;
        int SecondLooks = 0;
        qint64 DecodedAgain = 0;
    };

    // Throws EMediaError when the file cannot be opened or has no video. A cancelled run
    // returns the cuts found so far with an empty message.
    static TShotList Detect(const QString &fileName, const TProgress &progress, const std::atomic<bool> &cancel,
                            TWork *work = nullptr);
};
