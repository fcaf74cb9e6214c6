#pragma once

#include "operations/SrtFileMergeExecuterBase.h"

#include <functional>

// Pairs subtitles by number: every imported subtitle merges into each editing subtitle that
// has its number, whether the user's filter shows that one or not.
class TFileNoMergeExecuter : public TFileMergeExecuterBase {
public:
    using TFileMergeExecuterBase::TFileMergeExecuterBase;

protected:
    void DoMerge() override;

private:
    using TPartners = std::function<void(const std::function<void(int importedRecNo)> &visit, int recNo)>;
    void MergeTextsAtOnce(const TPartners &partners);
};
