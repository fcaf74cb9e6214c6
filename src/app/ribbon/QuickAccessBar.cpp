/*
 * Builds the quick-access toolbar from the QuickAccessItems table: for each entry it adds the
 * registered action and gives the tool button that the toolbar creates for it the entry's object
 * name. The bar cannot be moved, floated or hidden from a context menu.
 */
#include "app/ribbon/QuickAccessBar.h"

#include "app/actions/ActionRegistry.h"
#include "app/ribbon/RibbonLayout.h"

TQuickAccessBar::TQuickAccessBar(const TActionRegistry &actions, QWidget *parent)
    : QToolBar(tr("常用"), parent)
{
    setObjectName(QStringLiteral("barFrequentlyUsed"));
    setMovable(false);
    setFloatable(false);
    setIconSize({16, 16});
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The bars are not customisable, so no context menu offers to hide them.
    setContextMenuPolicy(Qt::PreventContextMenu);
    for (const TRibbonItem &item : QuickAccessItems()) {
        QAction *action = actions.Action(*item.Action);
        addAction(action);
        // widgetForAction gives the tool button the bar made for the action; the name is set only
        // when there is one.
        if (QWidget *button = widgetForAction(action))
            button->setObjectName(QString::fromLatin1(item.Name));
    }
}
