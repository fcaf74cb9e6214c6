#include "operations/SrtToSsaFileExportExecuter.h"

#include "formats/SrtToSsaSubTitleFile.h"

void TSrtToSsaFileExportExecuter::DoExport()
{
    TSrtToSsaSubTitleFile file;
    WriteFile(file);
}
