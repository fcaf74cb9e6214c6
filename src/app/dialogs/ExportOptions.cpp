/*
 * Builds the export dialog top to bottom: range, file name field, encoding list, then the
 * operation group. The caller hands over the save dialog through SetExportDialog and reads Scope,
 * FileName and Encoding after OK. The encoding list stores each TTextEncoding as item data, so
 * SetEncoding and Encoding compare and read values rather than indexes.
 */
#include "app/dialogs/ExportOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

TfrmExportOptions::TfrmExportOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmExportOptions"), tr("导出"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    // An export is most often the whole file, a copy in another form or encoding.
    grpScope->SetItemIndex(1);
    FFileName = new TFileNameField(this);
    AddGroup(tr("导出文件"), {FFileName});
    drpEncoding = new QComboBox(this);
    drpEncoding->setObjectName(QStringLiteral("drpEncoding"));
    for (const TEncodingChoice &choice : EncodingChoices())
        drpEncoding->addItem(choice.Caption, QVariant::fromValue(choice.Encoding));
    AddGroup(tr("编码"), {drpEncoding});
    // UTF-8 stays until the caller's SetEncoding picks the document's encoding.
    SetEncoding(TTextEncoding::Utf8);
    AddOperationGroup();
}

void TfrmExportOptions::SetEncoding(const TTextEncoding &encoding)
{
    for (int i = 0; i < drpEncoding->count(); ++i) {
        if (drpEncoding->itemData(i).value<TTextEncoding>() == encoding) {
            drpEncoding->setCurrentIndex(i);
            return;
        }
    }
    // An encoding outside EncodingChoices gets an item of its own, appended and selected, so
    // Encoding() returns it unchanged.
    drpEncoding->addItem(encoding.DisplayName(), QVariant::fromValue(encoding));
    drpEncoding->setCurrentIndex(drpEncoding->count() - 1);
}

TTextEncoding TfrmExportOptions::Encoding() const
{
    return drpEncoding->currentData().value<TTextEncoding>();
}

void TfrmExportOptions::SetExportDialog(TFileChooser exportDialog, const QString &proposal)
{
    FFileName->SetChooser(std::move(exportDialog));
    FFileName->SetProposal(proposal);
}

ActionScope TfrmExportOptions::Scope() const
{
    return grpScope->Scope();
}

QString TfrmExportOptions::FileName() const
{
    return FFileName->FileName();
}

bool TfrmExportOptions::CanAccept()
{
    const QString fileName = FileName();
    if (fileName.trimmed().isEmpty()) {
        ShowProblem(tr("请输入或选择要导出的文件名。"));
        FFileName->Edit()->setFocus();
        return false;
    }
    // A name picked in the save dialog was already confirmed there for overwriting, and a path
    // that is not a file needs no question; only a typed name of an existing file is asked about.
    if (FFileName->IsChosen() || !QFileInfo(fileName).isFile())
        return true;
    const auto answer = Message(QMessageBox::Question,
                                tr("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(fileName)),
                                QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes keeps the dialog open so that another name can be given.
    return answer == QMessageBox::Yes;
}
