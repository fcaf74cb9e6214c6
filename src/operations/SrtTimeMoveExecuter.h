#pragma once

#include "operations/SrtTimeMoveExecuterBase.h"

// Shifts whole subtitles: start and end times move together.
class TSrtTimeMoveExecuter : public TSrtTimeMoveExecuterBase {
public:
    using TSrtTimeMoveExecuterBase::TSrtTimeMoveExecuterBase;

protected:
    void DoMoveTime() override
    {
        MoveTimeFrom();
        MoveTimeTo();
    }
};
