#pragma once

#include "operations/SrtActionExecuter.h"

#include <optional>

// How long a new subtitle lasts. A zero duration gives subtitles of no length.
struct TNewRecordTiming {
    int DurationMs = 0;
    // The least time between a new subtitle's end and the start of the one after it.
    int GapMs = 0;
    // The shortest a new subtitle becomes, however close the next one starts.
    int MinDurationMs = 0;

    // The end of a subtitle starting at `startMs`: the duration, cut short so that it ends the
    // gap before `nextStartMs`, but never shorter than the minimum.
    int EndFor(int startMs, std::optional<int> nextStartMs) const;
};

// Adds blank subtitles next to the current one: appended ones start at its end time, inserted
// ones end at its start time (a gap before it when they have a duration), so the time order
// puts them after or before it. With no duration they have no length.
class TSrtAddRecordExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    const TNewRecordTiming &Timing() const { return FTiming; }
    void SetTiming(const TNewRecordTiming &timing) { FTiming = timing; }

    void AppendAfterCurrent() { AppendMultiAfterCurrent(1); }
    void AppendMultiAfterCurrent(int recordNumber);
    void InsertBeforeCurrent() { InsertMultiBeforeCurrent(1); }
    void InsertMultiBeforeCurrent(int recordNumber);

private:
    void AddRecords(int recordNumber, bool append);

    TNewRecordTiming FTiming;
};
