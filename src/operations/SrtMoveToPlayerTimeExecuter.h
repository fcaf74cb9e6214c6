#pragma once

#include "operations/SrtActionExecuter.h"

// Shifts the listed subtitles by one offset so that the current subtitle would start at
// the player's position; the current subtitle moves only when it is listed.
class TSrtMoveToPlayerTimeExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    qint32 CurrentPlayerMilliSeconds() const { return FCurrentPlayerMilliSeconds; }
    void SetCurrentPlayerMilliSeconds(qint32 ms) { FCurrentPlayerMilliSeconds = ms; }
    double CurrentPlayerSeconds() const { return FCurrentPlayerMilliSeconds / 1000.0; }
    // Cut toward zero to whole milliseconds, not rounded.
    void SetCurrentPlayerSeconds(double seconds);
    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }

    // Times are read strictly: a time text not in the HH:MM:SS,mmm layout throws
    // EConvertError, and the table keeps its times.
    void MoveToPlayerTime();

private:
    qint32 FCurrentPlayerMilliSeconds = 0;
    const TRecNoList *FRecNos = &NoRecords;
};
