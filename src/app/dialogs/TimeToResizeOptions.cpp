/*
 * Gives the shared offset dialog the name and captions for moving end times.
 */
#include "app/dialogs/TimeToResizeOptions.h"

TfrmTimeToResizeOptions::TfrmTimeToResizeOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeToResizeOptions"), tr("伸缩终止时间"),
                         tr("伸缩方向"), tr("伸缩时间"), parent)
{
}
