#include "formats/SrtFromSsaSubTitleFile.h"

TSrtFromSsaSubTitleFile::TSrtFromSsaSubTitleFile() : TSrtSubTitleFile(TNoData{})
{
    FData = CreateSubTitleData();
}

TSrtFromSsaSubTitleFile::~TSrtFromSsaSubTitleFile()
{
    FSrtFromSsaData = nullptr;
    SetSrtData(nullptr);
    FreeSubTitleData();
}

std::unique_ptr<TSubTitleData> TSrtFromSsaSubTitleFile::CreateSubTitleData()
{
    auto data = std::make_unique<TSrtFromSsaSubTitleData>();
    FSrtFromSsaData = data.get();
    SetSrtData(data.get());
    return data;
}
