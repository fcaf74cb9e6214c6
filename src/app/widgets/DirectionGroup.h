#pragma once

#include "app/widgets/RadioGroup.h"
#include "commands/CommandTypes.h"

// The time dialogs' direction: "←向前" (earlier) or "向后→" (later, selected at first).
class TDirectionGroup : public TRadioGroup {
    Q_OBJECT

public:
    explicit TDirectionGroup(const QString &caption, QWidget *parent = nullptr);

    // Throws ECuemillError("Unexpected Direction") when no item is selected.
    TSrtTimeMoveDirection Direction() const;
};
