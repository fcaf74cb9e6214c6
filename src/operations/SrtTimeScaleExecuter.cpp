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
    auto stage = [&](int timeField, int tmpField, TSrtTimeManager &time) {
        Table().StageTimes(*FRecNos, tmpField, [&](const TFieldValue *values, TSrtTimeManager &staged) {
            ReadTime(values[timeField], time, [&](const QString &text) { time.Parse(text); });
            SetMilliSeconds(staged, scaled(time.TotalMilliSeconds()));
        });
    };
    stage(SrtTable::FieldTimeFrom, SrtTable::FieldTmpTimeFrom, *timeMan1);
    stage(SrtTable::FieldTimeTo, SrtTable::FieldTmpTimeTo, *timeMan2);
}

void TSrtTimeScaleExecuter::StageSpread()
{
    const qint64 newMin = FNewTimeMin->TotalMilliSeconds();
    const qint64 span = qint64(FNewTimeMax->TotalMilliSeconds()) - newMin;
    const qint64 count = FRecNos->size();
    // The records get equal slots in list order: each starts its slot and ends at the next.
    auto stage = [&](int tmpField, qint64 boundary) {
        qint64 slot = boundary;
        Table().StageTimes(*FRecNos, tmpField, [&](const TFieldValue *, TSrtTimeManager &staged) {
            // Integer division cuts toward zero, and the last slot ends at exactly newMin + span.
            SetMilliSeconds(staged, newMin + span * slot++ / count);
        });
    };
    stage(SrtTable::FieldTmpTimeFrom, 0);
    stage(SrtTable::FieldTmpTimeTo, 1);
}
