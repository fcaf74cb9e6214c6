/*
 * Exports through an SSA subtitle file object, and chooses the export class from the file name.
 */
#include "operations/SrtToSsaFileExportExecuter.h"

#include "formats/FileTypeRecognizer.h"
#include "formats/SrtToSsaSubTitleFile.h"

void TSrtToSsaFileExportExecuter::DoExport()
{
    TSrtToSsaSubTitleFile file;
    WriteFile(file);
}

std::unique_ptr<TSrtFileExportExecuter> CreateFileExportExecuter(const QString &fileName,
                                                                 TSrtSubTitleDataTable *table)
{
    // A name not recognised as an SSA script falls through to the plain SRT exporter.
    if (IsSsaScriptFileName(fileName))
        return TSrtFileExportExecuter::Create<TSrtToSsaFileExportExecuter>(table);
    return TSrtFileExportExecuter::Create<TSrtFileExportExecuter>(table);
}
