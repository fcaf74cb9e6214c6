#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "app/widgets/FileNameField.h"
#include "commands/CommandTypes.h"
#include "formats/TextEncoding.h"

class QComboBox;
class TScopeGroup;

// "导出": the range of records, the file to write them to, typed or chosen with the window's
// export dialog, and the encoding to write it in; the file's extension picks SRT or SSA. OK is
// refused without a file name, and an existing file is replaced only after asking, unless the
// export dialog asked already.
class TfrmExportOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmExportOptions(QWidget *parent = nullptr);

    // The window's save dialog for exports, proposing `proposal` at first.
    void SetExportDialog(TFileChooser exportDialog, const QString &proposal);
    ActionScope Scope() const;
    QString FileName() const;
    // The encoding offered at first: the document's. One the list lacks is added to it.
    void SetEncoding(const TTextEncoding &encoding);
    TTextEncoding Encoding() const;

protected:
    bool CanAccept() override;

private:
    TScopeGroup *grpScope;
    TFileNameField *FFileName;
    QComboBox *drpEncoding;
};
