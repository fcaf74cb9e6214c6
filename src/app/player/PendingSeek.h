#pragma once

#include <QtGlobal>
#include <optional>

// Where the player was last sent, until its backend reports having got there. A backend may
// take the new position some time after it was written and report the old one meanwhile;
// the position read then is the target, so a read straight after a write gives it. The wait
// has a limit, for a backend that lands a little off the target and never reports it.
class TPendingSeek {
public:
    // A backend within this of the target has got there: a frame at 25 frames a second.
    static constexpr qint64 ArrivalToleranceMs = 40;
    static constexpr qint64 MaxWaitMs = 1000;

    void Start(qint64 targetMs, qint64 nowMs);
    void Cancel() { FTargetMs.reset(); }
    bool IsPending() const { return FTargetMs.has_value(); }

    // The position to report when the backend reports `backendMs` at `nowMs` (both on the
    // clock Start was given); ends the wait once the backend has arrived or the limit passed.
    qint64 Reported(qint64 backendMs, qint64 nowMs);

private:
    std::optional<qint64> FTargetMs;
    qint64 FStartedMs = 0;
};
