/*
 * Loads and saves one subtitle file through its data object and keeps the file's name. Each load
 * clears the data and reads with TControlsDisabled held on the table; if reading throws, the data
 * is cleared again. Each save holds TControlsDisabled and TPositionRemembered on the table while
 * the data writes.
 */
#include "formats/SubTitleFile.h"

#include "core/TableGuards.h"

#include <QScopeGuard>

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

void TSubTitleFile::LoadFromFile(const QString &fileName, const TTextEncoding &encoding)
{
    FFileName = fileName;
    Load(&encoding);
}

void TSubTitleFile::LoadFromFile()
{
    Load(nullptr);
}

void TSubTitleFile::Load(const TTextEncoding *encoding)
{
    // The data is cleared first, so a successful read fills empty records.
    FData->Clear();
    TDataTable &table = *FData->SubTitle();
    TControlsDisabled controls(table);
    // A file that fails half-way must not leave the records read before the failure.
    auto empty = qScopeGuard([this] { FData->Clear(); });
    FData->LoadFromFile(FFileName, encoding);
    empty.dismiss();
    // The cursor moves to the first record only after a complete read.
    table.First();
}

void TSubTitleFile::SaveToFile(const QString &fileName)
{
    // A failed save keeps the name the file had.
    auto restoreName = qScopeGuard([this, previous = FFileName] { FFileName = previous; });
    FFileName = fileName;
    SaveToFile();
    restoreName.dismiss();
}

void TSubTitleFile::SaveToFile()
{
    TDataTable &table = *FData->SubTitle();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    FData->SaveToFile(FFileName);
}
