/*
 * Builds the confirm and cancel button row and forwards each button's clicked signal as the
 * group's own OkClicked or CancelClicked.
 */
#include "app/widgets/OperationGroup.h"

#include <QHBoxLayout>
#include <QPushButton>

TOperationGroup::TOperationGroup(QWidget *parent)
    : QGroupBox(tr("操作"), parent)
    , btnOK(new QPushButton(tr("确定"), this))
    , btnCancel(new QPushButton(tr("取消"), this))
{
    setObjectName(QStringLiteral("grpOperation"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *layout = new QHBoxLayout(this);
    // The leading stretch pushes both buttons to the right edge.
    layout->addStretch();
    layout->addWidget(btnOK);
    layout->addWidget(btnCancel);
    // Connecting signal to signal lets dialogs listen to the group rather than to the buttons.
    connect(btnOK, &QPushButton::clicked, this, &TOperationGroup::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TOperationGroup::CancelClicked);
}
