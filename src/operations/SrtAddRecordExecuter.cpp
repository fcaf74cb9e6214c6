#include "operations/SrtAddRecordExecuter.h"

#include "core/TableGuards.h"

void TSrtAddRecordExecuter::AppendMultiAfterCurrent(int recordNumber)
{
    AddRecords(recordNumber, true);
}

void TSrtAddRecordExecuter::InsertMultiBeforeCurrent(int recordNumber)
{
    AddRecords(recordNumber, false);
}

void TSrtAddRecordExecuter::AddRecords(int recordNumber, bool append)
{
    TSrtSubTitleDataTable &table = Table();
    TSrtTimeManager timeMan;
    TControlsDisabled controls(table);
    // Any current record gives the time, also one reached by Last, where Eof is already set.
    if (table.RecordCount() > 0)
        timeMan.Parse(append ? table.CurrentTimeTo() : table.CurrentTimeFrom());
    const QString time = timeMan.ToString();
    for (int i = 0; i < recordNumber; ++i) {
        if (append)
            table.Append();
        else
            table.Insert();
        table.SetCurrentTimeFrom(time);
        table.SetCurrentTimeTo(time);
        table.Post();
    }
}
