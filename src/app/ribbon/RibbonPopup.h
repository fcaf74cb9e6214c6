#pragma once

#include "app/ribbon/RibbonButton.h"

#include <QMenu>
#include <QPointer>

class QVBoxLayout;

// A drop-down whose content is a panel of widgets rather than a list of menu entries: a
// button of it closes the drop-down, and the popup that opened it, before its action runs.
class TRibbonPopup : public QMenu {
    Q_OBJECT

public:
    explicit TRibbonPopup(QWidget *parent = nullptr);

    // Also closed when a button of this popup is clicked.
    void SetOwnerPopup(QMenu *owner) { FOwner = owner; }

    struct TEntry {
        QAction *Action;
        QString Name;
    };

    TRibbonButton *AddButton(QAction *action, const QString &name);
    // Buttons side by side in one row.
    QList<TRibbonButton *> AddButtonRow(const QList<TEntry> &entries);
    void AddHeader(const QString &title);
    void AddWidget(QWidget *widget);
    // Called before a button's action runs.
    void CloseChain();

    // In the order they were added.
    const QList<TRibbonButton *> &Buttons() const { return FButtons; }

private:
    QWidget *FPanel;
    QVBoxLayout *FLayout;
    QPointer<QMenu> FOwner;
    QList<TRibbonButton *> FButtons;
};
