/*
 * Copies the listed records into a new SRT file object, numbers them there and saves it under the
 * chosen name and encoding. The table's controls stay disabled and its position is remembered
 * meanwhile.
 */
#include "operations/SrtFileExportExecuter.h"

#include "formats/SrtSubTitleFile.h"
#include "operations/SrtRecordTransfer.h"

void TSrtFileExportExecuter::ExportToFile()
{
    TControlsDisabled controls(Table());
    TPositionRemembered position(Table());
    DoExport();
}

void TSrtFileExportExecuter::DoExport()
{
    TSrtSubTitleFile file;
    WriteFile(file);
}

void TSrtFileExportExecuter::WriteFile(TSrtSubTitleFile &file)
{
    TControlsDisabled controls(Table());
    TSrtSubTitleDataTable &exported = *file.SrtData()->SrtSubTitle();
    TControlsDisabled exportedControls(exported);
    // The file's table sorts by time, so the records stand in time order whatever the list's.
    SrtRecordTransfer::AppendListed(exported, Table(), *FRecNos);
    // The numbers run over the file's table only.
    exported.NumberRecords(SrtTable::FieldNo);
    file.Data()->TextContent().SetEncoding(FEncoding);
    file.SetFileName(FFileName);
    file.SaveToFile();
}
