#pragma once

#include "commands/ActionCommander.h"

#include <memory>

// Ties the after-post and after-delete events of one subtitle table to the modified and
// history flags: every record posted or deleted, by the grid or by an operation, marks the
// content as changed and not yet recorded. Replacing the whole content does not.
class TSingleTableActionCommander : public TActionCommander {
public:
    // Empties the file and the table and clears the filter; the events are not raised.
    void ExecuteNewFile() override;
    // Reads the file into a file object of its own before anything else changes, so a file
    // that cannot be read leaves the open file, its flags and its history as they were.
    void ExecuteOpenFile(const QString &openFileName) override;
    // The same, reading the file in the given encoding.
    void ExecuteOpenFileAs(const QString &openFileName, const TTextEncoding &encoding);

    virtual void AttachSubTitleEvents();
    virtual void DetachSubTitleEvents();

protected:
    // The table of SubTitle does not exist while this class is constructed, so the concrete
    // commander runs this last in its constructor: a new file with the events attached.
    virtual void AfterConstruction();
    // A file object of SubFile's kind, for reading a file before it replaces the content.
    virtual std::unique_ptr<TSubTitleFile> CreateReadingFile() const = 0;
    // Makes the loaded content that of SubFile: its records, lines, encoding and name.
    void TakeOverContent(TSubTitleFile &loaded, const QString &fileName);
    // Gets the file object an open read, once its content is taken over, for a commander
    // that keeps what the file's format holds beyond the records.
    virtual void KeepReadingFile(std::unique_ptr<TSubTitleFile> loaded) { Q_UNUSED(loaded); }
    // Makes the subtitles of `srtText` (UTF-8) the content, as unsaved changes for `fileName`.
    void RestoreContent(const QString &fileName, bool isNew, const TTextEncoding &encoding, const QByteArray &srtText);

private:
    void OpenFile(const QString &openFileName, const TTextEncoding *encoding);
    void SubTitleChanged(TDataTable &table);
};
