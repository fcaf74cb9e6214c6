#include "app/dialogs/TimeToResizeOptions.h"

TfrmTimeToResizeOptions::TfrmTimeToResizeOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeToResizeOptions"), QStringLiteral("伸缩终止时间"),
                         QStringLiteral("伸缩方向"), QStringLiteral("伸缩时间"), parent)
{
}
