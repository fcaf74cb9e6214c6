#pragma once

#include "core/Errors.h"

#include <QString>

class TDataTable;
class TSubTitleFile;

// A command that is not allowed in the current state, such as Save on a file that has none.
class EInvalidOperation : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// The lifecycle flags of the open subtitle file and the file commands that do not depend on
// the kind of table. The window reads the flags to enable commands, to ask before changes
// are discarded and to choose between Save and Save As.
class TActionCommander {
public:
    TActionCommander() = default;
    TActionCommander(const TActionCommander &) = delete;
    TActionCommander &operator=(const TActionCommander &) = delete;
    virtual ~TActionCommander();

    // The content has no file of its own to save to.
    bool IsNew() const { return FIsNew; }
    void SetIsNew(bool isNew) { FIsNew = isNew; }
    // The table changed since it was created, loaded or saved.
    bool IsModified() const { return FIsModified; }
    void SetIsModified(bool isModified) { FIsModified = isModified; }
    // The current content of the table is already recorded as an undo step.
    bool IsHistorySaved() const { return FIsHistorySaved; }
    void SetIsHistorySaved(bool isHistorySaved) { FIsHistorySaved = isHistorySaved; }
    bool AutoSave() const { return FAutoSave; }
    void SetAutoSave(bool autoSave) { FAutoSave = autoSave; }

    virtual TSubTitleFile *SubFile() const = 0;
    virtual TDataTable *SubTitle() const = 0;
    QString FileName() const;
    bool CanAutoSave() const { return FAutoSave && FIsModified && !FIsNew; }

    virtual void ExecuteNewFile();
    virtual void ExecuteOpenFile(const QString &openFileName);
    // Throws EInvalidOperation for a new file, which has no name to save to.
    virtual void ExecuteSaveFile();
    virtual void ExecuteSaveFileAs(const QString &saveFileName);
    virtual void ExecuteClearHistory() = 0;
    // Saves through ExecuteSaveFile when CanAutoSave; otherwise does nothing.
    void ExecuteAutoSave();

    static inline const QString NewFileSaveMessage =
        QStringLiteral("新建文件不能使用保存命令。请改用另存为命令。");

protected:
    // The refusal of Save for a new file, for overrides that must check before they start.
    void CheckSaveAllowed() const;

private:
    bool FIsNew = false;
    bool FIsModified = false;
    bool FIsHistorySaved = false;
    bool FAutoSave = false;
};
