#pragma once

#include "formats/SrtSubTitleData.h"
#include "formats/SubTitleFile.h"

// An SRT file and its table of subtitles.
class TSrtSubTitleFile : public TSubTitleFile {
public:
    TSrtSubTitleFile();
    ~TSrtSubTitleFile() override;

    TSrtSubTitleData *SrtData() const { return FSrtData; }

protected:
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;

private:
    TSrtSubTitleData *FSrtData = nullptr;   // the same object as Data()
};
