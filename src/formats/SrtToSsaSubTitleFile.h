#pragma once

#include "formats/SrtSubTitleFile.h"
#include "formats/SrtToSsaSubTitleData.h"

// SRT records to be saved as an SSA script.
class TSrtToSsaSubTitleFile : public TSrtSubTitleFile {
public:
    TSrtToSsaSubTitleFile();
    ~TSrtToSsaSubTitleFile() override;

    TSrtToSsaSubTitleData *SrtToSsaData() const { return FSrtToSsaData; }

    // A name ending in .ass is written as an ASS script, any other as SSA.
    using TSrtSubTitleFile::SaveToFile;
    void SaveToFile() override;

protected:
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;

private:
    TSrtToSsaSubTitleData *FSrtToSsaData = nullptr;   // the same object as Data()
};
