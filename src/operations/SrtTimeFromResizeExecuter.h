#pragma once

#include "operations/SrtTimeMoveExecuterBase.h"

// Moves only the start times, which lengthens or shortens the subtitles.
class TSrtTimeFromResizeExecuter : public TSrtTimeMoveExecuterBase {
public:
    using TSrtTimeMoveExecuterBase::TSrtTimeMoveExecuterBase;

protected:
    void DoMoveTime() override
    {
        MoveTimeFrom();
    }
};
