#pragma once

#include "operations/SrtFileMergeExecuterBase.h"

// Pairs the k-th editing subtitle of the view with the k-th imported one, both in time order.
class TFileSequenceMergeExecuter : public TFileMergeExecuterBase {
public:
    using TFileMergeExecuterBase::TFileMergeExecuterBase;

protected:
    void DoMerge() override;
};
