#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QSpinBox;
class TScopeGroup;

// "删除前后n个字符": the range of records and how many characters to delete at the start and at
// the end of each one's text. An empty count reads as 0.
class TfrmDeleteAffixStringOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmDeleteAffixStringOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    int DeletePrefixLength() const;
    int DeletePostfixLength() const;

private:
    TScopeGroup *grpScope;
    QSpinBox *edtPrefix;
    QSpinBox *edtPostfix;
};
