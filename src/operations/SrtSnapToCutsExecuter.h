#pragma once

#include "operations/ShotCutSnap.h"
#include "operations/SrtActionExecuter.h"

// Puts the listed subtitles' starts and ends that lie near a cut of the film where they
// belong (see TShotCutSnap). An end is left where it is when its place would not be after
// the subtitle's (new) start. Nothing is posted when no time moves.
class TSrtSnapToCutsExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    void SetSnap(const TShotCutSnap &snap) { FSnap = snap; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }

    // Returns how many times moved. Times are read as the timing checks read them.
    int SnapToCuts();

private:
    struct TTimes {
        qint64 Start = 0;
        qint64 End = 0;
    };
    TTimes Snapped(const TFieldValue *values) const;

    TShotCutSnap FSnap;
    const TRecNoList *FRecNos = &NoRecords;
};
