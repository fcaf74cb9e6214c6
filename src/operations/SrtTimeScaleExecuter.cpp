#include "operations/SrtTimeScaleExecuter.h"

#include "core/TableGuards.h"
#include "operations/StagedTimesGuard.h"

#include <algorithm>
#include <cmath>

namespace {

// Times are whole milliseconds in 32 bits; a result outside that range is clamped into it
// (below zero the time is zero anyway).
void SetMilliSeconds(TSrtTimeManager &time, qint64 ms)
{
    time.SetTotalMilliSeconds(static_cast<qint32>(std::clamp<qint64>(ms, 0, INT32_MAX)));
}

// The nearest whole number, an exact half going to the even neighbour (the default
// rounding mode), kept far inside the range of the result.
qint64 RoundHalfEven(double value)
{
    constexpr double limit = 1e15;
    return static_cast<qint64>(std::nearbyint(std::clamp(value, -limit, limit)));
}

} // namespace

TSrtTimeScaleExecuter::TSrtTimeScaleExecuter(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle),
      FOldTimeMin(std::make_unique<TSrtTimeManager>()),
      FOldTimeMax(std::make_unique<TSrtTimeManager>()),
      timeMan1(std::make_unique<TSrtTimeManager>()),
      timeMan2(std::make_unique<TSrtTimeManager>())
{
}

TSrtTimeScaleExecuter::~TSrtTimeScaleExecuter() = default;

void TSrtTimeScaleExecuter::ScaleTime()
{
    const TRecNoList &recNos = *FRecNos;
    if (recNos.size() < 2)
        return;
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    TStagedTimesGuard staged(table);

    table.SetRecNo(recNos.first());
    FOldTimeMin->Parse(table.CurrentTimeFrom());
    table.SetRecNo(recNos.last());
    FOldTimeMax->Parse(table.CurrentTimeTo());
    const qint64 oldMin = FOldTimeMin->TotalMilliSeconds();
    const qint64 oldSpan = qint64(FOldTimeMax->TotalMilliSeconds()) - oldMin;
    const qint64 newSpan = qint64(FNewTimeMax->TotalMilliSeconds()) - FNewTimeMin->TotalMilliSeconds();
    if (oldSpan == 0)
        StageSpread();
    else
        StageScaled(oldMin, double(newSpan) / double(oldSpan));
    table.MoveTmpTimeToTime();
}

void TSrtTimeScaleExecuter::StageScaled(qint64 oldMin, double factor)
{
    const qint64 newMin = FNewTimeMin->TotalMilliSeconds();
    auto scaled = [&](qint64 t) { return newMin + RoundHalfEven(factor * double(t - oldMin)); };
    EditListed(*FRecNos, [&](TSrtSubTitleDataTable &table) {
        timeMan1->Parse(table.CurrentTimeFrom());
        timeMan2->Parse(table.CurrentTimeTo());
        StageTimes(scaled(timeMan1->TotalMilliSeconds()), scaled(timeMan2->TotalMilliSeconds()));
    });
}

void TSrtTimeScaleExecuter::StageSpread()
{
    const qint64 newMin = FNewTimeMin->TotalMilliSeconds();
    const qint64 span = qint64(FNewTimeMax->TotalMilliSeconds()) - newMin;
    const qint64 count = FRecNos->size();
    qint64 slot = 0;
    EditListed(*FRecNos, [&](TSrtSubTitleDataTable &) {
        // Integer division cuts toward zero, and the last slot ends at exactly newMin + span.
        StageTimes(newMin + span * slot / count, newMin + span * (slot + 1) / count);
        ++slot;
    });
}

void TSrtTimeScaleExecuter::StageTimes(qint64 from, qint64 to)
{
    TSrtSubTitleDataTable &table = Table();
    SetMilliSeconds(*timeMan1, from);
    SetMilliSeconds(*timeMan2, to);
    table.SetCurrentTmpTimeFrom(timeMan1->ToString());
    table.SetCurrentTmpTimeTo(timeMan2->ToString());
}
