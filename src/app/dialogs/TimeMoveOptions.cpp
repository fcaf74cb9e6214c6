#include "app/dialogs/TimeMoveOptions.h"

TfrmTimeMoveOptions::TfrmTimeMoveOptions(QWidget *parent)
    : TTimeOffsetOptions(QStringLiteral("frmTimeMoveOptions"), QStringLiteral("平移时间"),
                         QStringLiteral("平移方向"), QStringLiteral("平移时间"), parent)
{
}
