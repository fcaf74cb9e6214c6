#include "operations/SrtFromSsaFileImportExecuter.h"

#include "formats/SrtFromSsaSubTitleFile.h"
#include "operations/SrtRecordTransfer.h"

void TSrtFromSsaFileImportExecuter::ImportFromFile(const QString &fileName)
{
    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(fileName);
    TSrtSubTitleDataTable &converted = *file.SrtData()->SrtSubTitle();
    TControlsDisabled fileControls(converted);
    TControlsDisabled controls(Table());
    SrtRecordTransfer::AppendNumbered(Table(), converted, SrtRecordTransfer::TImportedFields::TimesAndContent);
}
