#pragma once

#include "operations/SrtActionExecuter.h"

// Numbers the subtitles of the view 1, 2, 3 … in time order.
class TResetNosExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    void ResetNos();
};
