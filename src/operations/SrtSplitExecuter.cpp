#include "operations/SrtSplitExecuter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// start + trunc(span * (done / total)), the quotient taken first, as a time.
qint64 PointAt(qint64 start, qint64 span, qint64 done, qint64 total)
{
    return start + static_cast<qint64>(std::trunc(static_cast<double>(span) * (static_cast<double>(done) / total)));
}

void SetTime(TSrtTimeManager &time, qint64 ms)
{
    time.SetTotalMilliSeconds(static_cast<qint32>(std::clamp<qint64>(ms, 0, std::numeric_limits<qint32>::max())));
}

} // namespace

void TSrtSplitExecuter::SplitCurrent()
{
    const QStringList &pieces = *FSplitedSubs;
    qint64 total = 0;
    for (const QString &piece : pieces)
        total += piece.size();
    // With no text at all there is nothing to divide the time by; the record stays as it is.
    if (total == 0)
        return;

    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TSrtTimeManager timeFrom;
    TSrtTimeManager timeTo;
    timeFrom.Parse(table.CurrentTimeFrom());
    timeTo.Parse(table.CurrentTimeTo());
    const qint64 start = timeFrom.TotalMilliSeconds();
    const qint64 end = timeTo.TotalMilliSeconds();
    const qint64 span = end - start;
    table.Delete();

    qint64 done = 0;
    for (const QString &piece : pieces) {
        table.Append();
        SetTime(timeFrom, PointAt(start, span, done, total) + (done > 0 ? 1 : 0));
        table.SetCurrentTimeFrom(timeFrom.ToString());
        done += piece.size();
        SetTime(timeTo, done == total ? end : PointAt(start, span, done, total));
        table.SetCurrentTimeTo(timeTo.ToString());
        table.SetCurrentContent(piece);
        table.Post();
    }
}
