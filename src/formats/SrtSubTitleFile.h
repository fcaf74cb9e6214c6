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
    // For descendants, whose constructors create data of their own kind instead.
    struct TNoData {};
    explicit TSrtSubTitleFile(TNoData) {}
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;
    void SetSrtData(TSrtSubTitleData *data) { FSrtData = data; }

private:
    TSrtSubTitleData *FSrtData = nullptr;   // the same object as Data()
};
