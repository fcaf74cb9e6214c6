#pragma once

#include "app/dialogs/TimeOffsetOptions.h"

// "平移时间": how far, and which way, to shift the start and end times of a range of records.
class TfrmTimeMoveOptions : public TTimeOffsetOptions {
    Q_OBJECT

public:
    explicit TfrmTimeMoveOptions(QWidget *parent = nullptr);
};
