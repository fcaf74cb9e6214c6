#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "app/widgets/FileNameField.h"
#include "commands/CommandTypes.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class TRadioGroup;

// "合并导入": how a second subtitle file is merged into the open one: whose times count, what
// goes between the two texts, where the imported text goes, whether unmatched subtitles are
// imported, and the file, typed or chosen with the window's import dialog.
class TfrmMergeOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmMergeOptions(QWidget *parent = nullptr);

    void SetImportDialog(TFileChooser importDialog);
    QString SubCaption() const { return FSubCaption; }
    // Also captions the dialog "合并导入 - " + the text.
    void SetSubCaption(const QString &text);

    TSrtTimeMergeMode TimeMergeMode() const;
    // CR LF, the custom text with CR LF line breaks, or empty for "无".
    QString Separator() const;
    // Throws ECuemillError("Unexpected Option") when no position is selected.
    ::MergePosition MergePosition() const;
    bool ImportUnmatched() const;
    QString ImportFileName() const;

protected:
    bool CanAccept() override;

private:
    QWidget *BuildSeparatorRow();
    QWidget *BuildMatchSettings();
    void drpSeparatorChange();

    QString FSubCaption;
    TRadioGroup *grpTimeAdjustMode;
    QComboBox *drpSeparator;
    QPlainTextEdit *mmoSeparator;
    TRadioGroup *grpMergePosition;
    QCheckBox *chkImportUnmatched;
    TFileNameField *FImportFile;
};
