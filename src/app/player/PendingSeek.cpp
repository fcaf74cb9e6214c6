/*
 * Reports the target until the backend comes within tolerance of it or the wait limit passes; then
 * it clears the target and passes the backend's value through.
 */
#include "app/player/PendingSeek.h"

#include <cstdlib>

void TPendingSeek::Start(qint64 targetMs, qint64 nowMs)
{
    FTargetMs = targetMs;
    FStartedMs = nowMs;
}

qint64 TPendingSeek::Reported(qint64 backendMs, qint64 nowMs)
{
    if (!FTargetMs)
        return backendMs;
    const bool arrived = std::llabs(backendMs - *FTargetMs) <= ArrivalToleranceMs;
    if (arrived || nowMs - FStartedMs > MaxWaitMs) {
        FTargetMs.reset();
        return backendMs;
    }
    return *FTargetMs;
}
