#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QCheckBox;
class TScopeGroup;

// "删除空白字幕": the range of records, and whether a subtitle holding only white space counts
// as empty too (checked at first).
class TfrmDeleteEmptyOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmDeleteEmptyOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    bool IncludeWhiteSpaceLine() const;

private:
    TScopeGroup *grpScope;
    QCheckBox *chkIncludeWhiteSpaceLine;
};
