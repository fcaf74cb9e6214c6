#include "operations/SrtResetNosExecuter.h"

#include "core/TableGuards.h"

void TResetNosExecuter::ResetNos()
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    // The number is not part of the sort key, so posting it moves no record.
    table.First();
    while (!table.Eof()) {
        table.Edit();
        table.SetCurrentNo(table.RecNo());
        table.Post();
        table.Next();
    }
}
