#include "app/dialogs/TimeFromResizeOptions.h"

TfrmTimeFromResizeOptions::TfrmTimeFromResizeOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeFromResizeOptions"), QStringLiteral("伸缩起始时间"),
                         QStringLiteral("伸缩方向"), QStringLiteral("伸缩时间"), parent)
{
}
