#include "app/dialogs/TimeScaleOptions.h"

#include "app/widgets/ScopeGroup.h"
#include "app/widgets/TimeEdit.h"
#include "app/widgets/TimeGroup.h"

TfrmTimeScaleOptions::TfrmTimeScaleOptions(QWidget *parent)
    : TOptionsDialog(QStringLiteral("frmTimeScaleOptions"), QStringLiteral("时间轴缩放"), parent)
{
    AddBanner();
    grpScope = AddScopeGroup();
    grpNewTimeMin = NewTimeGroup(QStringLiteral("调整第一条起始时间"), QStringLiteral("edtNewTimeMin"));
    grpNewTimeMax = NewTimeGroup(QStringLiteral("调整最后一条终止时间"), QStringLiteral("edtNewTimeMax"));
    AddSideBySide(grpNewTimeMin, grpNewTimeMax);
    AddOperationGroup();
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
    if (NewTimeMax().TotalMilliSeconds() > NewTimeMin().TotalMilliSeconds())
        return true;
    ShowProblem(QStringLiteral("最后一条的终止时间必须晚于第一条的起始时间，请调整后再确定。"));
    grpNewTimeMax->Edit()->setFocus();
    return false;
}
