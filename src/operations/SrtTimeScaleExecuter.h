#pragma once

#include "operations/SrtActionExecuter.h"

// Maps the times of a group of subtitles linearly from the group's old range (start of the
// first listed, end of the last listed) onto a new one.
class TSrtTimeScaleExecuter : public TSrtActionExecuter {
public:
    explicit TSrtTimeScaleExecuter(TSrtSubTitleDataTable *initSubTitle);
    ~TSrtTimeScaleExecuter() override;

    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    const TSrtTimeManager &NewTimeMin() const { return *FNewTimeMin; }
    void SetNewTimeMin(const TSrtTimeManager &time) { FNewTimeMin = &time; }
    const TSrtTimeManager &NewTimeMax() const { return *FNewTimeMax; }
    void SetNewTimeMax(const TSrtTimeManager &time) { FNewTimeMax = &time; }

    void ScaleTime();

private:
    void StageScaled(qint64 oldMin, double factor);
    // An old range of no length has no factor: the records share the new range in equal
    // slots, in list order, as a user timing a plain-text import expects.
    void StageSpread();

    const TRecNoList *FRecNos = &NoRecords;
    const TSrtTimeManager *FNewTimeMin = &ZeroTime;
    const TSrtTimeManager *FNewTimeMax = &ZeroTime;
    std::unique_ptr<TSrtTimeManager> FOldTimeMin;
    std::unique_ptr<TSrtTimeManager> FOldTimeMax;
    std::unique_ptr<TSrtTimeManager> timeMan1;
    std::unique_ptr<TSrtTimeManager> timeMan2;
};
