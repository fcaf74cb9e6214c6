/*
 * Mirrors a QAction onto a tool button and forwards clicks to it. The action's changed signal
 * re-runs ShowAction, so the caption, icon, tips, enabled state and checked state follow the
 * action. SetSize and SetCaption store their value and then redraw through the same ShowAction.
 */
#include "app/ribbon/RibbonButton.h"

#include <QAction>

TRibbonButton::TRibbonButton(QAction *action, TSize size, QWidget *parent)
    : QToolButton(parent)
    , FAction(action)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    SetSize(size);
    connect(action, &QAction::changed, this, &TRibbonButton::ShowAction);
    // Triggering is emitted before the action runs, so a holder such as a group pop-up can close
    // first. The QPointer check skips the trigger once the action has been destroyed.
    connect(this, &QToolButton::clicked, this, [this] {
        emit Triggering();
        if (FAction)
            FAction->trigger();
    });
}

void TRibbonButton::SetSize(TSize size)
{
    FSize = size;
    const bool large = size == TSize::Large;
    setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon
                             : size == TSize::Small ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    setSizePolicy(QSizePolicy::Preferred, large ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    ShowAction();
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
    const QString caption = FCaption.isEmpty() ? FAction->text() : FCaption;
    setText(caption);
    setIcon(FAction->icon());
    // An icon alone needs its caption in the tooltip, where the hint alone would not say
    // which button it is.
    const QString hint = FAction->toolTip();
    setToolTip(FSize == TSize::Icon && hint.trimmed() != caption.trimmed() ? caption + u'\n' + hint : hint);
    setStatusTip(FAction->statusTip());
    setEnabled(FAction->isEnabled());
    setCheckable(FAction->isCheckable());
    setChecked(FAction->isChecked());
}
