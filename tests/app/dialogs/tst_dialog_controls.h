#pragma once

#include "app/dialogs/OptionsDialog.h"
#include "app/widgets/RadioGroup.h"
#include "app/widgets/TimeEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVariantMap>
#include <QtTest>

// The named control of a dialog; fails the test when there is none.
template <class TControl = QWidget>
TControl *Control(const QWidget &dialog, const QString &name)
{
    auto *control = dialog.findChild<TControl *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// Leaves a control as the user would: a radio group at an item index (-1 for none), a drop-down
// at an item index, a check box or option checked or not, a text field, memo or count field
// holding a text.
inline void SetControl(const QWidget &dialog, const QString &name, const QVariant &value)
{
    QWidget *control = Control(dialog, name);
    if (auto *group = qobject_cast<TRadioGroup *>(control))
        group->SetItemIndex(value.toInt());
    else if (auto *list = qobject_cast<QComboBox *>(control))
        list->setCurrentIndex(value.toInt());
    else if (auto *box = qobject_cast<QAbstractButton *>(control))
        box->setChecked(value.toBool());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->findChild<QLineEdit *>()->setText(value.toString());
    else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value.toString());
        edit->setModified(true);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(value.toString());
    else
        qFatal("cannot set %s", qPrintable(name));
}

inline void SetControls(const QWidget &dialog, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        SetControl(dialog, it.key(), it.value());
}

// Clicks "确定"; true when the dialog closed with OK.
inline bool ClickOk(QDialog &dialog)
{
    dialog.setResult(QDialog::Rejected);
    Control<QAbstractButton>(dialog, QStringLiteral("btnOK"))->click();
    return dialog.result() == QDialog::Accepted;
}

// The window's handlers, attached as the window attaches them before showing a dialog.
inline void AttachTimeHandlers(const TOptionsDialog &dialog)
{
    for (TTimeEdit *edit : dialog.TimeEdits()) {
        edit->SetOnKeyPress(edtTimeKeyPress);
        edit->SetOnValidate(edtTimePropertiesValidate);
    }
}

// Empties a time editor as the user would, then types the keys.
inline void Retype(TTimeEdit *edit, const QString &keys)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
}

// The message of the exception the call throws; empty when it throws none.
template <class TCall>
QString ThrownMessage(TCall call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
