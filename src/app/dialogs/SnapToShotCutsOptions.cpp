/*
 * Builds the snap-to-cuts options dialog: a scope group and, inside one group, a borderless form
 * of two frame-count spin boxes made by one helper and seeded by the caller. The getters read the
 * boxes when called, so they return whatever the user left there.
 */
#include "app/dialogs/SnapToShotCutsOptions.h"

#include "app/config/ShotCutSettings.h"
#include "app/widgets/ScopeGroup.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QCoreApplication>

namespace {
// Each box runs from `lowest` up to TShotCutSettings::MaxFrames. setValue comes after setRange, so
// a seed outside that range is clamped into it.
QSpinBox *FrameCountEdit(const QString &name, int value, int lowest, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(lowest, TShotCutSettings::MaxFrames);
    edit->setSuffix(QCoreApplication::translate("SnapToShotCutsOptions", " 帧"));
    edit->setValue(value);
    return edit;
}
} // namespace

TfrmSnapToShotCutsOptions::TfrmSnapToShotCutsOptions(int distanceFrames, int gapFrames, QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmSnapToShotCutsOptions"), tr("对齐镜头切换"), parent)
{
    // Created top to bottom, which is the tab order.
    grpScope = AddScopeGroup();
    auto *counts = new QWidget(this);
    auto *form = new QFormLayout(counts);
    form->setContentsMargins(0, 0, 0, 0);
    // The distance can go no lower than 1 frame, while the gap may be 0, which leaves the end
    // right at the cut.
    edtDistanceFrames = FrameCountEdit(QStringLiteral("edtDistanceFrames"), distanceFrames, 1, counts);
    edtGapFrames = FrameCountEdit(QStringLiteral("edtGapFrames"), gapFrames, 0, counts);
    form->addRow(tr("吸附距离："), edtDistanceFrames);
    form->addRow(tr("结束时间提前："), edtGapFrames);
    AddGroup(tr("对齐"), {counts});
    AddOperationGroup();
}

ActionScope TfrmSnapToShotCutsOptions::Scope() const
{
    return grpScope->Scope();
}

int TfrmSnapToShotCutsOptions::DistanceFrames() const
{
    return edtDistanceFrames->value();
}

int TfrmSnapToShotCutsOptions::GapFrames() const
{
    return edtGapFrames->value();
}
