/*
 * Builds the time-scale dialog and, once a span reader is set, fills its two time editors from the
 * chosen range. It refills them only while both still hold zero or the texts it last filled in.
 * CanAccept keeps the dialog open until the end time is later than the start time.
 */
#include "app/dialogs/TimeScaleOptions.h"

#include "app/widgets/ScopeGroup.h"
#include "app/widgets/TimeEdit.h"
#include "app/widgets/TimeGroup.h"

TfrmTimeScaleOptions::TfrmTimeScaleOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmTimeScaleOptions"), tr("时间轴缩放"), parent)
{
    AddBanner();
    grpScope = AddScopeGroup();
    grpNewTimeMin = NewTimeGroup(tr("调整第一条起始时间"), QStringLiteral("edtNewTimeMin"));
    grpNewTimeMax = NewTimeGroup(tr("调整最后一条终止时间"), QStringLiteral("edtNewTimeMax"));
    AddSideBySide(grpNewTimeMin, grpNewTimeMax);
    AddOperationGroup();
    // Each change of the chosen range offers the new range's first start and last end.
    connect(grpScope, &TScopeGroup::ItemIndexChanged, this, [this] { FillFromScope(); });
}

void TfrmTimeScaleOptions::SetSpanReader(TSpanReader reader)
{
    FSpanReader = std::move(reader);
    // Fills at once for the range already chosen, since no range change may follow.
    FillFromScope();
}

// Times the user has typed are left alone; those still as filled follow the range.
void TfrmTimeScaleOptions::FillFromScope()
{
    // With no reader, or with no range chosen yet (index -1), the editors keep their texts.
    if (!FSpanReader || grpScope->ItemIndex() < 0)
        return;
    // The default time's text, which is what both editors show before anything is filled.
    const QString zero = TSrtTimeManager().ToString();
    const auto untouched = [&](TTimeGroup *group, const QString &filled) {
        const QString text = group->Edit()->text();
        return text == zero || text == filled;
    };
    // If either editor differs from both zero and its last filled text, the user has typed there,
    // and neither editor is touched. For example, after a fill of 00:01:00,000 the user types
    // 00:02:00,000 in the first editor; the next range change then leaves both editors alone.
    if (!untouched(grpNewTimeMin, FFilled.first) || !untouched(grpNewTimeMax, FFilled.second))
        return;
    const auto [first, last] = FSpanReader(grpScope->Scope());
    // A range with no records yields empty texts, and the editors keep what they had.
    if (first.isEmpty() || last.isEmpty())
        return;
    grpNewTimeMin->Edit()->setText(first);
    grpNewTimeMax->Edit()->setText(last);
    // Remembered so that the next fill can tell these texts from typed ones.
    FFilled = {first, last};
}

ActionScope TfrmTimeScaleOptions::Scope() const
{
    return grpScope->Scope();
}

TSrtTimeManager TfrmTimeScaleOptions::NewTimeMin() const
{
    return grpNewTimeMin->Time();
}

TSrtTimeManager TfrmTimeScaleOptions::NewTimeMax() const
{
    return grpNewTimeMax->Time();
}

bool TfrmTimeScaleOptions::CanAccept()
{
    // Compared in milliseconds and strictly, so equal times are refused as well. Focus then goes
    // to the end time editor for correction.
    if (NewTimeMax().TotalMilliSeconds() > NewTimeMin().TotalMilliSeconds())
        return true;
    ShowProblem(tr("最后一条的终止时间必须晚于第一条的起始时间，请调整后再确定。"));
    grpNewTimeMax->Edit()->setFocus();
    return false;
}
