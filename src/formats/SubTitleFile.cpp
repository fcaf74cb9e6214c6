#include "formats/SubTitleFile.h"

#include "core/TableGuards.h"

TSubTitleFile::~TSubTitleFile() = default;

void TSubTitleFile::NewFile()
{
    FFileName.clear();
    FData->Clear();
}

void TSubTitleFile::LoadFromFile(const QString &fileName)
{
    FFileName = fileName;
    LoadFromFile();
}

void TSubTitleFile::LoadFromFile()
{
    FData->Clear();
    TDataTable &table = *FData->SubTitle();
    TControlsDisabled controls(table);
    FData->TextContent().LoadFromFile(FFileName);
    FData->ParseContent();
    table.First();
}

void TSubTitleFile::SaveToFile(const QString &fileName)
{
    const QString previous = FFileName;
    FFileName = fileName;
    try {
        SaveToFile();
    } catch (...) {
        FFileName = previous;
        throw;
    }
}

void TSubTitleFile::SaveToFile()
{
    TDataTable &table = *FData->SubTitle();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    FData->SerializeContent();
    FData->TextContent().SaveToFile(FFileName);
}
