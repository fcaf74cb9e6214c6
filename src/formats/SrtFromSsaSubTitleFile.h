#pragma once

#include "formats/SrtFromSsaSubTitleData.h"
#include "formats/SrtSubTitleFile.h"

// An SSA or ASS script on disk opened as SRT records.
class TSrtFromSsaSubTitleFile : public TSrtSubTitleFile {
public:
    TSrtFromSsaSubTitleFile();
    ~TSrtFromSsaSubTitleFile() override;

    TSrtFromSsaSubTitleData *SrtFromSsaData() const { return FSrtFromSsaData; }

protected:
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;

private:
    TSrtFromSsaSubTitleData *FSrtFromSsaData = nullptr;   // the same object as Data()
};
