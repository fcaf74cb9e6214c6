#include "app/widgets/ScopeGroup.h"

#include "core/Errors.h"

TScopeGroup::TScopeGroup(QWidget *parent)
    : TRadioGroup(QStringLiteral("范围"),
                  {QStringLiteral("选中记录"), QStringLiteral("全部(或已筛选全部)"), QStringLiteral("第一条到当前"),
                   QStringLiteral("当前到最后一条")},
                  2, parent)
{
    setObjectName(QStringLiteral("grpScope"));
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
