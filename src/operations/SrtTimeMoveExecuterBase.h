#pragma once

#include "operations/OperationOptions.h"
#include "operations/SrtActionExecuter.h"

// Shifts the start or end times, or both, of the listed subtitles by one offset. New times
// are staged and applied together at the end, so the walk never re-sorts under itself.
class TSrtTimeMoveExecuterBase : public TSrtActionExecuter {
public:
    explicit TSrtTimeMoveExecuterBase(TSrtSubTitleDataTable *initSubTitle);
    ~TSrtTimeMoveExecuterBase() override;

    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    TSrtTimeMoveDirection Direction() const { return FDirection; }
    void SetDirection(TSrtTimeMoveDirection direction) { FDirection = direction; }
    const TSrtTimeManager &OffsetTime() const { return *FOffsetTime; }
    void SetOffsetTime(const TSrtTimeManager &offsetTime) { FOffsetTime = &offsetTime; }

    void MoveTime();

protected:
    virtual void DoMoveTime() = 0;
    void MoveTimeFrom();
    void MoveTimeTo();

private:
    void StageMoved(int timeField, int tmpField);

    const TRecNoList *FRecNos = &NoRecords;
    TSrtTimeMoveDirection FDirection = tmdBackward;
    const TSrtTimeManager *FOffsetTime = &ZeroTime;
    std::unique_ptr<TSrtTimeManager> timeMan;
};
