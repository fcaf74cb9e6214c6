#pragma once

#include "operations/SrtFileExportExecuter.h"

// Writes the listed records to a new SSA script, one dialogue event per record.
class TSrtToSsaFileExportExecuter : public TSrtFileExportExecuter {
public:
    using TSrtFileExportExecuter::TSrtFileExportExecuter;

protected:
    void DoExport() override;
};
