#pragma once

#include "app/dialogs/MainDialogs.h"
#include "app/dialogs/OptionsDialog.h"
#include "app/widgets/FileNameField.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "导入文本": plain text, typed, pasted or read from a file, and how it is cut into subtitles:
// one per line, at empty lines, or at a separator of the user's own. Under the empty-line
// option OK first shrinks every run of empty lines to one, so that each cut yields a subtitle.
class TfrmTextImportOptions : public TOptionsDialog {
    Q_OBJECT

public:
    // The file dialog behind "打开文件...".
    static constexpr TFileDialogKind OpenDialogKind{"dlgOpenText", "", QT_TRANSLATE_NOOP("FileTypes", "文本文件") "|*.txt|" QT_TRANSLATE_NOOP("FileTypes", "所有文件") "|*.*", "txt", false};

    explicit TfrmTextImportOptions(QWidget *parent = nullptr);

    // Runs OpenDialogKind for "打开文件..."; without it the button does nothing.
    void SetOpenDialog(TFileChooser openDialog);

    // The text with CR LF line breaks.
    QString Text() const;
    // CR LF, CR LF CR LF, the custom separator with CR LF line breaks, or empty.
    QString Separator() const;
    // The subtitles follow one another from the player's position rather than all at zero.
    bool SequentialTimes() const;

    // Every run of empty lines becomes one, empty lines before the first text line go, and a
    // run at the end leaves one trailing line break; a line of blanks is not empty.
    static QString JoinEmptyLineRuns(const QStringList &lines);

protected:
    bool CanAccept() override;

private:
    QWidget *BuildSplitOptions();
    QWidget *BuildTimingOptions();
    void btnLoadFromFileClick();
    void optSeparatorClick();
    // The file's lines, read as subtitle files are; throws ECuemillError naming the file.
    static QStringList ReadTextFile(const QString &fileName);

    QPlainTextEdit *edtImportText;
    QPushButton *btnLoadFromFile;
    QRadioButton *optSingleLine;
    QRadioButton *optEmptyLineAsSeparator;
    QRadioButton *optCustomSeparator;
    QPlainTextEdit *edtCustomSeparator;
    QRadioButton *optZeroTimes;
    QRadioButton *optSequentialTimes;
    TFileChooser FOpenDialog;
    QString FLastFileName;
};
