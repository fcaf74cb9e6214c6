/*
 * Renumbers the view's number field, keeping the cursor position, with controls disabled
 * meanwhile.
 */
#include "operations/SrtResetNosExecuter.h"

#include "core/TableGuards.h"

void TResetNosExecuter::ResetNos()
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    table.NumberRecords(SrtTable::FieldNo);
}
