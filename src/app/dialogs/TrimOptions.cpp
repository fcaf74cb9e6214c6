/*
 * Builds the blank-clearing dialog: a range chooser and three named check boxes in one group, all
 * checked at first. The getters read the boxes' check state at the moment of the call.
 */
#include "app/dialogs/TrimOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QCheckBox>

namespace {

// Makes a check box with the given caption and object name, owned by parent and checked from the
// start.
QCheckBox *CheckedBox(const QString &caption, const QString &name, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

TfrmTrimOptions::TfrmTrimOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmTrimOptions"), tr("清除空白文本"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    chkTrimLeft = CheckedBox(tr("清除行首空白"), QStringLiteral("chkTrimLeft"), this);
    chkTrimRight = CheckedBox(tr("清除行末空白"), QStringLiteral("chkTrimRight"), this);
    chkTrimEmptyLine = CheckedBox(tr("清除空白行"), QStringLiteral("chkTrimEmptyLine"), this);
    // The three boxes go into one captioned group in the order they were created.
    AddGroup(tr("清除选项"), {chkTrimLeft, chkTrimRight, chkTrimEmptyLine});
    AddOperationGroup();
}

ActionScope TfrmTrimOptions::Scope() const
{
    return grpScope->Scope();
}

// Reports the box as it stands now, so the user's last click decides.
bool TfrmTrimOptions::TrimLeft() const
{
    return chkTrimLeft->isChecked();
}

bool TfrmTrimOptions::TrimRight() const
{
    return chkTrimRight->isChecked();
}

bool TfrmTrimOptions::TrimEmptyLine() const
{
    return chkTrimEmptyLine->isChecked();
}
