/*
 * The cuts are kept sorted and without repeats, so every query is a binary search. NearCut finds
 * the nearest cut within the distance. The snap and off-cut tests build on it, while NextCut and
 * PreviousCut ignore the distance.
 */
#include "operations/ShotCutSnap.h"

#include <algorithm>
#include <cmath>

TShotCutSnap::TShotCutSnap(std::vector<qint64> cutsMs, qint64 distanceMs, qint64 gapMs)
    : FCutsMs(std::move(cutsMs)), FDistanceMs(distanceMs), FGapMs(std::max<qint64>(0, gapMs))
{
    std::sort(FCutsMs.begin(), FCutsMs.end());
    FCutsMs.erase(std::unique(FCutsMs.begin(), FCutsMs.end()), FCutsMs.end());
}

TShotCutSnap TShotCutSnap::FromFrames(std::vector<qint64> cutsMs, double frameMs, int distanceFrames, int gapFrames)
{
    // Two frames of 41.708 ms give llround(83.416) = 83 ms.
    return TShotCutSnap(std::move(cutsMs), std::llround(distanceFrames * frameMs), std::llround(gapFrames * frameMs));
}

std::optional<qint64> TShotCutSnap::NearCut(qint64 ms) const
{
    if (IsEmpty())
        return std::nullopt;
    // after is the first cut at or past ms; the one before it is the other candidate. With cuts at
    // 1000 and 1100, a distance of 100 and ms = 1050, both are 50 away, and the <= picks 1000.
    const auto after = std::lower_bound(FCutsMs.begin(), FCutsMs.end(), ms);
    std::optional<qint64> best;
    if (after != FCutsMs.end() && *after - ms <= FDistanceMs)
        best = *after;
    if (after != FCutsMs.begin() && ms - *(after - 1) <= FDistanceMs && (!best || ms - *(after - 1) <= *best - ms))
        best = *(after - 1);
    return best;
}

std::optional<qint64> TShotCutSnap::SnappedStart(qint64 startMs) const
{
    return NearCut(startMs);
}

std::optional<qint64> TShotCutSnap::SnappedEnd(qint64 endMs) const
{
    const std::optional<qint64> cut = NearCut(endMs);
    if (!cut)
        return std::nullopt;
    // A cut at 5000 with a gap of 83 gives 4917; a cut at 40 with a gap of 83 gives 0.
    return std::max<qint64>(0, *cut - FGapMs);
}

bool TShotCutSnap::StartOffCut(qint64 startMs) const
{
    const auto snapped = SnappedStart(startMs);
    // A time near no cut is never reported as off its cut.
    return snapped && *snapped != startMs;
}

bool TShotCutSnap::EndOffCut(qint64 endMs) const
{
    const auto snapped = SnappedEnd(endMs);
    return snapped && *snapped != endMs;
}

std::optional<qint64> TShotCutSnap::NextCut(qint64 ms) const
{
    // A cut exactly at ms counts as neither the next cut nor the previous one.
    const auto after = std::upper_bound(FCutsMs.begin(), FCutsMs.end(), ms);
    return after == FCutsMs.end() ? std::nullopt : std::optional<qint64>(*after);
}

std::optional<qint64> TShotCutSnap::PreviousCut(qint64 ms) const
{
    const auto at = std::lower_bound(FCutsMs.begin(), FCutsMs.end(), ms);
    return at == FCutsMs.begin() ? std::nullopt : std::optional<qint64>(*(at - 1));
}
