/*
 * Maps the two-item radio group to a time-move direction; when no item is selected, Direction
 * throws.
 */
#include "app/widgets/DirectionGroup.h"

#include "core/Errors.h"

TDirectionGroup::TDirectionGroup(const QString &caption, QWidget *parent)
    : TRadioGroup(caption, {tr("←向前"), tr("向后→")}, 2, parent)
{
    setObjectName(QStringLiteral("grpDirection"));
    // Starts on item 1, which Direction reads as tmdForward.
    SetItemIndex(1);
}

TSrtTimeMoveDirection TDirectionGroup::Direction() const
{
    switch (ItemIndex()) {
    case 0: return tmdBackward;
    case 1: return tmdForward;
    default: break;
    }
    throw ECuemillError(QStringLiteral("Unexpected Direction"));
}
