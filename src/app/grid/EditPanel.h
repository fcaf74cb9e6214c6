#pragma once

#include "app/grid/SubTitleTableModel.h"
#include "core/SrtTimeManager.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TTimeEdit;

// The edit panel under the grid: start and end time of the current record with their nudge
// buttons, and its text. Every editor works on the table's current record through the grid's
// model: typing puts the record into edit state and changes the field at once (a time only
// once it is complete); nothing is posted here but by Commit. An incomplete time stays in its
// editor, is not written, and the panel says why when the editor is left.
class TEditPanel : public QWidget {
    Q_OBJECT

public:
    explicit TEditPanel(QWidget *parent = nullptr);

    // Binds the editors to the current record of the model's table (the caller keeps the model).
    void SetSubTitleModel(TSubTitleTableModel *model);

    TTimeEdit *TimeFromEdit() const { return edtTimeFrom; }
    TTimeEdit *TimeToEdit() const { return edtTimeTo; }
    QPlainTextEdit *ContentMemo() const { return mmoContent; }
    // The message about a rejected time entry on show, empty when there is none.
    QString ErrorText() const;

    // Posts the current record when it is being edited or inserted, as leaving it would (an
    // edit that changed nothing is dropped). When a time editor holds an incomplete entry,
    // throws EConvertError with the message and posts nothing.
    void Commit();
    // Drops the pending edit of the current record (a new record disappears) and whatever the
    // editors hold, and shows the stored values again.
    void Cancel();

public slots:
    void btnTimeFromDec1000Click();
    void btnTimeFromInc1000Click();
    void btnTimeFromDec100Click();
    void btnTimeFromInc100Click();
    void btnTimeToDec1000Click();
    void btnTimeToInc1000Click();
    void btnTimeToDec100Click();
    void btnTimeToInc100Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using TAdd = void (TTimeManager::*)(qint32);

    TTimeEdit *AddTimeEditor(const QString &name);
    QWidget *AddNudgeRow(const QString &prefix, const QStringList &hints, const QList<void (TEditPanel::*)()> &clicks);
    TTimeEdit *EditorOf(TSubTitleTableModel::TColumn column) const;
    void Nudge(TSubTitleTableModel::TColumn column, TAdd add, qint32 amount);
    void TimeEdited(TSubTitleTableModel::TColumn column, const QString &text);
    void ContentEdited();
    // Shows the current record's values; `force` also replaces entries typed but not written.
    void Reload(bool force, QWidget *except = nullptr);
    void ShowErrors();

    TSubTitleTableModel *FModel = nullptr;
    bool FWriting = false;
    bool FLoading = false;
    TSrtTimeManager timeMan;   // scratch value of the nudge buttons

    QLabel *lblTimeFrom;
    TTimeEdit *edtTimeFrom;
    QLabel *lblTimeTo;
    TTimeEdit *edtTimeTo;
    QLabel *lblContent;
    QPlainTextEdit *mmoContent;
    QLabel *lblTimeError;
};
