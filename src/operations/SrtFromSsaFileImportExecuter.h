#pragma once

#include "operations/SrtActionExecuter.h"

// Appends the dialogue events of an SSA or ASS script to the table as subtitles, numbered
// after its records.
class TSrtFromSsaFileImportExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    // The script is read completely before the first record is added, so a file that cannot
    // be read changes nothing.
    void ImportFromFile(const QString &fileName);
};
