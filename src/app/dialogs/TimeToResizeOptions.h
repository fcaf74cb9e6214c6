#pragma once

#include "app/dialogs/TimeOffsetOptions.h"

// "伸缩终止时间": how far, and which way, to move the end times of a range of records.
class TfrmTimeToResizeOptions : public TTimeOffsetOptions {
    Q_OBJECT

public:
    explicit TfrmTimeToResizeOptions(QWidget *parent = nullptr);
};
