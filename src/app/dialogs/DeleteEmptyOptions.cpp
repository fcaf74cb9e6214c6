/*
 * Builds the delete-empty dialog with a range and one checkbox that decides whether
 * whitespace-only subtitles are deleted as well. Both are read straight from the widgets.
 */
#include "app/dialogs/DeleteEmptyOptions.h"

#include "app/widgets/ScopeGroup.h"

#include <QCheckBox>

TfrmDeleteEmptyOptions::TfrmDeleteEmptyOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmDeleteEmptyOptions"), tr("删除空白字幕"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    chkIncludeWhiteSpaceLine = new QCheckBox(tr("同时删除仅含空白字符的字幕"), this);
    chkIncludeWhiteSpaceLine->setObjectName(QStringLiteral("chkIncludeWhiteSpaceLine"));
    // Checked at start, so unless it is unticked, whitespace-only subtitles are deleted too.
    chkIncludeWhiteSpaceLine->setChecked(true);
    AddGroup(tr("选项"), {chkIncludeWhiteSpaceLine});
    AddOperationGroup();
}

ActionScope TfrmDeleteEmptyOptions::Scope() const
{
    return grpScope->Scope();
}

bool TfrmDeleteEmptyOptions::IncludeWhiteSpaceLine() const
{
    return chkIncludeWhiteSpaceLine->isChecked();
}
