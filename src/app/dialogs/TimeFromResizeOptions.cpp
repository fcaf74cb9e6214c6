/*
 * Reuses the time-offset dialog whole, supplying only its object name, title and two group
 * captions.
 */
#include "app/dialogs/TimeFromResizeOptions.h"

TfrmTimeFromResizeOptions::TfrmTimeFromResizeOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeFromResizeOptions"), tr("伸缩起始时间"),
                         tr("伸缩方向"), tr("伸缩时间"), parent)
{
}
