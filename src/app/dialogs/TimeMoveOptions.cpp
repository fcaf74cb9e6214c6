/*
 * Gives the shared offset dialog the name and captions for shifting whole records in time.
 */
#include "app/dialogs/TimeMoveOptions.h"

TfrmTimeMoveOptions::TfrmTimeMoveOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeMoveOptions"), tr("平移时间"),
                         tr("平移方向"), tr("平移时间"), parent)
{
}
