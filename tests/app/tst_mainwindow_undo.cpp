#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/dialogs/tst_dialog_controls.h"

#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/ribbon/Ribbon.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using A = TActionId;

const QStringList Six{QStringLiteral("line 1"), QStringLiteral("line 2"), QStringLiteral("line 3"),
                      QStringLiteral("line 4"), QStringLiteral("line 5"), QStringLiteral("line 6")};

// A shown window on six records, the first focused, the history list in sight under the player.
struct TUndoFixture : TWindowFixture {
    TUndoFixture()
    {
        Show({WriteSrt(QStringLiteral("six.srt"), Six)});
        Window->activateWindow();
        QCoreApplication::processEvents();
    }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    THistoryList &History() const { return *Window->HistoryList(); }
    QPlainTextEdit *Memo() const { return Window->EditPanel()->ContentMemo(); }
    void Focus(int row) const
    {
        Grid().FocusRow(row);
        Window->SelectFocusedRowOnly();
    }
    // As the user clicks a row's text in the grid.
    void ClickRow(int row) const
    {
        const QRect rect = Grid().visualRect(Grid().model()->index(row, TSubTitleTableModel::colContent));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, rect.center());
    }
    void ClickStep(int row) const
    {
        const QRect rect = History().visualRect(History().model()->index(row, 1));
        QTest::mouseClick(History().viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Types at the end of the text in the edit panel.
    void TypeAtEnd(const QString &text) const
    {
        Memo()->moveCursor(QTextCursor::End);
        TypeInto(Memo(), text);
    }
    bool Enabled(TActionId id) const { return Action(id)->isEnabled(); }
    // The grid marks what the edit panel shows: the focused row is the table's current record,
    // it is selected, and the panel holds its text.
    void VerifyMarkedIsCurrent() const
    {
        const int current = Grid().SubTitleModel()->CurrentRow();
        QCOMPARE(Grid().FocusedRow(), current);
        QVERIFY2(Grid().SelectedRows().contains(current), qPrintable(QStringLiteral("current %1, selected %2")
                                                                  .arg(current)
                                                                  .arg(QString::number(Grid().SelectedRows().value(0)))));
        QCOMPARE(Memo()->toPlainText(), Table().CurrentContent());
    }
};

} // namespace

// Undo, redo and the history list with hand edits in the edit panel, and the grid's marked row
// after moves through the history and other commands.
class TestMainWindowUndo : public QObject {
    Q_OBJECT

private slots:
    void handEditIsUndoneAloneAndRedoneAlone_data();
    void handEditIsUndoneAloneAndRedoneAlone();
    void historyClickKeepsTheHandEditAsAStep();
    void historyPickThatCannotCommitStaysOnTheStep();
    void handEditOnAFreshFileCanBeUndone();
    void editPutBackRecordsNoStep_data();
    void editPutBackRecordsNoStep();

    void markedRowIsTheCurrentRecord_data();
    void markedRowIsTheCurrentRecord();
    void deleteAfterUndoDeletesTheRecordShown();
    void commandOnTheSelectionFollowsTheEditedRecord();
};

void TestMainWindowUndo::handEditIsUndoneAloneAndRedoneAlone_data()
{
    QTest::addColumn<bool>("leaveRecord");
    QTest::newRow("record left, edit posted") << true;
    QTest::newRow("still in the record") << false;
}

// A command, then a hand edit: the first undo takes away the edit only, redo gives it back.
void TestMainWindowUndo::handEditIsUndoneAloneAndRedoneAlone()
{
    QFETCH(bool, leaveRecord);
    TUndoFixture fixture;
    fixture.Focus(0);
    fixture.Run(A::actCombineSingleLineDown);
    const QStringList combined = SrtTexts(fixture.Table());
    QCOMPARE(combined.size(), 5);
    fixture.ClickRow(2);
    fixture.TypeAtEnd(QStringLiteral("ABC"));
    if (leaveRecord)
        fixture.ClickRow(4);
    QStringList edited = combined;
    edited[2] += QStringLiteral("ABC");
    QCOMPARE(fixture.Steps(), (QStringList{HistoryStep::OpenFile, HistoryStep::CombineSingleLine}));

    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Steps(),
             (QStringList{HistoryStep::OpenFile, HistoryStep::CombineSingleLine, HistoryStep::Edit}));
    QCOMPARE(SrtTexts(fixture.Table()), combined);
    QVERIFY(fixture.Enabled(A::actUndo) && fixture.Enabled(A::actRedo));

    fixture.Run(A::actRedo);
    QCOMPARE(SrtTexts(fixture.Table()), edited);
    QVERIFY(!fixture.Enabled(A::actRedo));

    // Undo, redo and a click in the grid record nothing: the next undo is the edit's again.
    fixture.Run(A::actUndo);
    fixture.Run(A::actRedo);
    fixture.ClickRow(3);
    fixture.ClickRow(1);
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Steps().size(), 3);
    QCOMPARE(SrtTexts(fixture.Table()), combined);
    fixture.Run(A::actUndo);
    QCOMPARE(SrtTexts(fixture.Table()), Six);
}

// Going back through the list keeps the hand edit as the newest step, and a click on it
// brings the edit back.
void TestMainWindowUndo::historyClickKeepsTheHandEditAsAStep()
{
    TUndoFixture fixture;
    fixture.Focus(0);
    fixture.Run(A::actCombineSingleLineDown);
    const QStringList combined = SrtTexts(fixture.Table());
    fixture.ClickRow(2);
    fixture.TypeAtEnd(QStringLiteral("ABC"));

    fixture.ClickStep(0);
    QCOMPARE(fixture.Steps(),
             (QStringList{HistoryStep::OpenFile, HistoryStep::CombineSingleLine, HistoryStep::Edit}));
    QCOMPARE(SrtTexts(fixture.Table()), Six);
    QCOMPARE(fixture.History().FocusedRow(), 0);

    fixture.ClickStep(2);
    QStringList edited = combined;
    edited[2] += QStringLiteral("ABC");
    QCOMPARE(SrtTexts(fixture.Table()), edited);
    QCOMPARE(fixture.History().FocusedRow(), 2);

    // A hand edit after going back is a new step: the steps after the one in force go, and a
    // click on one of them stays on the edit.
    fixture.ClickStep(0);
    fixture.ClickRow(5);
    fixture.TypeAtEnd(QStringLiteral("Z"));
    fixture.ClickStep(2);
    QCOMPARE(fixture.Steps(), (QStringList{HistoryStep::OpenFile, HistoryStep::Edit}));
    QCOMPARE(fixture.History().FocusedRow(), 1);
    QCOMPARE(fixture.History().selectionModel()->selectedRows().value(0).row(), 1);
    QCOMPARE(SrtTexts(fixture.Table()).value(5), QStringLiteral("line 6Z"));
}

// A time typed only in part cannot be recorded: the pick is refused with the message, and the
// list marks the step in force again.
void TestMainWindowUndo::historyPickThatCannotCommitStaysOnTheStep()
{
    TUndoFixture fixture;
    fixture.Focus(0);
    fixture.Run(A::actCombineSingleLineDown);
    const QStringList combined = SrtTexts(fixture.Table());
    QLineEdit *from = fixture.Window->EditPanel()->TimeFromEdit();
    from->selectAll();
    QTest::keyClick(from, Qt::Key_Delete);
    QTest::keyClicks(from, QStringLiteral("01:2"));

    fixture.ClickStep(0);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(QStringLiteral("01:2")), qPrintable(fixture.Dialogs->Boxes[0].Text));
    QCOMPARE(SrtTexts(fixture.Table()), combined);
    QCOMPARE(fixture.Steps().size(), 2);
    QCOMPARE(fixture.History().currentIndex().row(), 1);
    QCOMPARE(fixture.History().selectionModel()->selectedRows().value(0).row(), 1);
}

// On the first step there is nothing to undo but an edit by hand; undo records it and takes it away.
void TestMainWindowUndo::handEditOnAFreshFileCanBeUndone()
{
    TUndoFixture fixture;
    QVERIFY(!fixture.Enabled(A::actUndo));
    fixture.ClickRow(1);
    fixture.TypeAtEnd(QStringLiteral("ABC"));
    QVERIFY(fixture.Enabled(A::actUndo));
    QVERIFY(!fixture.Enabled(A::actRedo));
    fixture.ClickRow(3);
    QVERIFY(fixture.Enabled(A::actUndo));

    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Steps(), (QStringList{HistoryStep::OpenFile, HistoryStep::Edit}));
    QCOMPARE(SrtTexts(fixture.Table()), Six);
    QVERIFY(!fixture.Enabled(A::actUndo));
    fixture.Run(A::actRedo);
    QCOMPARE(SrtTexts(fixture.Table()).value(1), QStringLiteral("line 2ABC"));
}

void TestMainWindowUndo::editPutBackRecordsNoStep_data()
{
    QTest::addColumn<bool>("undoInEditor");
    QTest::newRow("typed, then deleted") << false;
    QTest::newRow("typed, then undone in the editor") << true;
}

// Text typed and taken back leaves the record as it was: leaving it, or undo, records no step.
void TestMainWindowUndo::editPutBackRecordsNoStep()
{
    QFETCH(bool, undoInEditor);
    TUndoFixture fixture;
    fixture.Focus(0);
    fixture.Run(A::actCombineSingleLineDown);
    fixture.ClickRow(2);
    fixture.Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(fixture.Memo(), Qt::Key_X);
    if (undoInEditor)
        fixture.Memo()->undo();
    else
        QTest::keyClick(fixture.Memo(), Qt::Key_Backspace);
    QCOMPARE(fixture.Memo()->toPlainText(), QStringLiteral("line 4"));
    fixture.ClickRow(3);
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Steps(), (QStringList{HistoryStep::OpenFile, HistoryStep::CombineSingleLine}));
    QCOMPARE(SrtTexts(fixture.Table()), Six);
}

void TestMainWindowUndo::markedRowIsTheCurrentRecord_data()
{
    QTest::addColumn<QString>("move");
    QTest::newRow("undo") << "undo";
    QTest::newRow("redo") << "redo";
    QTest::newRow("click in the history list") << "history";
    QTest::newRow("filter") << "filter";
    QTest::newRow("find last") << "find last";
}

// The step restored, the filter applied or the record found is marked in the grid, and the
// edit panel shows that record.
void TestMainWindowUndo::markedRowIsTheCurrentRecord()
{
    QFETCH(QString, move);
    TUndoFixture fixture;
    fixture.Focus(4);
    fixture.Run(A::actCombineSingleLineDown);   // focus stays on row 4
    fixture.Focus(2);
    if (move == QStringLiteral("undo")) {
        fixture.Run(A::actUndo);   // to "打开", which focused record 1
        QCOMPARE(fixture.Grid().FocusedRow(), 0);
    } else if (move == QStringLiteral("redo")) {
        fixture.Run(A::actUndo);
        fixture.Focus(2);
        fixture.Run(A::actRedo);   // focuses the combined record again
        QCOMPARE(fixture.Grid().FocusedRow(), 4);
    } else if (move == QStringLiteral("history")) {
        fixture.ClickStep(0);
        QCOMPARE(fixture.Grid().FocusedRow(), 0);
    } else if (move == QStringLiteral("filter")) {
        fixture.Window->Ribbon()->FilterEdit()->setText(QStringLiteral("line 5"));
        fixture.Run(A::actFilter);
        QCOMPARE(fixture.Grid().FocusedRow(), 0);
    } else {
        fixture.Window->Ribbon()->FilterEdit()->setText(QStringLiteral("line"));
        fixture.Run(A::actFindLast);
        QCOMPARE(fixture.Grid().FocusedRow(), 4);
    }
    fixture.VerifyMarkedIsCurrent();
}

// After an undo, 删除记录 deletes the record the edit panel shows, not the row marked before.
void TestMainWindowUndo::deleteAfterUndoDeletesTheRecordShown()
{
    TUndoFixture fixture;
    fixture.Focus(3);
    fixture.Run(A::actCombineSingleLineDown);
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Memo()->toPlainText(), QStringLiteral("line 1"));
    fixture.Dialogs->Answers << QMessageBox::Ok;
    fixture.Run(A::actDeleteRec);
    QCOMPARE(SrtTexts(fixture.Table()), Six.mid(1));
}

// A start time changed in the edit panel moves the record to another row once the command
// posts it; the command's "selected records" are that record, where it now stands.
void TestMainWindowUndo::commandOnTheSelectionFollowsTheEditedRecord()
{
    TUndoFixture fixture;
    fixture.Focus(1);
    auto *later = fixture.Window->EditPanel()->findChild<QPushButton *>(QStringLiteral("btnTimeFromInc1000"));
    for (int i = 0; i < 3; ++i)
        later->click();   // line 2 now starts after line 4
    const QString target = fixture.Path(QStringLiteral("selected.srt"));
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        SetControls(dialog, {{"grpScope", 0}, {"edtFileName", target}});   // the selected records
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actExport);
    const QByteArray written = ReadAll(target);
    QVERIFY2(written.contains("line 2") && written.count("-->") == 1, written.constData());
    QCOMPARE(fixture.Grid().FocusedRow(), 3);
    fixture.VerifyMarkedIsCurrent();
}

CUEMILL_TEST_MAIN(TestMainWindowUndo)
#include "tst_mainwindow_undo.moc"
