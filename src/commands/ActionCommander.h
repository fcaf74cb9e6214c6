#pragma once

#include "core/Errors.h"
#include "formats/ReadLoss.h"
#include "formats/TextEncoding.h"

#include <QString>

class TDataTable;
class TSubTitleFile;

// A command that is not allowed in the current state, such as Save on a file that has none.
class EInvalidOperation : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// What reading the file the content stands for could not keep. Empty for a new file and once
// the content has been saved: the file on disk is then what the program wrote.
struct TFileReading {
    TTextEncoding Encoding;   // the encoding the file was read in
    TReadLoss Loss;
    // The file holds text, but no subtitle could be read from it.
    bool NothingRead = false;
    // What the format's reader skipped, for the user; empty when it read everything.
    QString FormatProblems;
    bool IsComplete() const { return Loss.IsLossless() && !NothingRead && FormatProblems.isEmpty(); }
    // What was not read, for the user; empty when the reading is complete.
    QString Description() const;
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
    // The encoding Save writes: the one the file was read in, or the legacy one for a new file.
    TTextEncoding FileEncoding() const;
    const TFileReading &Reading() const { return FReading; }
    // Save would write over a file whose reading lost something: it then needs the user's word
    // (AcceptOverwrite) first, and auto-save stays off.
    bool IsOverwriteGuarded() const { return FOverwriteGuarded && !FIsNew; }
    void AcceptOverwrite() { FOverwriteGuarded = false; }
    bool CanAutoSave() const { return FAutoSave && FIsModified && !FIsNew && !FOverwriteGuarded; }

    virtual void ExecuteNewFile();
    virtual void ExecuteOpenFile(const QString &openFileName);
    // Throws EInvalidOperation for a new file, which has no name to save to, and for a file
    // whose overwrite is guarded.
    virtual void ExecuteSaveFile();
    virtual void ExecuteSaveFileAs(const QString &saveFileName);
    // Save As in another encoding; if the save fails the content keeps the encoding it had.
    void ExecuteSaveFileAsEncoding(const QString &saveFileName, const TTextEncoding &encoding);
    virtual void ExecuteClearHistory() = 0;
    // Saves through ExecuteSaveFile when CanAutoSave; otherwise does nothing.
    void ExecuteAutoSave();

    static inline const QString NewFileSaveMessage =
        QStringLiteral(QT_TRANSLATE_NOOP("TActionCommander", "新建文件不能使用保存命令。请改用另存为命令。"));
    static inline const QString GuardedSaveMessage =
        QStringLiteral(QT_TRANSLATE_NOOP("TActionCommander", "该文件打开时没有被完整读出，覆盖保存前需要先确认。请改用另存为命令。"));

protected:
    // The refusal of Save for a new or guarded file, for overrides that must check before they start.
    void CheckSaveAllowed() const;
    // Takes what reading `file` could not keep as the reading of the content, and guards the
    // file against an unasked overwrite when it lost anything.
    void TakeReading(const TSubTitleFile &file);
    // Adds what a format's reader skipped to the reading, with the same guard.
    void TakeFormatProblems(const QString &problems);
    // The content is now what the file on disk holds.
    void MarkSaved();

private:
    void ForgetReading();

    TFileReading FReading;
    bool FOverwriteGuarded = false;
    bool FIsNew = false;
    bool FIsModified = false;
    bool FIsHistorySaved = false;
    bool FAutoSave = false;
};
