#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QCheckBox;
class QLineEdit;
class TScopeGroup;

// "删除前缀后缀": the range of records, the texts to remove from the start and the end of each
// one's text, and whether letter case counts ("忽略大小写", checked at first).
class TfrmRemoveAffixOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmRemoveAffixOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    QString Prefix() const;
    QString Postfix() const;
    // What the fields offer at first: the affix last added, usually the one to take off again.
    void Propose(const QString &prefix, const QString &postfix);
    bool IgnoreCase() const;

private:
    TScopeGroup *grpScope;
    QLineEdit *edtPrefix;
    QLineEdit *edtPostfix;
    QCheckBox *chkIgnoreCase;
};
