/*
 * Builds the prefix and suffix dialog from the shared options-dialog parts, and reads the chosen
 * range and both texts straight from its widgets when asked.
 */
#include "app/dialogs/AddAffixOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QLineEdit>

TfrmAddAffixOptions::TfrmAddAffixOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmAddAffixOptions"), tr("添加前缀后缀"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    edtPrefix = new QLineEdit(this);
    edtPrefix->setObjectName(QStringLiteral("edtPrefix"));
    edtPostfix = new QLineEdit(this);
    edtPostfix->setObjectName(QStringLiteral("edtPostfix"));
    AddGroup(tr("添加前缀"), {edtPrefix});
    AddGroup(tr("添加后缀"), {edtPostfix});
    // Added last, so the operation buttons sit below the inputs and come last in tab order.
    AddOperationGroup();
}

ActionScope TfrmAddAffixOptions::Scope() const
{
    return grpScope->Scope();
}

QString TfrmAddAffixOptions::Prefix() const
{
    return edtPrefix->text();
}

QString TfrmAddAffixOptions::Postfix() const
{
    return edtPostfix->text();
}
