#pragma once

#include "formats/TextEncoding.h"
#include "operations/SrtActionExecuter.h"

#include <memory>

class TSrtSubTitleFile;

// Writes the listed records to a new SRT file, numbered 1, 2, 3 ... in time order. The table
// is left as it was: its records, their numbers and its cursor.
class TSrtFileExportExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    template <typename TExecuter>
    static std::unique_ptr<TSrtFileExportExecuter> Create(TSrtSubTitleDataTable *initSubTitle)
    {
        return std::make_unique<TExecuter>(initSubTitle);
    }

    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &fileName) { FFileName = fileName; }
    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    // What the file is written in; unset, the legacy code page, as for any file never read.
    // A text the encoding cannot hold fails the export with the message a save gives.
    const TTextEncoding &Encoding() const { return FEncoding; }
    void SetEncoding(const TTextEncoding &encoding) { FEncoding = encoding; }

    // An existing file of that name is replaced; a failed write leaves it as it was.
    void ExportToFile();

protected:
    // Builds the file and saves it.
    virtual void DoExport();
    // The listed records into the file's table, numbered, saved under FileName.
    void WriteFile(TSrtSubTitleFile &file);

private:
    QString FFileName;
    const TRecNoList *FRecNos = &NoRecords;
    TTextEncoding FEncoding;
};
