/*
 * Drives the main window through its actions on a loaded SRT file of four records and checks the
 * table's texts and state, the history steps, which actions are enabled, and the boxes and dialogs
 * that the fake dialog object recorded. Each slot builds a fresh TWordsFixture, so no state passes
 * from one test to the next. Focus puts the grid on one row with only that row selected. SetSearch
 * fills the ribbon controls that filter, find and replace read. Commands go through fixture.Run
 * with an action id. The step list starts with the opening step, so its size is the number of
 * recorded changes plus one.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"
#include "app/widgets/TimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A shown window on a file of the four words, the first record focused and selected.
struct TWordsFixture : TWindowFixture {
    // Writes words.srt with the four words (Apple pie, banana, apple, cherry apple) and opens it.
    // The window is then activated so that keyboard focus given to its widgets, as checked in
    // focusMovesStopAtTheEnds, can take hold.
    TWordsFixture()
    {
        Show({WriteSrt(QStringLiteral("words.srt"), Words())});
        Window->activateWindow();
    }
    TRibbon &Ribbon() const { return *Window->Ribbon(); }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    void Focus(int row) const
    {
        // The grid's focus is moved first because SelectFocusedRowOnly selects whichever row is
        // focused at that moment; in the other order the selection would stay on the old row.
        Grid().FocusRow(row);
        Window->SelectFocusedRowOnly();
    }
    // mode is an index into the filter mode box: the filter rows below use 0 for contains, 1 for
    // starts with and 2 for ends with. The defaults give a case-insensitive contains search.
    void SetSearch(const QString &text, int mode = 0, bool caseSensitive = false) const
    {
        Ribbon().FilterEdit()->setText(text);
        Ribbon().FilterModeBox()->setCurrentIndex(mode);
        Ribbon().FilterCaseSensitiveBox()->setChecked(caseSensitive);
    }
};

} // namespace

// Editing through the edit panel and the record commands, the history list with undo and
// redo, and filter, find and replace from the ribbon's controls.
class TestMainWindowEdit : public QObject {
    Q_OBJECT

private slots:
    void panelEditIsCommittedAsOneStep();
    void nudgeStaysPendingUntilTheNextCommand();
    void cancelDropsThePanelEdit();
    void newRecordAfterAndBefore();
    void deleteRecordsAsksOnceAndRecordsOneStep_data();
    void deleteRecordsAsksOnceAndRecordsOneStep();
    void deleteAfterAnEditKeepsTheEditAsAStep();
    void combineUpOnTheFirstRecordPassesOnlyIt();
    void focusMovesStopAtTheEnds();
    void autoSaveWritesAnOpenedFile();
    void formerlyLaterCommandsAreEnabled();
    void importAppendsTheChosenFile();

    void undoRedoAndTheHistoryList();
    void newStepAfterUndoDropsTheRedoTail();

    void filterFromTheRibbon_data();
    void filterFromTheRibbon();
    void rapidFilterFiltersTheLatestText();
    void clearFilterResetsOnlyTheMode();
    void findCommands_data();
    void findCommands();
    void nothingFoundLeavesTheFocus();
    void replaceCurrentAndAll();
};

void TestMainWindowEdit::panelEditIsCommittedAsOneStep()
{
    TWordsFixture fixture;
    fixture.Focus(1);
    // Typing into the memo of row 1 puts the character before the existing text, turning banana
    // into 香banana, and leaves the table in dsEdit until something posts it.
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("香"));
    QVERIFY(fixture.Table().State() == TDataSetState::dsEdit);
    // Posting the pending edit returns the table to browse state and records exactly one edit step
    // after the opening one.
    fixture.Run(TActionId::actUpdateRec);
    QCOMPARE(fixture.Table().State(), TDataSetState::dsBrowse);
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), QStringLiteral("编辑")}));
    QVERIFY(SrtTexts(fixture.Table()).contains(QStringLiteral("香banana")));
    // Nothing pending and nothing unrecorded: no further step.
    fixture.Run(TActionId::actUpdateRec);
    QCOMPARE(fixture.Steps().size(), 2);
}

void TestMainWindowEdit::nudgeStaysPendingUntilTheNextCommand()
{
    TWordsFixture fixture;
    fixture.Focus(0);
    // The button is looked up by object name; QVERIFY stops the test early if it is not found
    // instead of crashing on a null pointer.
    auto *plusOne = fixture.Window->EditPanel()->findChild<QPushButton *>(QStringLiteral("btnTimeFromInc1000"));
    QVERIFY(plusOne);
    plusOne->click();
    // The nudge leaves the change pending in dsEdit and records nothing yet, so the list still
    // holds only the opening step.
    QCOMPARE(fixture.Table().State(), TDataSetState::dsEdit);
    QCOMPARE(fixture.Steps().size(), 1);
    // The next command first records the pending nudge as its own edit step and then adds its own
    // step, giving three in all.
    fixture.Run(TActionId::actResetNos);
    QCOMPARE(fixture.Steps(),
             (QStringList{QStringLiteral("打开"), QStringLiteral("编辑"), QStringLiteral("整理序号")}));
    // left(12) keeps only the start stamp of the first record's time text, which now reads two
    // seconds.
    QCOMPARE(SrtTimes(fixture.Table()).value(0).left(12), QStringLiteral("00:00:02,000"));
}

void TestMainWindowEdit::cancelDropsThePanelEdit()
{
    TWordsFixture fixture;
    fixture.Focus(0);
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("X"));
    // Cancelling drops the typed X: the state returns to browse, the texts equal Words(), and the
    // memo shows the record's text again.
    fixture.Run(TActionId::actCancelUpdateRec);
    QCOMPARE(fixture.Table().State(), TDataSetState::dsBrowse);
    QCOMPARE(SrtTexts(fixture.Table()), Words());
    QCOMPARE(fixture.Window->EditPanel()->ContentMemo()->toPlainText(), QStringLiteral("Apple pie"));
    // With nothing pending, a further update records nothing, so only the opening step remains.
    fixture.Run(TActionId::actUpdateRec);
    QCOMPARE(fixture.Steps().size(), 1);
}

void TestMainWindowEdit::newRecordAfterAndBefore()
{
    TWordsFixture fixture;
    // With row 1 focused, one record is added after it and one before it: 4 + 2 = 6 records, each
    // as its own named step.
    fixture.Focus(1);
    fixture.Run(TActionId::actNewRec);
    fixture.Run(TActionId::actNewRecBefore);
    QCOMPARE(fixture.Table().RecordCount(), 6);
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), HistoryStep::AppendAfterCurrent,
                                           HistoryStep::InsertBeforeCurrent}));
}

void TestMainWindowEdit::deleteRecordsAsksOnceAndRecordsOneStep_data()
{
    // answer is the scripted reply to the confirmation box; left is the texts expected afterwards.
    // Ok deletes rows 3, 1 and 0 and leaves only apple from row 2, while Cancel leaves all four.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("ok") << int(QMessageBox::Ok) << QStringList{QStringLiteral("apple")};
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << Words();
}

void TestMainWindowEdit::deleteRecordsAsksOnceAndRecordsOneStep()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    TWordsFixture fixture;
    QItemSelectionModel *selection = fixture.Grid().selectionModel();
    // Select with Rows adds each row without clearing the selection already on row 0, so rows 0, 1
    // and 3 end up selected.
    for (int row : {3, 1, 0})
        selection->select(fixture.Grid().model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fixture.Dialogs->Answers << QMessageBox::StandardButton(answer);
    fixture.Run(TActionId::actDeleteRec);
    // A single box for three selected records shows the question is asked once for the whole
    // selection.
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Caption, QStringLiteral("删除记录"));
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, QStringLiteral("确实要删除选定记录吗？"));
    QCOMPARE(SrtTexts(fixture.Table()), left);
    // Ok adds one delete step (2 in all); Cancel adds none (1).
    QCOMPARE(fixture.Steps().size(), answer == QMessageBox::Ok ? 2 : 1);
    if (answer == QMessageBox::Ok)
        QCOMPARE(fixture.Steps().last(), QStringLiteral("删除记录"));
}

// Undoing the deletion gives back the deleted record and keeps the edit made before it.
void TestMainWindowEdit::deleteAfterAnEditKeepsTheEditAsAStep()
{
    TWordsFixture fixture;
    fixture.Focus(1);
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("香"));
    // ClearAndSelect moves the selection to row 3 while the edit on row 1 is still pending. The
    // delete therefore posts that edit first, which yields separate edit and delete steps.
    fixture.Grid().selectionModel()->select(fixture.Grid().model()->index(3, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fixture.Dialogs->Answers << QMessageBox::Ok;
    fixture.Run(TActionId::actDeleteRec);
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), QStringLiteral("编辑"), QStringLiteral("删除记录")}));
    const QStringList edited{QStringLiteral("Apple pie"), QStringLiteral("香banana"), QStringLiteral("apple"),
                             QStringLiteral("cherry apple")};
    // mid(0, 3) is the edited list without cherry apple, the record that was in row 3.
    QCOMPARE(SrtTexts(fixture.Table()), edited.mid(0, 3));

    // Undo reverts only the delete step: cherry apple comes back and 香banana stays.
    fixture.Run(TActionId::actUndo);
    QCOMPARE(SrtTexts(fixture.Table()), edited);
}

void TestMainWindowEdit::combineUpOnTheFirstRecordPassesOnlyIt()
{
    TWordsFixture fixture;
    fixture.Focus(0);
    // Row 0 has no record above it, so combining up leaves the texts as they were.
    fixture.Run(TActionId::actCombineSingleLineUp);
    QCOMPARE(SrtTexts(fixture.Table()), Words());
    fixture.Focus(1);
    // On row 1 the multi-line variant joins banana onto Apple pie with a CRLF between them: 4 − 1
    // = 3 records.
    fixture.Run(TActionId::actCombineMultiLineUp);
    QCOMPARE(fixture.Table().RecordCount(), 3);
    QCOMPARE(SrtTexts(fixture.Table()).value(0), QStringLiteral("Apple pie\r\nbanana"));
    QCOMPARE(fixture.Steps().last(), HistoryStep::CombineMultiLine);
}

void TestMainWindowEdit::focusMovesStopAtTheEnds()
{
    TWordsFixture fixture;
    fixture.Focus(3);
    // Moving down from the last row leaves the focus there.
    fixture.Run(TActionId::actFocusDown);
    QCOMPARE(fixture.Grid().FocusedRow(), 3);

    QPlainTextEdit *memo = fixture.Window->EditPanel()->ContentMemo();
    // With the memo holding keyboard focus, moving up also selects just row 2 and selects the
    // memo's whole text, apple, as the checks below require.
    memo->setFocus();
    QVERIFY(memo->hasFocus());
    fixture.Run(TActionId::actFocusUp);
    QCOMPARE(fixture.Grid().FocusedRow(), 2);
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{2});
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("apple"));

    fixture.Focus(0);
    // Moving up from the first row leaves the focus on row 0.
    fixture.Run(TActionId::actFocusUp);
    QCOMPARE(fixture.Grid().FocusedRow(), 0);
}

void TestMainWindowEdit::autoSaveWritesAnOpenedFile()
{
    TWordsFixture fixture;
    const QString file = fixture.Path(QStringLiteral("words.srt"));
    const QByteArray before = ReadAll(file);
    fixture.Focus(0);
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("Z"));
    // With auto-save off, posting the edit leaves the file's bytes as they were.
    fixture.Run(TActionId::actUpdateRec);
    QCOMPARE(ReadAll(file), before);

    // Switching it on with unsaved changes writes at once.
    fixture.Run(TActionId::actAutoSave);
    QVERIFY(fixture.Window->AutoSave());
    QVERIFY(ReadAll(file).contains("ZApple pie"));
    QVERIFY(!fixture.Commander().IsModified());

    // Then every posted change is written once the table's work is done.
    fixture.Run(TActionId::actNewRec);
    // QTRY_COMPARE polls because this write comes later, once the table's work is done. Five time
    // lines means the file holds the four records plus the new one.
    QTRY_COMPARE(ReadAll(file).count("-->"), 5);
}

void TestMainWindowEdit::formerlyLaterCommandsAreEnabled()
{
    TWordsFixture fixture;
    // Each listed action must be enabled on a loaded file; QVERIFY2 prints the name of any action
    // that is not.
    for (TActionId id : {TActionId::actNewRec, TActionId::actImport, TActionId::actFilter, TActionId::actAbout,
                         TActionId::actMoveTime, TActionId::actSplitSub, TActionId::actExport,
                         TActionId::actOpenVideoFile, TActionId::actSyncSubToVideoAuto})
        QVERIFY2(fixture.Action(id)->isEnabled(), qPrintable(ActionName(id)));
}

void TestMainWindowEdit::importAppendsTheChosenFile()
{
    TWordsFixture fixture;
    fixture.Run(TActionId::actImport); // cancelled
    QCOMPARE(fixture.Steps().size(), 1);
    // The queued file name answers the second import dialog. more.srt holds one record, so the
    // table grows from 4 to 5.
    fixture.Dialogs->Files << fixture.WriteSrt(QStringLiteral("more.srt"), {QStringLiteral("更多")});
    fixture.Run(TActionId::actImport);
    // Both imports opened the dialog under the same name, the cancelled one included.
    QCOMPARE(fixture.Dialogs->FileDialogs, (QStringList{QStringLiteral("dlgImport"), QStringLiteral("dlgImport")}));
    QCOMPARE(fixture.Table().RecordCount(), 5);
    QVERIFY(SrtTexts(fixture.Table()).contains(QStringLiteral("更多")));
    QCOMPARE(fixture.Steps().last(), HistoryStep::ImportFile);
}

void TestMainWindowEdit::undoRedoAndTheHistoryList()
{
    TWordsFixture fixture;
    QAction *undo = fixture.Action(TActionId::actUndo);
    QAction *redo = fixture.Action(TActionId::actRedo);
    // Right after opening there is nothing to undo or redo. The list has one row, and column 1
    // holds the step name and its header.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    THistoryList *list = fixture.Window->HistoryList();
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("打开"));
    QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("步骤"));

    fixture.Focus(1);
    fixture.Run(TActionId::actNewRec);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    // The list's focused row follows the current step: row 1 after the new record, and row 0 after
    // the undo.
    QCOMPARE(list->FocusedRow(), 1);

    fixture.Run(TActionId::actUndo);
    QCOMPARE(fixture.Table().RecordCount(), 4);
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    QCOMPARE(list->FocusedRow(), 0);

    // Clicking the newest row restores its step.
    QCoreApplication::processEvents();
    const QRect rect = list->visualRect(list->model()->index(1, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Clicking row 1 goes forward to that step: 5 records again, and nothing left to redo.
    QCOMPARE(fixture.Table().RecordCount(), 5);
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    fixture.Run(TActionId::actUndo);
    // Undo followed by redo ends on the same step and record count.
    fixture.Run(TActionId::actRedo);
    QCOMPARE(fixture.Table().RecordCount(), 5);
    QCOMPARE(list->FocusedRow(), 1);
}

void TestMainWindowEdit::newStepAfterUndoDropsTheRedoTail()
{
    TWordsFixture fixture;
    fixture.Run(TActionId::actNewRec);
    fixture.Run(TActionId::actNewRec);
    // Undoing the second new record and then recording ResetNos discards the undone step. The list
    // reads open, one append, reset, and redo is disabled.
    fixture.Run(TActionId::actUndo);
    fixture.Run(TActionId::actResetNos);
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), HistoryStep::AppendAfterCurrent,
                                           HistoryStep::ResetNos}));
    QVERIFY(!fixture.Action(TActionId::actRedo)->isEnabled());
    QCOMPARE(fixture.Window->HistoryList()->FocusedRow(), 2);

    // No is the scripted answer to the question actNewFile asks about the changes. Afterwards the
    // history restarts with one row and undo is disabled.
    fixture.Dialogs->Answers << QMessageBox::No;
    fixture.Run(TActionId::actNewFile);
    QCOMPARE(fixture.Window->HistoryList()->model()->rowCount(), 1);
    QVERIFY(!fixture.Action(TActionId::actUndo)->isEnabled());
}

void TestMainWindowEdit::filterFromTheRibbon_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("shown");
    // For "apple": contains, case-insensitive, matches rows 0, 2 and 3. Case-sensitive drops Apple
    // pie. Starts with keeps Apple pie and apple. Ends with keeps apple and cherry apple. Empty
    // text shows all four.
    QTest::newRow("include") << QStringLiteral("apple") << 0 << false
                             << QStringList{QStringLiteral("Apple pie"), QStringLiteral("apple"), QStringLiteral("cherry apple")};
    QTest::newRow("include, case") << QStringLiteral("apple") << 0 << true
                                   << QStringList{QStringLiteral("apple"), QStringLiteral("cherry apple")};
    QTest::newRow("starts with") << QStringLiteral("apple") << 1 << false
                                 << QStringList{QStringLiteral("Apple pie"), QStringLiteral("apple")};
    QTest::newRow("ends with") << QStringLiteral("apple") << 2 << false
                               << QStringList{QStringLiteral("apple"), QStringLiteral("cherry apple")};
    QTest::newRow("empty text clears") << QString() << 0 << false << Words();
}

void TestMainWindowEdit::filterFromTheRibbon()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, shown);
    TWordsFixture fixture;
    fixture.SetSearch(QStringLiteral("banana"));
    // A banana filter is applied first, so each row also shows that the new filter replaces it
    // rather than narrowing it.
    fixture.Run(TActionId::actFilter);
    fixture.SetSearch(text, mode, caseSensitive);
    // Enter in the search box filters.
    QTest::keyClick(fixture.Ribbon().FilterEdit(), Qt::Key_Return);
    QCOMPARE(SrtTexts(fixture.Table()), shown);
    // One selected row remains, and filtering adds no history step.
    QCOMPARE(fixture.Grid().SelectedRows().size(), 1);
    QCOMPARE(fixture.Steps().size(), 1);
}

void TestMainWindowEdit::rapidFilterFiltersTheLatestText()
{
    TWordsFixture fixture;
    int filters = 0;
    // Each DataChanged emission counts as one applied filter.
    connect(&fixture.Table(), &TDataTable::DataChanged, [&] { ++filters; });
    QLineEdit *edit = fixture.Ribbon().FilterEdit();

    QTest::keyClicks(edit, QStringLiteral("ap"));
    fixture.Ribbon().FilterModeBox()->setCurrentIndex(1);
    // With rapid filter off, typing and changing the mode filter nothing.
    QCOMPARE(SrtTexts(fixture.Table()), Words());
    QCOMPARE(filters, 0);

    // Checking the box filters at once: "ap" with starts with keeps Apple pie and apple.
    fixture.Ribbon().RapidFilterBox()->setChecked(true);
    QCOMPARE(SrtTexts(fixture.Table()), (QStringList{QStringLiteral("Apple pie"), QStringLiteral("apple")}));
    QCOMPARE(filters, 1);
    // Keystrokes in quick succession make one filter, of the text after the last of them.
    QTest::keyClicks(edit, QStringLiteral("ple"));
    // Right after the keystrokes the count is still 1, because the filter waits for a pause;
    // QTRY_COMPARE then waits for that one filter.
    QCOMPARE(filters, 1);
    QTRY_COMPARE(filters, 2);
    QCOMPARE(SrtTexts(fixture.Table()), (QStringList{QStringLiteral("Apple pie"), QStringLiteral("apple")}));
    // Waiting twice the pause shows that no further filter follows.
    QTest::qWait(2 * TfrmMain::LiveFilterPauseMs);
    QCOMPARE(filters, 2);
    // Enter filters at once and leaves no filter pending.
    QTest::keyClick(edit, Qt::Key_Space);
    // "apple " with a trailing space, starts with, case-insensitive: only Apple pie matches, since
    // apple ends at the e.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(filters, 3);
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{QStringLiteral("Apple pie")});
    QTest::qWait(2 * TfrmMain::LiveFilterPauseMs);
    QCOMPARE(filters, 3);
    fixture.Ribbon().FilterModeBox()->setCurrentIndex(0);
    fixture.Ribbon().FilterCaseSensitiveBox()->setChecked(true);
    // Contains with case on for "apple " matches nothing: Apple pie has a capital A and no text
    // has apple followed by a space.
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{});

    fixture.Ribbon().RapidFilterBox()->setChecked(false);
    edit->clear();
    // With rapid filter off, clearing the text does not refilter, and the table stays empty.
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{});
}

void TestMainWindowEdit::clearFilterResetsOnlyTheMode()
{
    TWordsFixture fixture;
    // Ends with, case-sensitive "apple" shows apple and cherry apple, so 2 records.
    fixture.SetSearch(QStringLiteral("apple"), 2, true);
    fixture.Ribbon().RapidFilterBox()->setChecked(true);
    QCOMPARE(fixture.Table().RecordCount(), 2);
    // Clearing shows all 4 records and sets the mode back to index 0, while the text, the case box
    // and the rapid box keep their values.
    fixture.Run(TActionId::actClearFilter);
    QCOMPARE(fixture.Table().RecordCount(), 4);
    QCOMPARE(fixture.Ribbon().FilterModeBox()->currentIndex(), 0);
    QCOMPARE(fixture.Ribbon().FilterEdit()->text(), QStringLiteral("apple"));
    QVERIFY(fixture.Ribbon().FilterCaseSensitiveBox()->isChecked());
    QVERIFY(fixture.Ribbon().RapidFilterBox()->isChecked());
}

void TestMainWindowEdit::findCommands_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("found");
    // from is the focused row and found is the row expected afterwards. Case-insensitive "apple"
    // matches rows 0, 2 and 3, so next from 0 skips banana and lands on 2, and prior from 3 lands
    // on 2.
    QTest::newRow("first") << int(TActionId::actFindFirst) << 3 << 0;
    QTest::newRow("last") << int(TActionId::actFindLast) << 0 << 3;
    QTest::newRow("next") << int(TActionId::actFindNext) << 0 << 2;
    QTest::newRow("prior") << int(TActionId::actFindPrior) << 3 << 2;
}

void TestMainWindowEdit::findCommands()
{
    QFETCH(int, action);
    QFETCH(int, from);
    QFETCH(int, found);
    TWordsFixture fixture;
    fixture.SetSearch(QStringLiteral("apple"));
    fixture.Focus(from);
    // Row 1 is added to the selection beforehand. Expecting only the found row selected shows that
    // a successful find replaces the selection.
    fixture.Grid().selectionModel()->select(fixture.Grid().model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fixture.Run(TActionId(action));
    QCOMPARE(fixture.Grid().FocusedRow(), found);
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{found});
    // A successful find shows no box.
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
}

void TestMainWindowEdit::nothingFoundLeavesTheFocus()
{
    TWordsFixture fixture;
    fixture.SetSearch(QStringLiteral("apple"), 0, true);
    fixture.Focus(3);
    // Case-sensitive, only rows 2 and 3 match and none follows row 3. Find next warns and leaves
    // the focus on row 3 instead of going back to row 2.
    fixture.Run(TActionId::actFindNext);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Warning);
    QCOMPARE(fixture.Dialogs->Boxes[0].Caption, QStringLiteral("查找"));
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, QStringLiteral("找不到匹配项。"));
    QCOMPARE(fixture.Grid().FocusedRow(), 3);
}

void TestMainWindowEdit::replaceCurrentAndAll()
{
    TWordsFixture fixture;
    fixture.SetSearch(QStringLiteral("apple"));
    fixture.Ribbon().ReplaceEdit()->setText(QStringLiteral("pear"));
    fixture.Focus(2);
    fixture.Run(TActionId::actReplaceCurrent);
    // Row 2's text, apple, is replaced whole by pear as one ReplaceCurrent step.
    QCOMPARE(SrtTexts(fixture.Table()).value(2), QStringLiteral("pear"));
    QCOMPARE(fixture.Steps().last(), HistoryStep::ReplaceCurrent);

    fixture.Run(TActionId::actReplaceAll);
    // Replace all is case-insensitive here: Apple pie becomes pear pie, and cherry apple becomes
    // cherry pear.
    QCOMPARE(SrtTexts(fixture.Table()),
             (QStringList{QStringLiteral("pear pie"), QStringLiteral("banana"), QStringLiteral("pear"),
                          QStringLiteral("cherry pear")}));
    QCOMPARE(fixture.Steps().last(), HistoryStep::ReplaceAll);

    fixture.Run(TActionId::actReplaceAll);
    // With no apple left, replace all shows only the not-found text and adds no step: open,
    // current, all = 3.
    QCOMPARE(fixture.Dialogs->Texts(), QStringList{QStringLiteral("找不到匹配项。")});
    QCOMPARE(fixture.Steps().size(), 3);
}

CUEMILL_TEST_MAIN(TestMainWindowEdit)
#include "tst_mainwindow_edit.moc"
