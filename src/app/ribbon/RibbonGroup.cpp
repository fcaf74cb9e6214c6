/*
 * Lays out a group's items in a grid of three-row columns and rebuilds that grid whenever an item
 * is added or the group changes size. Items are kept as slots in insertion order. Arrange walks
 * the slots, resizes each button for the group size, and places it either as a full-height column
 * or in the next free row. Collapsing moves the body into a pop-up behind the menu button, and
 * expanding takes it back. MeasureSizes steps through every size to read its hint, then restores
 * the current one.
 */
#include "app/ribbon/RibbonGroup.h"

#include "app/ribbon/RibbonButton.h"
#include "app/ribbon/RibbonPopup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int RowsPerColumn = 3;

// Each of the three rows gets equal stretch, so stacked items share the height evenly and an item
// spanning all three rows fills it.
QGridLayout *EmptyGrid(QWidget *body)
{
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(2, 2, 2, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(0);
    for (int row = 0; row < RowsPerColumn; ++row)
        grid->setRowStretch(row, 1);
    return grid;
}

TRibbonButton::TSize ButtonSize(TRibbonGroup::TSize groupSize, bool designedLarge)
{
    switch (groupSize) {
    case TRibbonGroup::TSize::Designed:
    case TRibbonGroup::TSize::Collapsed:
        // Collapsed maps like Designed because the collapsed pop-up shows the group as designed.
        return designedLarge ? TRibbonButton::TSize::Large : TRibbonButton::TSize::Small;
    case TRibbonGroup::TSize::SmallButtons:
        return TRibbonButton::TSize::Small;
    case TRibbonGroup::TSize::IconsOnly:
        break;
    }
    return TRibbonButton::TSize::Icon;
}

} // namespace

TRibbonGroup::TRibbonGroup(const QString &caption, QWidget *parent)
    : QFrame(parent)
    , FLayout(new QVBoxLayout(this))
    , FBody(new QWidget)
    , FCaption(new QLabel(caption))
    , FMenuButton(new QToolButton)
{
    // Never wider than its items, even with a stretching row among them.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    FCaption->setAlignment(Qt::AlignCenter);
    FCaption->setForegroundRole(QPalette::PlaceholderText);
    // The menu button stays hidden until Collapse. Its 32-pixel icon and text-under style match a
    // large button.
    FMenuButton->setObjectName(QStringLiteral("btnGroupMenu"));
    FMenuButton->setText(caption);
    FMenuButton->setToolTip(caption);
    FMenuButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FMenuButton->setIconSize({32, 32});
    FMenuButton->setPopupMode(QToolButton::InstantPopup);
    FMenuButton->setAutoRaise(true);
    FMenuButton->setFocusPolicy(Qt::NoFocus);
    FMenuButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    FMenuButton->hide();
    EmptyGrid(FBody);
    FLayout->setContentsMargins(2, 0, 2, 1);
    FLayout->setSpacing(1);
    FLayout->addWidget(FBody, 1);
    FLayout->addWidget(FCaption);
    FLayout->addWidget(FMenuButton);
}

QString TRibbonGroup::Caption() const
{
    return FCaption->text();
}

QList<QWidget *> TRibbonGroup::Items() const
{
    QList<QWidget *> items;
    for (const TSlot &slot : FSlots)
        items << slot.Item;
    return items;
}

bool TRibbonGroup::SeparatorBefore(int index) const
{
    return index >= 0 && index < FSlots.size() && FSlots[index].SeparatorBefore;
}

void TRibbonGroup::AddLarge(QWidget *item)
{
    AddSlot(item, item, true);
}

void TRibbonGroup::AddSmall(QWidget *item)
{
    AddSlot(item, item, false);
}

void TRibbonGroup::AddLabelled(const QString &caption, QWidget *control)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->addWidget(new QLabel(caption));
    layout->addStretch();
    layout->addWidget(control);
    // The slot's item is the control, but its grid cell is the whole row. So Items returns the
    // control, and Arrange left-aligns only the cells that are their own item.
    AddSlot(control, row, false);
}

void TRibbonGroup::AddSeparator()
{
    // The line is only held here; the next AddSlot attaches it to its item, and Arrange places it.
    FPendingSeparator = new QFrame(FBody);
    FPendingSeparator->setFrameShape(QFrame::VLine);
    FPendingSeparator->setFrameShadow(QFrame::Sunken);
}

void TRibbonGroup::AddSlot(QWidget *item, QWidget *cell, bool large)
{
    FSlots.push_back({item, cell, large, FPendingSeparator});
    FPendingSeparator = nullptr;
    if (auto *button = qobject_cast<TRibbonButton *>(item))
        connect(button, &TRibbonButton::Triggering, this, &TRibbonGroup::ClosePopup);
    // Re-arranging after every add keeps the grid in step with FSlots at the current size.
    Arrange(FSize);
}

void TRibbonGroup::SetSize(TSize size)
{
    if (size == FSize)
        return;
    // Leaving Collapsed first takes the body back from the pop-up, so the next step works on the
    // group's own layout.
    if (FSize == TSize::Collapsed)
        Expand();
    FSize = size;
    if (size == TSize::Collapsed)
        Collapse();
    else
        Arrange(size);
}

QList<QSize> TRibbonGroup::MeasureSizes()
{
    const TSize current = FSize;
    QList<QSize> sizes;
    // Relies on the TSize values running 0 to SizeCount-1 in declaration order, so sizes[i] is the
    // hint at size i. For example, sizes[3] is the hint with only the menu button showing.
    for (int size = 0; size < SizeCount; ++size) {
        SetSize(static_cast<TSize>(size));
        sizes << sizeHint();
    }
    SetSize(current);
    return sizes;
}

void TRibbonGroup::Arrange(TSize size)
{
    // A fresh grid each time: a reused one would keep the columns of a wider arrangement.
    delete FBody->layout();
    QGridLayout *grid = EmptyGrid(FBody);
    int column = -1;
    // The first small item therefore opens column 0. With Small, Small, Large, Small at Designed,
    // the smalls fill rows 0 and 1 of column 0. The large item takes all of column 1, and the last
    // small opens column 2 at row 0.
    int row = RowsPerColumn; // the next free row of the current column
    for (const TSlot &slot : FSlots) {
        if (slot.SeparatorBefore) {
            grid->addWidget(slot.SeparatorBefore, 0, ++column, RowsPerColumn, 1);
            row = RowsPerColumn;
        }
        const TRibbonButton::TSize buttonSize = ButtonSize(size, slot.Large);
        if (auto *button = qobject_cast<TRibbonButton *>(slot.Item))
            button->SetSize(buttonSize);
        // A large item shown as Small or Icon stacks in the rows like any small item.
        if (slot.Large && buttonSize == TRibbonButton::TSize::Large) {
            grid->addWidget(slot.Cell, 0, ++column, RowsPerColumn, 1);
            row = RowsPerColumn;
            continue;
        }
        if (row >= RowsPerColumn) {
            ++column;
            row = 0;
        }
        grid->addWidget(slot.Cell, row++, column, 1, 1, slot.Cell == slot.Item ? Qt::AlignLeft : Qt::Alignment());
    }
    // Size hints are cached along the way up; the page measures right after this.
    FBody->updateGeometry();
    FLayout->invalidate();
    updateGeometry();
}

void TRibbonGroup::Collapse()
{
    // FSize is already Collapsed here, set by SetSize, so the pop-up always gets the designed
    // arrangement.
    Arrange(TSize::Designed);
    FPopup = new TRibbonPopup(this);
    FPopup->setObjectName(QStringLiteral("mnuGroup"));
    FPopup->setFont(font());
    FPopup->AddWidget(FBody);
    FBody->show();
    // The menu button borrows the icon of the first button item; a group without a button item
    // shows no icon.
    for (const TSlot &slot : FSlots) {
        if (auto *button = qobject_cast<TRibbonButton *>(slot.Item)) {
            FMenuButton->setIcon(button->icon());
            break;
        }
    }
    FMenuButton->setMenu(FPopup);
    FCaption->hide();
    FMenuButton->show();
    SetOwnerOfDropDowns(FPopup);
    FLayout->invalidate();
    updateGeometry();
}

void TRibbonGroup::Expand()
{
    FPopup->close();
    // Inserting the body back into the group's layout reparents it to the group. This happens
    // before the pop-up is deleted further down.
    FLayout->insertWidget(0, FBody, 1);
    FBody->show();
    SetOwnerOfDropDowns(nullptr);
    FMenuButton->setMenu(nullptr);
    FMenuButton->hide();
    FCaption->show();
    delete FPopup;
    FPopup = nullptr;
    FLayout->invalidate();
    updateGeometry();
}

// A drop-down opened from the group's pop-up closes that pop-up too when one of its
// buttons runs.
void TRibbonGroup::SetOwnerOfDropDowns(QMenu *owner)
{
    for (const TSlot &slot : FSlots) {
        auto *button = qobject_cast<TRibbonButton *>(slot.Item);
        if (auto *dropDown = button ? qobject_cast<TRibbonPopup *>(button->menu()) : nullptr)
            dropDown->SetOwnerPopup(owner);
    }
}

void TRibbonGroup::ClosePopup()
{
    // Connected to every button item's Triggering; it has an effect only while the group is
    // collapsed.
    if (FPopup)
        FPopup->close();
}
