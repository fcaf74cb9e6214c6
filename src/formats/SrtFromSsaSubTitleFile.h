#pragma once

#include "formats/SrtFromSsaSubTitleData.h"
#include "formats/SrtSubTitleFile.h"

// An SSA or ASS script on disk opened as SRT records.
class TSrtFromSsaSubTitleFile : public TSrtSubTitleFile {
public:
    TSrtFromSsaSubTitleFile();
    ~TSrtFromSsaSubTitleFile() override;

    TSrtFromSsaSubTitleData *SrtFromSsaData() const { return FSrtFromSsaData; }

    // The subtitles LoadFromFile(fileName) would put into the table, in the order the table
    // would show them (by start time, then end time, file order among equal times), read
    // without filling it: for a caller that moves them elsewhere at once. Afterwards the
    // file has that name and the script's lines, and its table is empty. A file that
    // cannot be read throws EFileError.
    std::vector<SrtRecord> LoadSubTitles(const QString &fileName);

protected:
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;

private:
    TSrtFromSsaSubTitleData *FSrtFromSsaData = nullptr;   // the same object as Data()
};
