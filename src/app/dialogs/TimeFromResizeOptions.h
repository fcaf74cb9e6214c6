#pragma once

#include "app/dialogs/TimeOffsetOptions.h"

// "伸缩起始时间": how far, and which way, to move the start times of a range of records.
class TfrmTimeFromResizeOptions : public TTimeOffsetOptions {
    Q_OBJECT

public:
    explicit TfrmTimeFromResizeOptions(QWidget *parent = nullptr);
};
