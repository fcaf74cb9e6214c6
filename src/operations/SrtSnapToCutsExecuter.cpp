/*
 * Moves the listed records' start and end times onto the nearby cuts that FSnap picks. It first
 * counts what would move, so nothing is staged when nothing would, and then stages the snapped
 * times and moves them in.
 */
#include "operations/SrtSnapToCutsExecuter.h"

#include "operations/StagedTimesGuard.h"
#include "operations/TimingChecks.h"

namespace {
// A time field holds either a parsed time or text; text is converted through TimingChecks.
qint64 TimeOf(const TFieldValue &value)
{
    return value.IsTime() ? qint64(value.TimeMs()) : TimingChecks::TimeMs(value.Text());
}
} // namespace

TSrtSnapToCutsExecuter::TTimes TSrtSnapToCutsExecuter::Snapped(const TFieldValue *values) const
{
    TTimes times{TimeOf(values[SrtTable::FieldTimeFrom]), TimeOf(values[SrtTable::FieldTimeTo])};
    if (const auto start = FSnap.SnappedStart(times.Start))
        times.Start = *start;
    // An end snap is taken only when it lands after the start as already snapped, so snapping
    // never pulls an end back to or before the start.
    if (const auto end = FSnap.SnappedEnd(times.End); end && *end > times.Start)
        times.End = *end;
    return times;
}

int TSrtSnapToCutsExecuter::SnapToCuts()
{
    TSrtSubTitleDataTable &table = Table();
    if (FSnap.IsEmpty() || FRecNos->isEmpty())
        return 0;
    // A first look, so that a command that moves nothing records no step.
    int moved = 0;
    for (const qint32 recNo : *FRecNos) {
        const TFieldValue *values = table.RecordAt(recNo);
        // Numbers with no record in the view are skipped.
        if (!values)
            continue;
        const TTimes times = Snapped(values);
        moved += int(times.Start != TimeOf(values[SrtTable::FieldTimeFrom]))
                 + int(times.End != TimeOf(values[SrtTable::FieldTimeTo]));
    }
    if (moved == 0)
        return 0;
    TControlsDisabled controls(table);
    {
        TPositionRemembered position(table);
        TStagedTimesGuard staged(table);
        table.StageTimes(*FRecNos, SrtTable::FieldTmpTimeFrom, [&](const TFieldValue *values, TSrtTimeManager &time) {
            time.SetTotalMilliSeconds(qint32(Snapped(values).Start));
        });
        table.StageTimes(*FRecNos, SrtTable::FieldTmpTimeTo, [&](const TFieldValue *values, TSrtTimeManager &time) {
            time.SetTotalMilliSeconds(qint32(Snapped(values).End));
        });
    }
    table.MoveTmpTimeToTime();
    return moved;
}
