/*
 * Pairs a line edit with a button that runs the lent chooser. The chosen path is written into the
 * edit and also remembered, so IsChosen can tell whether the text still equals what the dialog
 * returned.
 */
#include "app/widgets/FileNameField.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TFileNameField::TFileNameField(QWidget *parent)
    : QWidget(parent)
    , edtFileName(new QLineEdit(this))
    , btnSelectFile(new QPushButton(tr("选择..."), this))
{
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setMinimumWidth(260);
    btnSelectFile->setObjectName(QStringLiteral("btnSelectFile"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the edit all the spare width, while the button keeps its natural
    // size.
    layout->addWidget(edtFileName, 1);
    layout->addWidget(btnSelectFile);
    connect(btnSelectFile, &QPushButton::clicked, this, &TFileNameField::SelectFile);
}

void TFileNameField::SetChooser(TFileChooser chooser)
{
    FChooser = std::move(chooser);
}

void TFileNameField::SetProposal(const QString &proposal)
{
    FProposal = proposal;
}

QString TFileNameField::FileName() const
{
    return edtFileName->text();
}

bool TFileNameField::IsChosen() const
{
    return !FChosen.isEmpty() && FChosen == FileName();
}

void TFileNameField::SelectFile()
{
    if (!FChooser)
        return;
    // When the field is empty, the chooser starts from the proposal instead.
    const QString chosen = FChooser(FileName().isEmpty() ? FProposal : FileName());
    if (chosen.isEmpty())
        return;
    edtFileName->setText(chosen);
    FChosen = chosen;
}
