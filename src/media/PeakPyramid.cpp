/*
 * Keeps min/max peaks at 1 ms bins plus coarser levels, each coarse bin covering 16 bins of the
 * level below it. Merge widens finest bins with incoming ones and rebuilds only the coarse bins
 * over the touched range. SetFinest rebuilds every level from a complete finest level. Columns and
 * Range read peaks back for drawing.
 */
#include "media/PeakPyramid.h"

#include <algorithm>
#include <cmath>

namespace {
// After Merge, Reserve or SetFinest, FLevels holds CoarseLevels + 1 vectors; Clear drops it back
// to the finest level alone.
constexpr int CoarseLevels = 4; // 16 ms, 256 ms, 4.1 s, 65.5 s bins

TPeak Widened(TPeak peak, TPeak other)
{
    return {std::min(peak.Low, other.Low), std::max(peak.High, other.High)};
}

// An empty range gives {0, 0}. Because the peak starts there, every result spans zero.
TPeak PeakOf(const TPeak *begin, const TPeak *end)
{
    TPeak peak;
    for (const TPeak *p = begin; p < end; ++p)
        peak = Widened(peak, *p);
    return peak;
}
} // namespace

qint64 TPeakPyramid::BinMs(int level) const
{
    qint64 ms = 1;
    for (int i = 0; i < level; ++i)
        ms *= LevelFactor;
    return ms;
}

void TPeakPyramid::Clear()
{
    FLevels.assign(1, {});
}

// Each level gets its own bin count plus 125 spare bins (2000 / 16). For 7,200,000 ms, the finest
// level reserves 7,200,125 bins and level 1 reserves 450,125.
void TPeakPyramid::Reserve(qint64 durationMs)
{
    FLevels.resize(CoarseLevels + 1);
    qint64 bins = durationMs;
    for (auto &level : FLevels) {
        level.reserve(size_t(std::max<qint64>(bins, 0)) + 2000 / LevelFactor);
        bins = (bins + LevelFactor - 1) / LevelFactor;
    }
}

// The coarse range widens outward at each level. For first = 100 and count = 50, level 1 rebuilds
// bins 6 to 9 and level 2 rebuilds bins 0 to 0. Bins are widened rather than overwritten, so a bin
// sent twice only grows.
void TPeakPyramid::Merge(qint64 first, const TPeak *peaks, qint64 count)
{
    if (count <= 0 || first < 0)
        return;
    FLevels.resize(CoarseLevels + 1);
    auto &finest = FLevels[0];
    const qint64 end = first + count;
    if (qint64(finest.size()) < end) {
        // Grow by an eighth, not by doubling: a film a little longer than its headers said
        // must not cost twice the memory.
        if (qint64(finest.capacity()) < end)
            finest.reserve(size_t(std::max<qint64>(end, qint64(finest.capacity()) + qint64(finest.capacity()) / 8)));
        finest.resize(size_t(end));
    }
    for (qint64 i = 0; i < count; ++i)
        finest[size_t(first + i)] = Widened(finest[size_t(first + i)], peaks[i]);
    qint64 from = first, to = end;
    for (int level = 1; level <= CoarseLevels; ++level) {
        from /= LevelFactor;
        to = (to + LevelFactor - 1) / LevelFactor;
        Rebuild(level, from, to);
    }
}

void TPeakPyramid::Rebuild(int level, qint64 fromBin, qint64 toBin)
{
    const auto &finer = FLevels[size_t(level - 1)];
    auto &coarse = FLevels[size_t(level)];
    if (qint64(coarse.size()) < toBin) {
        if (qint64(coarse.capacity()) < toBin)
            coarse.reserve(size_t(std::max<qint64>(toBin, qint64(coarse.capacity()) + qint64(coarse.capacity()) / 8)));
        coarse.resize(size_t(toBin));
    }
    for (qint64 bin = fromBin; bin < toBin; ++bin) {
        const qint64 begin = bin * LevelFactor;
        const qint64 end = std::min<qint64>(begin + LevelFactor, qint64(finer.size()));
        // The last coarse bin may read fewer than 16 finer bins. Coarse bins past the end of the
        // finer level are left empty.
        coarse[size_t(bin)] = begin < end ? PeakOf(finer.data() + begin, finer.data() + end) : TPeak{};
    }
}

void TPeakPyramid::SetFinest(std::vector<TPeak> finest)
{
    FLevels.assign(CoarseLevels + 1, {});
    FLevels[0] = std::move(finest);
    qint64 bins = qint64(FLevels[0].size());
    for (int level = 1; level <= CoarseLevels; ++level) {
        bins = (bins + LevelFactor - 1) / LevelFactor;
        FLevels[size_t(level)].reserve(size_t(bins));
        Rebuild(level, 0, bins);
    }
}

// Both ends are clamped to the finest level, and toMs is kept at or above fromMs, so out-of-range
// or reversed input yields an empty {0, 0}.
TPeak TPeakPyramid::Range(qint64 fromMs, qint64 toMs) const
{
    const auto &finest = FLevels[0];
    fromMs = std::clamp<qint64>(fromMs, 0, qint64(finest.size()));
    toMs = std::clamp<qint64>(toMs, fromMs, qint64(finest.size()));
    return PeakOf(finest.data() + fromMs, finest.data() + toMs);
}

std::vector<TPeak> TPeakPyramid::Columns(double startMs, double msPerPixel, int pixels) const
{
    std::vector<TPeak> columns(size_t(std::max(pixels, 0)));
    if (msPerPixel <= 0)
        return columns;
    // The level is the coarsest one whose bin width is no wider than a column. At 300 ms a pixel
    // this is level 2 (256 ms bins), since 4096 ms bins are too wide.
    int level = 0;
    while (level + 1 < LevelCount() && double(BinMs(level + 1)) <= msPerPixel)
        ++level;
    const auto &bins = FLevels[size_t(level)];
    const double binMs = double(BinMs(level));
    const qint64 count = qint64(bins.size());
    for (int x = 0; x < pixels; ++x) {
        const double from = (startMs + x * msPerPixel) / binMs;
        const double to = (startMs + (x + 1) * msPerPixel) / binMs;
        qint64 begin = qint64(std::floor(from));
        // Each column reads at least one bin, even when it is narrower than a bin. Columns past
        // the end clamp to an empty range.
        qint64 end = std::max(begin + 1, qint64(std::floor(to)));
        begin = std::clamp<qint64>(begin, 0, count);
        end = std::clamp<qint64>(end, begin, count);
        columns[size_t(x)] = PeakOf(bins.data() + begin, bins.data() + end);
    }
    return columns;
}

qint64 TPeakPyramid::MemoryBytes() const
{
    qint64 bytes = 0;
    // Capacity is counted rather than size, so reserved but unused room is included.
    for (const auto &level : FLevels)
        bytes += qint64(level.capacity() * sizeof(TPeak));
    return bytes;
}
