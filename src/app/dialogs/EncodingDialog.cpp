/*
 * Builds the encoding picker: a combo box filled from EncodingChoices in list order, so an item's
 * index is also its index into that list, which Encoding and SelectEncoding rely on. The preview
 * and the loss label stay hidden until SetPreviewBytes stores the bytes and sets FPreviewing. From
 * then on, each change of selection decodes the stored bytes anew with the picked encoding. It
 * shows the first PreviewLines lines and a note on what that reading loses. Without bytes,
 * changing the selection only picks.
 */
#include "app/dialogs/EncodingDialog.h"

#include "formats/TextDecoding.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The first lines of the text, each break as one line of the preview.
QString FirstLines(const QString &text, int count)
{
    // CR LF, a lone CR and a lone LF each end a line: "a\r\nb\rc" with count 3 gives "a\nb\nc". A
    // break at the very end adds no empty last line, since the loop stops once start reaches the
    // size.
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < count && start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines << text.sliced(start, end - start);
        // Steps over the LF of a CR LF pair so that it does not count as an empty line of its own.
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines.join(u'\n');
}

} // namespace

TEncodingDialog::TEncodingDialog(const QString &title, const TTextEncoding &current, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgEncoding"));
    setWindowTitle(title);
    cbxEncoding = new QComboBox;
    cbxEncoding->setObjectName(QStringLiteral("cbxEncoding"));
    for (const TEncodingChoice &choice : EncodingChoices())
        cbxEncoding->addItem(choice.Caption);
    // Runs before the signal is connected at the end, so this first pick does not call
    // UpdatePreview; an encoding missing from the list leaves the box on the item it already
    // shows.
    SelectEncoding(current);

    mmoPreview = new QPlainTextEdit;
    mmoPreview->setObjectName(QStringLiteral("mmoPreview"));
    mmoPreview->setReadOnly(true);
    mmoPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoPreview->setVisible(false);
    lblLoss = new QLabel;
    lblLoss->setObjectName(QStringLiteral("lblLoss"));
    lblLoss->setWordWrap(true);
    lblLoss->setVisible(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(tr("编码："), cbxEncoding);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mmoPreview, 1);
    layout->addWidget(lblLoss);
    layout->addWidget(buttons);
    connect(cbxEncoding, &QComboBox::currentIndexChanged, this, &TEncodingDialog::UpdatePreview);
}

void TEncodingDialog::SetPreviewBytes(const QByteArray &bytes)
{
    FBytes = bytes;
    FPreviewing = true;
    mmoPreview->setVisible(true);
    lblLoss->setVisible(true);
    // Enlarges the dialog only in preview mode, where the text area needs the room.
    resize(640, 420);
    UpdatePreview();
}

TTextEncoding TEncodingDialog::Encoding() const
{
    // The combo box index maps straight into EncodingChoices; value() yields a default-constructed
    // choice when the index is -1 because nothing is selected.
    return EncodingChoices().value(cbxEncoding->currentIndex()).Encoding;
}

bool TEncodingDialog::SelectEncoding(const TTextEncoding &encoding)
{
    const QList<TEncodingChoice> &choices = EncodingChoices();
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].Encoding == encoding) {
            cbxEncoding->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void TEncodingDialog::UpdatePreview()
{
    if (!FPreviewing)
        return;
    // Decodes all stored bytes, not just the previewed lines, so the loss note covers the whole
    // file.
    const TDecodedText decoded = TextDecoding::DecodeAs(FBytes, Encoding());
    mmoPreview->setPlainText(FirstLines(decoded.Text, PreviewLines));
    // An empty description means that nothing is lost in this reading.
    const QString loss = decoded.Loss.Description(decoded.Encoding);
    lblLoss->setText(loss.isEmpty() ? tr("按此编码可以完整读出文件。") : tr("按此编码读取：") + loss);
}
