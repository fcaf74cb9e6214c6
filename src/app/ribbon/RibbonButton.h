#pragma once

#include <QPointer>
#include <QToolButton>

class QAction;

// A button that shows an action (caption, icon, hint, enabled and down state) and triggers
// it when clicked. Unlike a default action, the caption can differ from the action's, and
// Triggering() runs first, so a popup holding the button can close before a handler opens
// a dialog.
class TRibbonButton : public QToolButton {
    Q_OBJECT

public:
    // Large: a big icon over the caption, the group's full height; Small: a small icon
    // beside the caption, one row; Icon: the small icon alone, the caption in the tooltip.
    enum class TSize { Large, Small, Icon };

    TRibbonButton(QAction *action, TSize size, QWidget *parent = nullptr);

    QAction *Action() const { return FAction; }
    TSize Size() const { return FSize; }
    void SetSize(TSize size);
    // An empty caption shows the action's own.
    void SetCaption(const QString &caption);

signals:
    void Triggering();

protected:
    // The down state of a toggle follows its action, which the click toggles.
    void nextCheckState() override {}

private:
    void ShowAction();

    QPointer<QAction> FAction;
    QString FCaption;
    TSize FSize = TSize::Small;
};
