/*
 * Loads a subtitle file whole, then appends its records to the table; ImportSubTitleFile picks the
 * SSA or the SRT importer from the file name.
 */
#include "operations/SrtFileImportExecuter.h"

#include "formats/FileTypeRecognizer.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/SrtFromSsaFileImportExecuter.h"
#include "operations/SrtRecordTransfer.h"

void TSrtFileImportExecuter::ImportFromFile(const QString &fileName)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(fileName);
    // Controls are disabled only after loading, so a load failure leaves them alone.
    TControlsDisabled controls(Table());
    SrtRecordTransfer::AppendNumbered(Table(), *file.SrtData()->SrtSubTitle());
}

void ImportSubTitleFile(TSrtSubTitleDataTable *subTitle, const QString &fileName)
{
    if (IsSsaScriptFileName(fileName))
        TSrtFromSsaFileImportExecuter(subTitle).ImportFromFile(fileName);
    else
        TSrtFileImportExecuter(subTitle).ImportFromFile(fileName);
}
