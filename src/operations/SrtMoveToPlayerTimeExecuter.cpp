/*
 * Shifts the listed records' start and end times by one offset, the player position minus the
 * current record's start, staging the new times in the temporary fields first and moving them into
 * place once the cursor is back.
 */
#include "operations/SrtMoveToPlayerTimeExecuter.h"

#include "core/TableGuards.h"
#include "operations/SrtTimeExecuter.h"
#include "operations/StagedTimesGuard.h"

#include <algorithm>

void TSrtMoveToPlayerTimeExecuter::SetCurrentPlayerSeconds(double seconds)
{
    FCurrentPlayerMilliSeconds = TSrtTimeExecuter::ToMilliSeconds(seconds);
}

void TSrtMoveToPlayerTimeExecuter::MoveToPlayerTime()
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TSrtTimeManager timeMan;
    {
        TPositionRemembered position(table);
        TStagedTimesGuard staged(table);
        timeMan.ParseFormatted(table.CurrentTimeFrom());
        // Worked out in 64 bits and clamped to the 32-bit range so a wide gap cannot overflow; a
        // player at 65,000 ms and a start at 60,000 ms give +5,000.
        const qint32 offset = static_cast<qint32>(std::clamp<qint64>(
            qint64(FCurrentPlayerMilliSeconds) - timeMan.TotalMilliSeconds(), INT32_MIN, INT32_MAX));
        // Reads each listed record's time field, adds the offset and stages it in the matching
        // temporary field.
        auto stage = [&](int timeField, int tmpField) {
            Table().StageTimes(*FRecNos, tmpField, [&](const TFieldValue *values, TSrtTimeManager &staged) {
                ReadTime(values[timeField], staged, [&](const QString &text) { staged.ParseFormatted(text); });
                staged.AddMilliSeconds(offset);
            });
        };
        stage(SrtTable::FieldTimeFrom, SrtTable::FieldTmpTimeFrom);
        stage(SrtTable::FieldTimeTo, SrtTable::FieldTmpTimeTo);
    }
    // Back on the current record before the times move, so that it stays current wherever
    // it moves to.
    table.MoveTmpTimeToTime();
}
