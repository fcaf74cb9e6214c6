/*
 * Creates TSrtToSsaSubTitleData as the file's data, with typed pointers to it here and in the
 * base, and sets the script type from the file name before each save.
 */
#include "formats/SrtToSsaSubTitleFile.h"

#include "formats/FileTypeRecognizer.h"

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

void TSrtToSsaSubTitleFile::SaveToFile()
{
    // Chosen at each save from the current name, so saving under another name changes the script
    // type.
    const bool ass = TFileTypeRecognizer(FileName()).IsAssFile();
    FSrtToSsaData->SetScriptType(ass ? TSrtToSsaSubTitleData::stAss : TSrtToSsaSubTitleData::stSsa);
    TSrtSubTitleFile::SaveToFile();
}
