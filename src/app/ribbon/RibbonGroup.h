#pragma once

#include <QFrame>
#include <QList>

class QGridLayout;
class QLabel;

// One captioned group of a ribbon page. Large items take the full height of the group;
// small items and labelled controls stack three to a column.
class TRibbonGroup : public QFrame {
    Q_OBJECT

public:
    explicit TRibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const;
    // The item widgets in the order they were added.
    const QList<QWidget *> &Items() const { return FItems; }
    // Whether a separator line stands before the item at index.
    bool SeparatorBefore(int index) const { return FSeparators.contains(index); }

    void AddLarge(QWidget *item);
    void AddSmall(QWidget *item);
    // A control with its caption in front, as one small row.
    void AddLabelled(const QString &caption, QWidget *control);
    void AddSeparator();

private:
    void StartColumn();
    void Place(QWidget *item, int rowSpan);

    QGridLayout *FGrid;
    QLabel *FCaption;
    QList<QWidget *> FItems;
    QList<int> FSeparators;
    int FColumn = -1;
    int FRow = 0; // next free row of the current column; 3 when it is full
};
