#include "operations/SrtAddRecordExecuter.h"

#include "core/TableGuards.h"

#include <algorithm>

void TSrtAddRecordExecuter::AppendMultiAfterCurrent(int recordNumber)
{
    AddRecords(recordNumber, true);
}

void TSrtAddRecordExecuter::InsertMultiBeforeCurrent(int recordNumber)
{
    AddRecords(recordNumber, false);
}

int TNewRecordTiming::EndFor(int startMs, std::optional<int> nextStartMs) const
{
    if (DurationMs <= 0)
        return startMs;
    int end = startMs + DurationMs;
    if (nextStartMs && *nextStartMs > startMs)
        end = std::min(end, *nextStartMs - GapMs);
    return std::max(end, startMs + std::max(MinDurationMs, 1));
}

void TSrtAddRecordExecuter::AddRecords(int recordNumber, bool append)
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TSrtTimeManager from;
    TSrtTimeManager to;
    std::optional<int> next;
    // Any current record gives the time, also one reached by Last, where Eof is already set.
    if (table.RecordCount() > 0) {
        from.Parse(append ? table.CurrentTimeTo() : table.CurrentTimeFrom());
        if (append && table.RecNo() < table.RecordCount()) {
            TSrtTimeManager after;
            after.Parse(table.ValueAt(table.RecNo() + 1, SrtTable::FieldTimeFrom).Text());
            next = after.TotalMilliSeconds();
        }
    }
    // Every record added at once gets the same times, as the first would.
    const int anchor = from.TotalMilliSeconds();
    if (append) {
        to.SetTotalMilliSeconds(FTiming.EndFor(anchor, next));
    } else {
        // Before the current subtitle: ending a gap before it, as far as the time allows.
        const int length = FTiming.EndFor(0, std::nullopt);
        const int end = std::max(0, anchor - (length > 0 ? FTiming.GapMs : 0));
        to.SetTotalMilliSeconds(end);
        from.SetTotalMilliSeconds(std::max(0, end - length));
    }
    for (int i = 0; i < recordNumber; ++i) {
        if (append)
            table.Append();
        else
            table.Insert();
        table.SetCurrentTimeFrom(from.ToString());
        table.SetCurrentTimeTo(to.ToString());
        table.Post();
    }
}
