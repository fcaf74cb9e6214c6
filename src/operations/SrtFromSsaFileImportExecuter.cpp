#include "operations/SrtFromSsaFileImportExecuter.h"

#include "formats/SrtFromSsaSubTitleFile.h"
#include "operations/SrtRecordTransfer.h"

void TSrtFromSsaFileImportExecuter::ImportFromFile(const QString &fileName)
{
    // The script's subtitles come in the order its table would show them, so they are
    // appended and numbered as if taken from that table, which they need not fill first.
    TSrtFromSsaSubTitleFile file;
    std::vector<SrtRecord> records = file.LoadSubTitles(fileName);
    TControlsDisabled controls(Table());
    SrtRecordTransfer::AppendNumbered(Table(), records);
}
