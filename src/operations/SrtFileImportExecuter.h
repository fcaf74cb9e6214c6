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

// The import command's choice of class by the file's name: SSA and ASS scripts by their
// extension, any other name as SRT.
bool ImportsAsSsaScript(const QString &fileName);
// Runs the import class that ImportsAsSsaScript chooses for the name.
void ImportSubTitleFile(TSrtSubTitleDataTable *subTitle, const QString &fileName);
