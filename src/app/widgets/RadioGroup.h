#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons in columns, filled top to bottom and then left to right,
// read and set by item index: -1 when no item is selected.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    int Count() const;
    QRadioButton *Item(int index) const;
    int ItemIndex() const;
    // An index outside the items clears the selection.
    void SetItemIndex(int index);

signals:
    void ItemIndexChanged(int index);

private:
    QButtonGroup *FButtons;
};
