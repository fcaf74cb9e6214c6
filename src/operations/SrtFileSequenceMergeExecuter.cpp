/*
 * Pairs equal record numbers up to the shorter table's count; imported records past that count can
 * be appended afterwards.
 */
#include "operations/SrtFileSequenceMergeExecuter.h"

#include <algorithm>

void TFileSequenceMergeExecuter::DoMerge()
{
    const int paired = std::min(Table().RecordCount(), Imported().RecordCount());
    TPairs pairs;
    for (int recNo = 1; recNo <= paired; ++recNo)
        pairs.Add(recNo, recNo);
    MergePairs(pairs);
    Table().MoveTmpTimeToTime();
    if (ImportUnmatched())
        AppendImportedFrom(paired + 1);
}
