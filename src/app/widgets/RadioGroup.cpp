/*
 * Lays radio buttons out column by column in a grid and keeps them in an exclusive QButtonGroup.
 * Button ids are the item indexes, so checkedId serves directly as ItemIndex.
 */
#include "app/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent)
    , FButtons(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    // This is the row count rounded up: 4 items in 2 columns give 2 rows, and 5 give 3.
    const int rows = (items.size() + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        FButtons->addButton(button, i);
        // Row i % rows and column i / rows fill each column top to bottom first; with 2 rows, item
        // 2 lands at row 0, column 1.
        layout->addWidget(button, i % rows, i / rows);
    }
    for (int column = 0; column < columns; ++column)
        layout->setColumnStretch(column, 1);
    connect(FButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Only the newly checked button reports, not the one losing its check.
        if (checked)
            emit ItemIndexChanged(id);
    });
}

int TRadioGroup::Count() const
{
    return FButtons->buttons().size();
}

QRadioButton *TRadioGroup::Item(int index) const
{
    return static_cast<QRadioButton *>(FButtons->button(index));
}

int TRadioGroup::ItemIndex() const
{
    return FButtons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QRadioButton *item = Item(index)) {
        item->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    FButtons->setExclusive(false);
    for (QAbstractButton *button : FButtons->buttons())
        button->setChecked(false);
    FButtons->setExclusive(true);
    emit ItemIndexChanged(-1);
}
