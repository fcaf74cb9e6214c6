#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QVBoxLayout;
class TDirectionGroup;
class TOperationGroup;
class TScopeGroup;
class TTimeEdit;
class TTimeGroup;

// What every option dialog and the split dialog share: the window's font, a layout filled top
// to bottom by a few helpers, the groups common to many dialogs, a line that says why OK was
// refused, and the ways to reach the user that the window lends it. A dialog only collects
// values: the caller reads them after OK and runs the command.
class TOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // A message box lent by the window; the answer is the button pressed.
    using TMessenger = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &caption,
                                                                 const QString &text, QMessageBox::StandardButtons)>;

    // Qt's text fields end lines with LF; the commands expect CR LF, as subtitle files have.
    static QString CrLfLines(const QString &text);

    // The time editors of the dialog, top to bottom, for the window's handlers.
    const QList<TTimeEdit *> &TimeEdits() const { return FTimeEdits; }
    // Replaces the toolkit's message box, which the dialog uses otherwise.
    void SetMessenger(TMessenger messenger);
    // Why OK was last refused; empty while nothing is refused.
    QString Problem() const;

    // Closes with OK only when every time editor holds a time (completed by its validation
    // handler where needed) and the dialog's own check passes.
    void accept() override;

protected:
    TOptionsDialog(const QString &objectName, const QString &caption, QWidget *parent);

    // Layout, top to bottom.
    void AddBanner();
    TScopeGroup *AddScopeGroup();
    TDirectionGroup *AddDirectionGroup(const QString &caption);
    TTimeGroup *AddTimeGroup(const QString &caption, const QString &editName);
    // A time group not placed yet, for a row of its own.
    TTimeGroup *NewTimeGroup(const QString &caption, const QString &editName);
    void AddWidget(QWidget *widget, int stretch = 0);
    // A captioned group holding the widgets one under the other.
    QGroupBox *AddGroup(const QString &caption, std::initializer_list<QWidget *> widgets, int stretch = 0);
    void AddSideBySide(QWidget *left, QWidget *right);
    // Last: the refusal line and the group "操作".
    TOperationGroup *AddOperationGroup();
    // Resizable and maximisable; fixed size otherwise.
    void SetResizable();

    // The dialog's own check before OK; false keeps it open, usually after ShowProblem.
    virtual bool CanAccept() { return true; }
    void ShowProblem(const QString &text);
    QMessageBox::StandardButton Message(QMessageBox::Icon icon, const QString &text,
                                        QMessageBox::StandardButtons buttons);
    QLabel *ProblemLine() const { return lblProblem; }

private:
    QVBoxLayout *FLayout;
    QLabel *lblProblem;
    QList<TTimeEdit *> FTimeEdits;
    TMessenger FMessenger;
};
