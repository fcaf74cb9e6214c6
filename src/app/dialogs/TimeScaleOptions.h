#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"
#include "core/SrtTimeManager.h"

#include <functional>
#include <utility>

class TScopeGroup;
class TTimeGroup;

// "时间轴缩放": the range of records and the new start time of its first record and end time of
// its last, both 00:00:00,000 at first; with a span reader set, choosing a range fills them with
// its first start and last end, the times the user then adjusts (typed times stay). OK is refused until the end
// comes after the start, as any other pair would collapse or reverse the times.
class TfrmTimeScaleOptions : public TOptionsDialog {
    Q_OBJECT

public:
    explicit TfrmTimeScaleOptions(QWidget *parent = nullptr);

    // The first start and last end of a range's records, empty texts when it has none.
    using TSpanReader = std::function<std::pair<QString, QString>(ActionScope)>;
    void SetSpanReader(TSpanReader reader);

    ActionScope Scope() const;
    TSrtTimeManager NewTimeMin() const;
    TSrtTimeManager NewTimeMax() const;

protected:
    bool CanAccept() override;

private:
    TScopeGroup *grpScope;
    TTimeGroup *grpNewTimeMin;
    TTimeGroup *grpNewTimeMax;
    TSpanReader FSpanReader;
    std::pair<QString, QString> FFilled;

    void FillFromScope();
};
