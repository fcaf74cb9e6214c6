#pragma once

#include "operations/SrtFileMergeExecuterBase.h"

// Pairs subtitles by number: every imported subtitle merges into each editing subtitle that
// has its number, whether the user's filter shows that one or not.
class TFileNoMergeExecuter : public TFileMergeExecuterBase {
public:
    using TFileMergeExecuterBase::TFileMergeExecuterBase;

protected:
    void DoMerge() override;
};
