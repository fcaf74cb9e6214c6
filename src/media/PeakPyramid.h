#pragma once

#include <QtGlobal>
#include <vector>

// The lowest and highest sample of a stretch of sound, at 8 bits: enough for a picture of it.
struct TPeak {
    qint8 Low = 0;
    qint8 High = 0;
    bool operator==(const TPeak &other) const = default;
};

// Min/max peaks of a film's sound mixed down to one channel, at 1 ms a bin and at coarser
// levels of 16 bins each, so that any zoom reads at most 16 bins a pixel. A value: the
// decoder hands pieces of the finest level to the window, which merges them into its own.
// Two hours take 14.4 MB at the finest level and 1/15 of that above it.
class TPeakPyramid {
public:
    static constexpr int BinsPerSecond = 1000;
    static constexpr int LevelFactor = 16;

    // Makes room for a film of this length; the levels also grow as pieces arrive.
    void Reserve(qint64 durationMs);
    // Merges finest-level bins starting at bin `first` (ms), updating the coarser levels.
    void Merge(qint64 first, const TPeak *peaks, qint64 count);
    void Merge(qint64 first, const std::vector<TPeak> &peaks) { Merge(first, peaks.data(), qint64(peaks.size())); }
    void Clear();

    // Number of finest bins, that is the length in ms of what the pyramid covers.
    qint64 LengthMs() const { return qint64(FLevels[0].size()); }
    int LevelCount() const { return int(FLevels.size()); }
    qint64 BinMs(int level) const;
    const std::vector<TPeak> &Level(int level) const { return FLevels[size_t(level)]; }

    // The peaks of `pixels` columns of `msPerPixel` each from `startMs`; columns past the end
    // are empty. Reads the coarsest level whose bins are no wider than a column.
    std::vector<TPeak> Columns(double startMs, double msPerPixel, int pixels) const;
    // The peak of [fromMs, toMs) at the finest level.
    TPeak Range(qint64 fromMs, qint64 toMs) const;

    // Bytes the levels hold, reserved room included.
    qint64 MemoryBytes() const;
    bool operator==(const TPeakPyramid &other) const { return FLevels == other.FLevels; }

    // Replaces the finest level wholesale (the disk cache) and rebuilds the others.
    void SetFinest(std::vector<TPeak> finest);

private:
    void Rebuild(int level, qint64 fromBin, qint64 toBin);

    std::vector<std::vector<TPeak>> FLevels = std::vector<std::vector<TPeak>>(1);
};
