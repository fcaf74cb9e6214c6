#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"
#include "core/SrtTimeManager.h"

class TScopeGroup;
class TTimeGroup;

// "时间轴缩放": the range of records and the new start time of its first record and end time of
// its last, both 00:00:00,000 at first. OK is refused until the end comes after the start, as
// any other pair would collapse or reverse the times.
class TfrmTimeScaleOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmTimeScaleOptions(QWidget *parent = nullptr);

    ActionScope Scope() const;
    TSrtTimeManager NewTimeMin() const;
    TSrtTimeManager NewTimeMax() const;

protected:
    bool CanAccept() override;

private:
    TScopeGroup *grpScope;
    TTimeGroup *grpNewTimeMin;
    TTimeGroup *grpNewTimeMax;
};
