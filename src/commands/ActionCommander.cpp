#include "commands/ActionCommander.h"

#include "formats/SubTitleFile.h"

TActionCommander::~TActionCommander() = default;

QString TActionCommander::FileName() const
{
    return SubFile()->FileName();
}

void TActionCommander::ExecuteNewFile()
{
    FIsNew = true;
    FIsModified = false;
    ExecuteClearHistory();
    FIsHistorySaved = false;
}

void TActionCommander::ExecuteOpenFile(const QString &)
{
    FIsNew = false;
    FIsModified = false;
    ExecuteClearHistory();
    FIsHistorySaved = false;
}

void TActionCommander::CheckSaveAllowed() const
{
    if (FIsNew)
        throw EInvalidOperation(NewFileSaveMessage);
}

void TActionCommander::ExecuteSaveFile()
{
    CheckSaveAllowed();
    SubFile()->SaveToFile();
    FIsModified = false;
}

void TActionCommander::ExecuteSaveFileAs(const QString &saveFileName)
{
    SubFile()->SaveToFile(saveFileName);
    FIsNew = false;
    FIsModified = false;
}

void TActionCommander::ExecuteAutoSave()
{
    if (CanAutoSave())
        ExecuteSaveFile();
}
