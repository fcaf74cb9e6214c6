#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "commands/CommandTypes.h"

class QSpinBox;
class TScopeGroup;

// "对齐镜头切换": the range of records, how near a cut (in frames) a start or an end is taken
// onto it, and how many frames before the cut an end goes. The two counts start at the values
// the window keeps, which the drag in the waveform and the timing checks use as well.
class TfrmSnapToShotCutsOptions : public TOptionsDialog {
    Q_OBJECT

public:
    TfrmSnapToShotCutsOptions(int distanceFrames, int gapFrames, QWidget *parent = nullptr);

    ActionScope Scope() const;
    int DistanceFrames() const;
    int GapFrames() const;

private:
    TScopeGroup *grpScope;
    QSpinBox *edtDistanceFrames;
    QSpinBox *edtGapFrames;
};
