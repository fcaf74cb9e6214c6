/*
 * Builds a drop-down whose only menu entry is a panel of widgets stacked top to bottom. Buttons,
 * button rows, headers and other widgets go onto that panel in the order of the calls. Each button
 * added here is wired to CloseChain, so firing it closes this menu and any owner menu set on it.
 */
#include "app/ribbon/RibbonPopup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidgetAction>

TRibbonPopup::TRibbonPopup(QWidget *parent)
    : QMenu(parent)
    , FPanel(new QWidget)
    , FLayout(new QVBoxLayout(FPanel))
{
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(1);
    // The panel goes in as the menu's single action, which lets QMenu show arbitrary widgets. The
    // Add methods only fill the panel and add no menu entries.
    auto *holder = new QWidgetAction(this);
    holder->setDefaultWidget(FPanel);
    addAction(holder);
}

TRibbonButton *TRibbonPopup::AddButton(QAction *action, const QString &name)
{
    // A one-entry row: AddButtonRow makes one button per entry, so front() is that button.
    return AddButtonRow({{action, name}}).front();
}

QList<TRibbonButton *> TRibbonPopup::AddButtonRow(const QList<TEntry> &entries)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    QList<TRibbonButton *> buttons;
    for (const TEntry &entry : entries) {
        auto *button = new TRibbonButton(entry.Action, TRibbonButton::TSize::Small);
        button->setObjectName(entry.Name);
        // Expanding width lets the buttons of one row share the panel's width.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &TRibbonButton::Triggering, this, &TRibbonPopup::CloseChain);
        row->addWidget(button);
        buttons << button;
    }
    FLayout->addLayout(row);
    FButtons << buttons;
    return buttons;
}

void TRibbonPopup::AddHeader(const QString &title)
{
    auto *header = new QLabel(title);
    QFont font = header->font();
    font.setBold(true);
    header->setFont(font);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Button);
    header->setContentsMargins(4, 2, 4, 2);
    FLayout->addWidget(header);
}

void TRibbonPopup::AddWidget(QWidget *widget)
{
    FLayout->addWidget(widget);
}

void TRibbonPopup::CloseChain()
{
    // FOwner is a QPointer, so an owner menu already destroyed reads as null and is skipped.
    close();
    if (FOwner)
        FOwner->close();
}
