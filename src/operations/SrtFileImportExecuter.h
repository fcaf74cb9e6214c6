#pragma once

#include "operations/SrtActionExecuter.h"

// Appends the subtitles of an SRT file to the table, numbered after its records.
class TSrtFileImportExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    // The file is read completely before the first record is added, so a file that cannot
    // be read changes nothing.
    void ImportFromFile(const QString &fileName);
};

// Runs the import class for the name: SSA and ASS scripts by their extension, any other
// name as SRT.
void ImportSubTitleFile(TSrtSubTitleDataTable *subTitle, const QString &fileName);
