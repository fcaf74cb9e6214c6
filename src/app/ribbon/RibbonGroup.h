#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TRibbonPopup;

// One captioned group of a ribbon page. Large items take the full height of the group;
// small items and labelled controls stack three to a column. When the page runs short of
// room, the group can give up width in steps, always keeping every item within reach.
class TRibbonGroup : public QFrame {
    Q_OBJECT

public:
    // Widest first: as laid out; every button small with its caption; every button an icon
    // alone; the whole group one drop-down button whose pop-up shows the group as laid out.
    enum class TSize { Designed, SmallButtons, IconsOnly, Collapsed };
    static constexpr int SizeCount = 4;

    explicit TRibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const;
    // The item widgets in the order they were added.
    QList<QWidget *> Items() const;
    // Whether a separator line stands before the item at index.
    bool SeparatorBefore(int index) const;

    void AddLarge(QWidget *item);
    void AddSmall(QWidget *item);
    // A control with its caption in front, as one small row.
    void AddLabelled(const QString &caption, QWidget *control);
    void AddSeparator();

    TSize Size() const { return FSize; }
    void SetSize(TSize size);
    // The group's size hint at every size, in the order of TSize; the group stays as it was.
    QList<QSize> MeasureSizes();

    // The button standing for the whole group while it is collapsed, and its pop-up, which
    // exists only while collapsed.
    QToolButton *MenuButton() const { return FMenuButton; }
    TRibbonPopup *Popup() const { return FPopup; }

private:
    struct TSlot {
        QWidget *Item;
        QWidget *Cell; // what the grid holds: the item, or the row with its caption
        bool Large;
        QFrame *SeparatorBefore;
    };

    void AddSlot(QWidget *item, QWidget *cell, bool large);
    void Arrange(TSize size);
    void Collapse();
    void Expand();
    void SetOwnerOfDropDowns(QMenu *owner);
    void ClosePopup();

    QVBoxLayout *FLayout;
    QWidget *FBody;
    QLabel *FCaption;
    QToolButton *FMenuButton;
    TRibbonPopup *FPopup = nullptr;
    QList<TSlot> FSlots;
    QFrame *FPendingSeparator = nullptr;
    TSize FSize = TSize::Designed;
};
