#include "formats/SrtToSsaSubTitleFile.h"

TSrtToSsaSubTitleFile::TSrtToSsaSubTitleFile() : TSrtSubTitleFile(TNoData{})
{
    FData = CreateSubTitleData();
}

TSrtToSsaSubTitleFile::~TSrtToSsaSubTitleFile()
{
    FSrtToSsaData = nullptr;
    SetSrtData(nullptr);
    FreeSubTitleData();
}

std::unique_ptr<TSubTitleData> TSrtToSsaSubTitleFile::CreateSubTitleData()
{
    auto data = std::make_unique<TSrtToSsaSubTitleData>();
    FSrtToSsaData = data.get();
    SetSrtData(data.get());
    return data;
}
