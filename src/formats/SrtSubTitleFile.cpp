/*
 * Creates the file's SRT data in its constructor and keeps a typed pointer to it beside FData.
 */
#include "formats/SrtSubTitleFile.h"

TSrtSubTitleFile::TSrtSubTitleFile()
{
    FData = CreateSubTitleData();
}

TSrtSubTitleFile::~TSrtSubTitleFile()
{
    FreeSubTitleData();
}

std::unique_ptr<TSubTitleData> TSrtSubTitleFile::CreateSubTitleData()
{
    auto data = std::make_unique<TSrtSubTitleData>();
    FSrtData = data.get();
    return data;
}
