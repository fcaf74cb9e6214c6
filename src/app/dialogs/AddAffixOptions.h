#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QLineEdit;
class TScopeGroup;

// "添加前缀后缀": the range of records and the texts to put before and after each one's text.
class TfrmAddAffixOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmAddAffixOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    // Exactly as typed; either may be empty.
    QString Prefix() const;
    QString Postfix() const;

private:
    TScopeGroup *grpScope;
    QLineEdit *edtPrefix;
    QLineEdit *edtPostfix;
};
