/*
 * Places groups side by side and narrows them to fit the page's width. Each group's width at every
 * size is measured when it is added, and again on a font or style change. Fit uses
 * ChooseGroupSizes to pick a size per group whose total fits width() minus FOverhead, then applies
 * those sizes. FBusy guards measuring and fitting against the resizes they cause themselves.
 */
#include "app/ribbon/RibbonPage.h"

#include "app/ribbon/RibbonGroup.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// The first size after `current` that is narrower than it; -1 when none is.
int NextNarrower(const QList<int> &widths, int current)
{
    // Sizes as wide as current or wider are skipped; for widths {300, 300, 200, 80} starting from
    // 0, the result is 2.
    for (int size = current + 1; size < widths.size(); ++size) {
        if (widths[size] < widths[current])
            return size;
    }
    return -1;
}

QFrame *GroupRule()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Starts every group at size 0. While the total exceeds available, it narrows the group whose next
// narrower size has the lowest index; ties go to the rightmost group. It stops when nothing can
// narrow, so the result may still be too wide. Example: widths {{200,150,100,60},{300,220,160,80}}
// with available 400 gives 500, then the right group moves to 1 for 420, then the left moves to 1
// for 370, which returns {1,1}.
QList<int> ChooseGroupSizes(const QList<QList<int>> &widths, int available)
{
    QList<int> chosen(widths.size(), 0);
    int total = 0;
    for (const QList<int> &group : widths)
        total += group.value(0);
    while (total > available) {
        int group = -1;
        int groupNext = 0;
        for (int g = int(widths.size()) - 1; g >= 0; --g) {
            const int next = NextNarrower(widths[g], chosen[g]);
            if (next >= 0 && (group < 0 || next < groupNext)) {
                group = g;
                groupNext = next;
            }
        }
        if (group < 0)
            break;
        total -= widths[group][chosen[group]] - widths[group][groupNext];
        chosen[group] = groupNext;
    }
    return chosen;
}

TRibbonPage::TRibbonPage(QWidget *parent)
    : QWidget(parent)
    , FLayout(new QHBoxLayout(this))
{
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(2);
    FLayout->addStretch();
}

void TRibbonPage::AddGroup(TRibbonGroup *group)
{
    // The layout ends with a stretch, so each new group is inserted before it, followed by a
    // vertical rule.
    const int end = FLayout->count() - 1; // before the closing stretch
    FLayout->insertWidget(end, group);
    FLayout->insertWidget(end + 1, GroupRule());
    FGroups << group;
    // MeasureSizes cycles the group through all its sizes and resizes the page; FBusy keeps Fit
    // out until this returns.
    const QScopedValueRollback busy(FBusy, true);
    MeasureGroup(group);
    MeasureOverhead();
    updateGeometry();
}

QSize TRibbonPage::sizeHint() const
{
    int width = 0;
    for (const QList<int> &group : FWidths)
        width += group.value(0);
    return Around(width);
}

QSize TRibbonPage::minimumSizeHint() const
{
    int width = 0;
    for (const QList<int> &group : FWidths)
        width += group.isEmpty() ? 0 : *std::min_element(group.begin(), group.end());
    return Around(width);
}

QSize TRibbonPage::Around(int groupsWidth) const
{
    const QMargins margins = FLayout->contentsMargins();
    return {FOverhead + groupsWidth, FGroupHeight + margins.top() + margins.bottom()};
}

void TRibbonPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Fit();
}

void TRibbonPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Fit();
}

void TRibbonPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Measure();
        updateGeometry();
        Fit();
    }
}

void TRibbonPage::Measure()
{
    const QScopedValueRollback busy(FBusy, true);
    FWidths.clear();
    FGroupHeight = 0;
    for (TRibbonGroup *group : FGroups)
        MeasureGroup(group);
    MeasureOverhead();
}

void TRibbonPage::MeasureGroup(TRibbonGroup *group)
{
    QList<int> widths;
    for (const QSize &size : group->MeasureSizes()) {
        widths << size.width();
        FGroupHeight = std::max(FGroupHeight, size.height());
    }
    FWidths << widths;
}

// Whatever the layout adds to the groups' own hints, from the same hints it uses.
void TRibbonPage::MeasureOverhead()
{
    FLayout->invalidate();
    // The overhead is the layout hint minus the group hints, covering margins, spacing and the
    // rules.
    FOverhead = FLayout->sizeHint().width();
    for (TRibbonGroup *group : FGroups)
        FOverhead -= FLayout->itemAt(FLayout->indexOf(group))->sizeHint().width();
}

void TRibbonPage::Fit()
{
    // Showing a group's parts lays the window out on the spot, which resizes this page while
    // it is being measured or fitted; the outer call then fits it to the width it ends with.
    if (FBusy)
        return;
    const QScopedValueRollback busy(FBusy, true);
    int fitted = -1;
    // A pass can resize the page again, so this repeats up to three times and stops once the width
    // holds steady between passes.
    for (int pass = 0; pass < 3 && fitted != width(); ++pass) {
        fitted = width();
        const QList<int> sizes = ChooseGroupSizes(FWidths, fitted - FOverhead);
        for (int g = 0; g < FGroups.size(); ++g)
            FGroups[g]->SetSize(static_cast<TRibbonGroup::TSize>(sizes[g]));
    }
}
