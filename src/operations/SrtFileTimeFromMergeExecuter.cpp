#include "operations/SrtFileTimeFromMergeExecuter.h"

void TFileTimeFromMergeExecuter::DoMerge()
{
    TSrtSubTitleDataTable &imported = Imported();
    imported.First();
    // Time texts are fixed-width, so comparing them as text compares the times.
    WalkEditing(Table().RecNo(), [&](TSrtSubTitleDataTable &table) {
        const QString &editing = table.Fields(SrtTable::FieldTimeFrom).Text();
        const QString &importing = imported.Fields(SrtTable::FieldTimeFrom).Text();
        const int order = editing.compare(importing);
        if (order == 0)
            MergeCurrentPair();
        else if (order > 0)
            imported.Next();
        return order <= 0;
    });
    Table().MoveTmpTimeToTime();
    if (ImportUnmatched())
        AppendRestOfImported();
}
