/*
 * Shifts the listed subtitles' times by one offset. MoveTime sets up the guards, then lets the
 * subclass's DoMoveTime call MoveTimeFrom, MoveTimeTo or both. Each of these stages new times into
 * a temporary field, and MoveTmpTimeToTime applies them all at once.
 */
#include "operations/SrtTimeMoveExecuterBase.h"

#include "core/TableGuards.h"
#include "operations/StagedTimesGuard.h"

TSrtTimeMoveExecuterBase::TSrtTimeMoveExecuterBase(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle), timeMan(std::make_unique<TSrtTimeManager>())
{
}

TSrtTimeMoveExecuterBase::~TSrtTimeMoveExecuterBase() = default;

void TSrtTimeMoveExecuterBase::MoveTime()
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    TStagedTimesGuard staged(table);
    DoMoveTime();
    table.MoveTmpTimeToTime();
}

void TSrtTimeMoveExecuterBase::MoveTimeFrom()
{
    StageMoved(SrtTable::FieldTimeFrom, SrtTable::FieldTmpTimeFrom);
}

void TSrtTimeMoveExecuterBase::MoveTimeTo()
{
    StageMoved(SrtTable::FieldTimeTo, SrtTable::FieldTmpTimeTo);
}

void TSrtTimeMoveExecuterBase::StageMoved(int timeField, int tmpField)
{
    Table().StageTimes(*FRecNos, tmpField, [&](const TFieldValue *values, TSrtTimeManager &staged) {
        // The one shared timeMan is parsed, shifted and then copied into the record's staged slot,
        // so no value carries over between records.
        ReadTime(values[timeField], *timeMan, [&](const QString &text) { timeMan->Parse(text); });
        if (FDirection == tmdForward)
            timeMan->AddTime(*FOffsetTime);
        else
            timeMan->ReduceTime(*FOffsetTime);
        staged.Assign(*timeMan);
    });
}
