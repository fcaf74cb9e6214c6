/*
 * Keeps the timestamps that were read but not yet passed in a set, so the set's smallest entry is
 * the next frame in display order.
 */
#include "media/FrameNumbers.h"

#include <algorithm>

extern "C" {
#include <libavutil/avutil.h>
}

void TFrameNumbers::Read(qint64 timestamp)
{
    if (timestamp == AV_NOPTS_VALUE || (FNumberedAny && timestamp <= FLastNumbered) || !FWaiting.insert(timestamp).second)
        throw EUnnumbered();
    FAll.push_back(timestamp);
}

qint64 TFrameNumbers::Number(qint64 timestamp)
{
    // Frames shown before this one that did not come out were left undecoded.
    while (!FWaiting.empty() && *FWaiting.begin() < timestamp) {
        FWaiting.erase(FWaiting.begin());
        // Example: timestamps 0, 40 and 80 are read, and 80 is decoded first. Then 0 and 40 are
        // counted as passed, and 80 gets number 2.
        ++FPassed;
    }
    if (FWaiting.empty() || *FWaiting.begin() != timestamp)
        throw EUnnumbered();
    FWaiting.erase(FWaiting.begin());
    FLastNumbered = timestamp;
    FNumberedAny = true;
    return FPassed++;
}

std::vector<qint64> TFrameNumbers::Timestamps() const
{
    std::vector<qint64> sorted = FAll;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
