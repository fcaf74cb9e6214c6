/*
 * Builds the remove-affix options dialog: a scope group, one line edit for the text to strip from
 * the start and one for the end, and a case checkbox, each in a labelled group above the operation
 * group. The getters read the widgets when called, so they return what the user left there when
 * the dialog closed.
 */
#include "app/dialogs/RemoveAffixOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QCheckBox>
#include <QLineEdit>

TfrmRemoveAffixOptions::TfrmRemoveAffixOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmRemoveAffixOptions"), tr("删除前缀后缀"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    edtPrefix = new QLineEdit(this);
    edtPrefix->setObjectName(QStringLiteral("edtPrefix"));
    edtPostfix = new QLineEdit(this);
    edtPostfix->setObjectName(QStringLiteral("edtPostfix"));
    chkIgnoreCase = new QCheckBox(tr("忽略大小写"), this);
    chkIgnoreCase->setObjectName(QStringLiteral("chkIgnoreCase"));
    // Starts checked, so IgnoreCase() returns true unless the user clears it.
    chkIgnoreCase->setChecked(true);
    AddGroup(tr("删除前缀"), {edtPrefix});
    AddGroup(tr("删除后缀"), {edtPostfix});
    AddGroup(tr("大小写"), {chkIgnoreCase});
    AddOperationGroup();
}

ActionScope TfrmRemoveAffixOptions::Scope() const
{
    return grpScope->Scope();
}

QString TfrmRemoveAffixOptions::Prefix() const
{
    return edtPrefix->text();
}

// Fills only the two text fields; the scope and case options keep what they had.
void TfrmRemoveAffixOptions::Propose(const QString &prefix, const QString &postfix)
{
    edtPrefix->setText(prefix);
    edtPostfix->setText(postfix);
}

QString TfrmRemoveAffixOptions::Postfix() const
{
    return edtPostfix->text();
}

bool TfrmRemoveAffixOptions::IgnoreCase() const
{
    return chkIgnoreCase->isChecked();
}
