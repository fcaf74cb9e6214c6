#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QCheckBox;
class TScopeGroup;

// "清除空白文本": the range of records and what to clear from each one's text: white space at
// the start and at the end of its lines, and blank lines. All three are checked at first.
class TfrmTrimOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmTrimOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    bool TrimLeft() const;
    bool TrimRight() const;
    bool TrimEmptyLine() const;

private:
    TScopeGroup *grpScope;
    QCheckBox *chkTrimLeft;
    QCheckBox *chkTrimRight;
    QCheckBox *chkTrimEmptyLine;
};
