/*
 * Wraps one format's data in the SRT file class. The one object is owned through FData, reached as
 * FFormatData and registered by SetSrtData. All three are cleared together whenever it is freed or
 * handed over.
 */
#include "formats/FormatSubTitleFile.h"

TFormatSubTitleFile::TFormatSubTitleFile(TSubtitleFormat format) : TSrtSubTitleFile(TNoData{}), FFormat(format)
{
    FData = CreateSubTitleData();
}

TFormatSubTitleFile::~TFormatSubTitleFile()
{
    // The non-owning pointers are cleared before FreeSubTitleData frees what they point to.
    FFormatData = nullptr;
    SetSrtData(nullptr);
    FreeSubTitleData();
}

std::unique_ptr<TSubTitleData> TFormatSubTitleFile::CreateSubTitleData()
{
    std::unique_ptr<TFormatSubTitleData> data = CreateFormatData(FFormat);
    FFormatData = data.get();
    SetSrtData(data.get());
    return data;
}

std::unique_ptr<TFormatSubTitleData> TFormatSubTitleFile::TakeFormatData()
{
    FFormatData = nullptr;
    SetSrtData(nullptr);
    return std::unique_ptr<TFormatSubTitleData>(static_cast<TFormatSubTitleData *>(FData.release()));
}
