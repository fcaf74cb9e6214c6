#pragma once

#include "app/widgets/RadioGroup.h"
#include "commands/CommandTypes.h"

// The option dialogs' group "范围": the four ranges a dialog offers, "选中记录" selected at first.
class TScopeGroup : public TRadioGroup {
    Q_OBJECT

public:
    explicit TScopeGroup(QWidget *parent = nullptr);

    // Throws ECuemillError("Unexpected Scope") when no item is selected.
    ActionScope Scope() const;
};
