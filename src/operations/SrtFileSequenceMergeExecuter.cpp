#include "operations/SrtFileSequenceMergeExecuter.h"

void TFileSequenceMergeExecuter::DoMerge()
{
    TSrtSubTitleDataTable &imported = Imported();
    imported.First();
    WalkEditing(1, [&](TSrtSubTitleDataTable &) {
        MergeCurrentPair();
        imported.Next();
        return true;
    });
    Table().MoveTmpTimeToTime();
    if (ImportUnmatched())
        AppendRestOfImported();
}
