/*
 * Maps the four-item radio group to an ActionScope in item order; when no item is selected, Scope
 * throws.
 */
#include "app/widgets/ScopeGroup.h"

#include "core/Errors.h"

TScopeGroup::TScopeGroup(QWidget *parent)
    : TRadioGroup(tr("范围"),
                  {tr("选中记录"), tr("全部(或已筛选全部)"), tr("第一条到当前"),
                   tr("当前到最后一条")},
                  2, parent)
{
    setObjectName(QStringLiteral("grpScope"));
    // Starts on item 0, which Scope reads as asSelected.
    SetItemIndex(0);
}

ActionScope TScopeGroup::Scope() const
{
    switch (ItemIndex()) {
    case 0: return asSelected;
    case 1: return asEntire;
    case 2: return asFirstToCurrent;
    case 3: return asCurrentToLast;
    default: break;
    }
    throw ECuemillError(QStringLiteral("Unexpected Scope"));
}
