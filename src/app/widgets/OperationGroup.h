#pragma once

#include <QGroupBox>

class QPushButton;

// The group "操作" at the foot of an option dialog: "确定" is the default button, so Enter
// outside a multi-line field confirms, and "取消" cancels as Esc does.
class TOperationGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TOperationGroup(QWidget *parent = nullptr);

    QPushButton *OkButton() const { return btnOK; }
    QPushButton *CancelButton() const { return btnCancel; }

signals:
    void OkClicked();
    void CancelClicked();

private:
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
