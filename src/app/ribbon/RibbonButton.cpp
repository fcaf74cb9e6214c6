#include "app/ribbon/RibbonButton.h"

#include <QAction>

TRibbonButton::TRibbonButton(QAction *action, TSize size, QWidget *parent)
    : QToolButton(parent)
    , FAction(action)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    if (size == TSize::Large) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize({32, 32});
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setIconSize({16, 16});
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    ShowAction();
    connect(action, &QAction::changed, this, &TRibbonButton::ShowAction);
    connect(this, &QToolButton::clicked, this, [this] {
        emit Triggering();
        if (FAction)
            FAction->trigger();
    });
}

void TRibbonButton::SetCaption(const QString &caption)
{
    FCaption = caption;
    ShowAction();
}

void TRibbonButton::ShowAction()
{
    if (!FAction)
        return;
    setText(FCaption.isEmpty() ? FAction->text() : FCaption);
    setIcon(FAction->icon());
    setToolTip(FAction->toolTip());
    setStatusTip(FAction->statusTip());
    setEnabled(FAction->isEnabled());
    setCheckable(FAction->isCheckable());
    setChecked(FAction->isChecked());
}
