#pragma once

#include "operations/SrtTimeMoveExecuterBase.h"

// Moves only the end times, which lengthens or shortens the subtitles.
class TSrtTimeToResizeExecuter : public TSrtTimeMoveExecuterBase {
public:
    using TSrtTimeMoveExecuterBase::TSrtTimeMoveExecuterBase;

protected:
    void DoMoveTime() override
    {
        MoveTimeTo();
    }
};
