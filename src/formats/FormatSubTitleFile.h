#pragma once

#include "formats/FormatSubTitleData.h"
#include "formats/SrtSubTitleFile.h"

// A file of one of the formats beside SRT and SSA, read into and written from SRT records.
class TFormatSubTitleFile : public TSrtSubTitleFile {
public:
    explicit TFormatSubTitleFile(TSubtitleFormat format);
    ~TFormatSubTitleFile() override;

    TFormatSubTitleData *FormatData() const { return FFormatData; }
    // Hands the data over, kept state and all, to a caller that goes on writing in the
    // format; the file is of no further use.
    std::unique_ptr<TFormatSubTitleData> TakeFormatData();

protected:
    std::unique_ptr<TSubTitleData> CreateSubTitleData() override;

private:
    TSubtitleFormat FFormat;
    TFormatSubTitleData *FFormatData = nullptr;   // the same object as Data()
};
