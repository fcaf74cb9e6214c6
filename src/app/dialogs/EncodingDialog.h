#pragma once

#include "formats/TextEncoding.h"

#include <QByteArray>
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;

// Picks an encoding from the list of EncodingChoices. Given a file's bytes it shows, for the
// encoding picked, the first lines as they would read and what that reading would lose, so the
// user sees the result before the document is replaced.
class TEncodingDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int PreviewLines = 12;

    TEncodingDialog(const QString &title, const TTextEncoding &current, QWidget *parent = nullptr);

    void SetPreviewBytes(const QByteArray &bytes);
    TTextEncoding Encoding() const;
    // Picks the entry of the encoding; false when the list has none.
    bool SelectEncoding(const TTextEncoding &encoding);

    QComboBox *EncodingBox() const { return cbxEncoding; }
    QPlainTextEdit *Preview() const { return mmoPreview; }
    QLabel *LossLabel() const { return lblLoss; }

private:
    void UpdatePreview();

    QComboBox *cbxEncoding;
    QPlainTextEdit *mmoPreview;
    QLabel *lblLoss;
    QByteArray FBytes;
    bool FPreviewing = false;
};
