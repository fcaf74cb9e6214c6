#include "operations/SrtFileTimeFromMergeExecuter.h"

#include <vector>

namespace {

// The start times of the records the table's view shows, in its order.
std::vector<TFieldValue> ShownStartTimes(const TSrtSubTitleDataTable &table)
{
    std::vector<TFieldValue> times;
    times.reserve(table.RecordCount());
    table.ForEachShown([&](const TFieldValue *values) { times.push_back(values[SrtTable::FieldTimeFrom]); });
    return times;
}

} // namespace

void TFileTimeFromMergeExecuter::DoMerge()
{
    const std::vector<TFieldValue> editing = ShownStartTimes(Table());
    const std::vector<TFieldValue> imported = ShownStartTimes(Imported());
    // Both lists are in time order: one walk pairs them. Time texts are fixed-width, so
    // comparing them as text compares the times.
    TPairs pairs;
    int recNo = Table().RecNo();
    int importedRecNo = 1;
    while (recNo >= 1 && recNo <= int(editing.size()) && importedRecNo <= int(imported.size())) {
        const int order = TFieldValue::CompareTexts(editing[recNo - 1], imported[importedRecNo - 1]);
        if (order == 0)
            pairs.Add(recNo, importedRecNo);
        if (order > 0)
            ++importedRecNo;
        else
            ++recNo;
    }
    MergePairs(pairs);
    Table().MoveTmpTimeToTime();
    if (ImportUnmatched())
        AppendImportedFrom(importedRecNo);
}
