#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

// Where subtitle times go near the film's cuts. A start within the distance of a cut belongs
// on the cut, an end within it a gap before the cut, so that no subtitle flickers across a
// change of picture. Times in ms; the distance and the gap come from frame counts the caller
// turns into ms with the film's frame length.
class TShotCutSnap {
public:
    TShotCutSnap() = default;
    // `cutsMs` in any order; a distance of 0 or less snaps nothing.
    TShotCutSnap(std::vector<qint64> cutsMs, qint64 distanceMs, qint64 gapMs);
    // The same from frame counts and the frame length (ms), each rounded to whole ms.
    static TShotCutSnap FromFrames(std::vector<qint64> cutsMs, double frameMs, int distanceFrames, int gapFrames);

    bool IsEmpty() const { return FCutsMs.empty() || FDistanceMs <= 0; }
    const std::vector<qint64> &CutsMs() const { return FCutsMs; }
    qint64 DistanceMs() const { return FDistanceMs; }
    qint64 GapMs() const { return FGapMs; }

    // The cut nearest to `ms` within the distance, either side, the edge included.
    std::optional<qint64> NearCut(qint64 ms) const; // halfway between two: the earlier
    // Where a start or an end belongs: on the near cut, or the gap before it; none when no
    // cut is near.
    std::optional<qint64> SnappedStart(qint64 startMs) const;
    std::optional<qint64> SnappedEnd(qint64 endMs) const;
    // Near a cut but not where it belongs.
    bool StartOffCut(qint64 startMs) const;
    bool EndOffCut(qint64 endMs) const;
    // The first cut after `ms`, the last before it; none when there is none.
    std::optional<qint64> NextCut(qint64 ms) const;
    std::optional<qint64> PreviousCut(qint64 ms) const;

    bool operator==(const TShotCutSnap &) const = default;

private:
    std::vector<qint64> FCutsMs; // sorted, without repeats
    qint64 FDistanceMs = 0;
    qint64 FGapMs = 0;
};
