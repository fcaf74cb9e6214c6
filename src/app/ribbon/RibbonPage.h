#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class TRibbonGroup;

// For each group, the index of the size to show it at so that the widths add up to at most
// `available`; widths[g][i] is group g's width at its i-th size, the sizes meant to be ever
// narrower. Width is given up one step at a time, as a ribbon does: each step takes the group
// whose next narrower size comes first in that order, the rightmost one among equals, so the
// right end gives way first and no group turns to icons while another still has large buttons.
// A size that is not narrower than the one shown is skipped. When even the narrowest sizes do
// not fit, every group is at its narrowest.
QList<int> ChooseGroupSizes(const QList<QList<int>> &widths, int available);

// One tab's page of the ribbon: its groups side by side, each shrunk as far as the page's width
// needs, recomputed on every resize, so the page never clips or scrolls a group.
class TRibbonPage : public QWidget {
    Q_OBJECT

public:
    explicit TRibbonPage(QWidget *parent = nullptr);

    // Appends a group at the right end.
    void AddGroup(TRibbonGroup *group);
    // Left to right.
    const QList<TRibbonGroup *> &Groups() const { return FGroups; }

    // The width of the groups as designed; the minimum, that of every group at its narrowest.
    // The height is the tallest group's at any size, so the page keeps it while shrinking.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Measure();
    // Appends the group's widths at every size.
    void MeasureGroup(TRibbonGroup *group);
    void MeasureOverhead();
    void Fit();
    QSize Around(int groupsWidth) const;

    QHBoxLayout *FLayout;
    QList<TRibbonGroup *> FGroups;
    QList<QList<int>> FWidths; // per group, per size
    int FOverhead = 0;         // the page's margins, spacing and rules around its groups
    int FGroupHeight = 0;
    bool FBusy = false; // measuring or fitting
};
