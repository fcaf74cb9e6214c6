#pragma once

#include "operations/SrtFileMergeExecuterBase.h"

// Pairs subtitles that start at the same millisecond, walking both tables in time order from
// the current editing record on. An imported subtitle merges into every editing subtitle that
// starts with it.
class TFileTimeFromMergeExecuter : public TFileMergeExecuterBase {
public:
    using TFileMergeExecuterBase::TFileMergeExecuterBase;

protected:
    void DoMerge() override;
};
