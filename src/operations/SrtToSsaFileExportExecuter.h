#pragma once

#include "operations/SrtFileExportExecuter.h"

// Writes the listed records to a new SSA script, one dialogue event per record.
class TSrtToSsaFileExportExecuter : public TSrtFileExportExecuter {
public:
    using TSrtFileExportExecuter::TSrtFileExportExecuter;

protected:
    void DoExport() override;
};

// The export class for a file name: SSA for a script name (".ssa", ".ass"), SRT for any other.
std::unique_ptr<TSrtFileExportExecuter> CreateFileExportExecuter(const QString &fileName,
                                                                 TSrtSubTitleDataTable *table);
