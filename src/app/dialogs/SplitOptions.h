#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "app/dialogs/SplitPieces.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "拆分字幕": the user cuts a subtitle's text into pieces, one cut at a time, at the caret, at
// line breaks or at a separator of their own, and can put pieces back; the list on the left
// shows the pieces so far. OK hands back the pieces; the dialog never touches the table.
class TfrmSplitOptions : public TOptionsDialog {
    Q_OBJECT

public:
    static const QString EmptyText;
    static const QString StatusText;

    explicit TfrmSplitOptions(QWidget *parent = nullptr);

    // The source text not cut yet; setting it starts again with no pieces.
    QString Text() const;
    void SetText(const QString &text);
    // The pieces, then the rest of the source unless it is empty.
    QStringList GetSplitedSub() const;
    const QStringList &Pieces() const { return FPieces.Pieces(); }

    void btnSplitAtCaretClick();
    void btnSplitLineClick();
    void btnSplitAllLinesClick();
    void btnSplitOnceClick();
    void btnSplitAllClick();
    void btnRemoveSplitClick();
    void btnRemoveAllSplitsClick();

    // The characters of the source in front of a caret position of the source field, where the
    // field shows a CR LF as one line break.
    static qsizetype SourceLength(const QString &source, int caretPosition);

private:
    QWidget *BuildPieceList();
    QWidget *BuildRightPanel();
    QPushButton *NewButton(const QString &caption, const QString &name, void (TfrmSplitOptions::*click)());
    void ShowPieces();

    TSplitPieces FPieces;
    QTableWidget *grdSplited;
    QLabel *lblSplitCount;
    QLineEdit *edtSeparator;
    QPlainTextEdit *edtSourceSub;
    QLabel *lblStatus;
};
