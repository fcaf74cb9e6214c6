#pragma once

#include "media/AudioTrack.h"
#include "media/PeakPyramid.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <vector>

// A piece of the finest level: bins from First (ms) on.
struct TPeakPiece {
    qint64 First = 0;
    std::vector<TPeak> Peaks;
};

// How a decoding run ended.
struct TPeakDecodeEnd {
    bool Cancelled = false;
    qint64 DecodedUntilMs = 0;
    // Empty when the whole track was read; otherwise says where and why decoding stopped.
    QString Message;
};

// Decodes one audio track of a file into peak pieces, on the calling thread. Each block of
// samples is placed by its timestamp against the film's start, so late starts and gaps in
// the stream leave the rest where the picture has it.
class TPeakDecoder {
public:
    struct TCallbacks {
        std::function<void(const QVector<TAudioTrack> &tracks, int streamIndex, qint64 durationMs, double frameMs)> Opened;
        std::function<void(TPeakPiece piece, qint64 decodedUntilMs)> Piece;
    };

    // Pieces are handed out at least this often (wall time), so the window fills in steadily.
    static constexpr int PieceIntervalMs = 40;

    // Throws EMediaError when the file cannot be opened or has no audio (streamIndex -1: the
    // main audio track). Stops soon after `cancel` becomes true.
    static TPeakDecodeEnd Decode(const QString &fileName, int streamIndex, const TCallbacks &callbacks,
                                 const std::atomic<bool> &cancel);
};
