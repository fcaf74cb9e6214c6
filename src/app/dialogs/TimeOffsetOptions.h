#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"
#include "core/SrtTimeManager.h"

class TDirectionGroup;
class TScopeGroup;
class TTimeGroup;

// The shape of the dialogs that move or stretch times by an offset: banner, scope, direction
// ("向后→" at first) and the offset time `edtOffsetTime` (00:00:00,000 at first).
class TTimeOffsetOptions : public TOptionsDialog {
    Q_OBJECT

public:
    ActionScope Scope() const;
    TSrtTimeMoveDirection Direction() const;
    TSrtTimeManager OffsetTime() const;

protected:
    TTimeOffsetOptions(const QString &objectName, const QString &caption, const QString &directionCaption,
                       const QString &timeCaption, QWidget *parent);

private:
    TScopeGroup *grpScope;
    TDirectionGroup *grpDirection;
    TTimeGroup *grpOffsetTime;
};
