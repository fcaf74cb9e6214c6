/*
 * Exercises a real main window whose dialogs and video player are fakes. Each test builds its own
 * fixture in a fresh temporary folder. Most tests use TThreeFixture, a shown and active window on
 * a file of three records. Actions are triggered through the window's action registry, or keys are
 * clicked into widgets. The tests then check the table, the grid's focus and selection, the
 * history steps, the widths of the layout and the status bar text.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// A shown, active window on a file of three subtitles.
struct TThreeFixture : TWindowFixture {
    TThreeFixture()
    {
        // The path follows the program name on the command line, so the window opens the file at
        // start. Its records run from 1 s to 1.5 s, 2 s to 2.5 s and 3 s to 3.5 s.
        Show({WriteSrt(QStringLiteral("three.srt"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")})});
        // Focus checks such as hasFocus and focusWidget hold only in an active window, so the
        // fixture waits for activation. A failed wait ends the test there.
        QApplication::setActiveWindow(Window.get());
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
    }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    QPlainTextEdit *Memo() const { return Window->EditPanel()->ContentMemo(); }
};

} // namespace

// What users of any editor expect of the window beyond the action table: where the focus goes
// after a command, which keys undo, where extra width goes.
class TestMainWindowHabits : public QObject {
    Q_OBJECT

private slots:
    void newRecordTakesTheKeyboardToItsText_data();
    void newRecordTakesTheKeyboardToItsText();
    void focusDownWithoutAFocusedRowGoesToTheFirst();
    void undoKeysStepTheHistoryOutsideTextFields();
    void extraWidthGoesToTheGrid();
    void fileDialogsStartInTheFilesFolder();
    void statusBarShowsAnActiveFilter();
};

void TestMainWindowHabits::newRecordTakesTheKeyboardToItsText_data()
{
    QTest::addColumn<TActionId>("command");
    QTest::newRow("新增记录") << TActionId::actNewRec;
    QTest::newRow("新增记录(前插)") << TActionId::actNewRecBefore;
}

void TestMainWindowHabits::newRecordTakesTheKeyboardToItsText()
{
    QFETCH(TActionId, command);
    TThreeFixture fixture;
    // The grid holds the focus beforehand, so the memo having it afterwards shows that the command
    // moved it.
    fixture.Grid().setFocus();
    fixture.Run(command);
    QCOMPARE(fixture.Table().RecordCount(), 4);
    QVERIFY(fixture.Memo()->hasFocus());
    // The text goes to whichever widget has the focus, so finding it in the table after posting
    // proves the keyboard really was in the memo.
    TypeInto(QApplication::focusWidget(), QStringLiteral("新的"));
    fixture.Run(TActionId::actUpdateRec);
    QVERIFY(SrtTexts(fixture.Table()).contains(QStringLiteral("新的")));
}

void TestMainWindowHabits::focusDownWithoutAFocusedRowGoesToTheFirst()
{
    TThreeFixture fixture;
    // Clearing the current index leaves no focused row (-1). Up keeps -1, while Down lands on row
    // 0 and selects it alone.
    fixture.Grid().setCurrentIndex(QModelIndex());
    QCOMPARE(fixture.Grid().FocusedRow(), -1);
    fixture.Run(TActionId::actFocusUp);
    QCOMPARE(fixture.Grid().FocusedRow(), -1);
    fixture.Run(TActionId::actFocusDown);
    QCOMPARE(fixture.Grid().FocusedRow(), 0);
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{0});
}

void TestMainWindowHabits::undoKeysStepTheHistoryOutsideTextFields()
{
    TThreeFixture fixture;
    fixture.Grid().FocusRow(0);
    // Combining record 1 with the one below turns three records into two and gives the history one
    // step to undo.
    fixture.Run(TActionId::actCombineMultiLineDown);
    QCOMPARE(fixture.Table().RecordCount(), 2);

    fixture.Grid().setFocus();
    QTest::keyClick(&fixture.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fixture.Table().RecordCount(), 3);
    // Ctrl+Y redoes the step. The undo and then Ctrl+Shift+Z that follow show that both redo keys
    // work.
    QTest::keyClick(&fixture.Grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(fixture.Table().RecordCount(), 2);
    QTest::keyClick(&fixture.Grid(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&fixture.Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fixture.Table().RecordCount(), 2);

    // In the text memo the keys undo the typing, not a step.
    QPlainTextEdit *memo = fixture.Memo();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("xy"));
    const QString typed = memo->toPlainText();
    // In the memo, Ctrl+Z changes the typed text, while the table keeps two records, so no history
    // step was undone.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(memo->toPlainText() != typed);
    QCOMPARE(fixture.Table().RecordCount(), 2);
}

void TestMainWindowHabits::extraWidthGoesToTheGrid()
{
    TThreeFixture fixture;
    TfrmMain &window = *fixture.Window;
    window.resize(860, 650);
    QCoreApplication::processEvents();
    const int grid = window.SubtitleGridWidth();
    const int pages = window.PreviewPane()->width();
    // The window grows from 860 to 1580 px, 720 px more. The preview pane keeps its width and the
    // grid takes all 720.
    window.resize(1580, 650);
    QCoreApplication::processEvents();
    QCOMPARE(window.PreviewPane()->width(), pages);
    QCOMPARE(window.SubtitleGridWidth(), grid + 720);
}

void TestMainWindowHabits::fileDialogsStartInTheFilesFolder()
{
    TWindowFixture fixture;
    TfrmMain &window = fixture.Show();
    // The Files queue is empty, so the dialog is cancelled. Its start folder was recorded as empty
    // because no file is open yet.
    fixture.Run(TActionId::actOpenFile);   // a new file: no folder of its own
    QCOMPARE(fixture.Dialogs->StartFolders.value(0), QString());

    QDir(fixture.Dir.path()).mkdir(QStringLiteral("sub"));
    const QString file = fixture.WriteSrt(QStringLiteral("sub/a.srt"), {QStringLiteral("一")});
    // The file is opened directly rather than through a dialog. Only the Save As and Import
    // dialogs follow, which is why mid(1) skips the first start folder.
    window.OpenSubtitleFile(file);
    fixture.Run(TActionId::actSaveFileAs);
    fixture.Run(TActionId::actImport);
    const QString folder = QFileInfo(file).absolutePath();
    QCOMPARE(fixture.Dialogs->StartFolders.mid(1), (QStringList{folder, folder}));
}

void TestMainWindowHabits::statusBarShowsAnActiveFilter()
{
    TThreeFixture fixture;
    TfrmMain &window = *fixture.Window;
    QCOMPARE(window.FilterStatusText(), QString());
    window.Ribbon()->FilterEdit()->setText(QStringLiteral("t"));
    // Filtering on "t" keeps "two" and "three" but not "one", giving 2 of 3.
    fixture.Run(TActionId::actFilter);
    QCOMPARE(window.FilterStatusText(), QStringLiteral("已筛选：显示 2 / 3 条"));

    // Replacing under the filter can leave it showing nothing: the status bar still counts.
    window.Ribbon()->ReplaceEdit()->setText(QStringLiteral("x"));
    // Replacing "t" with "x" makes "xwo" and "xhree", so neither still matches the filter. The
    // view shows 0 records while the total stays 3.
    fixture.Run(TActionId::actReplaceAll);
    QCOMPARE(fixture.Table().RecordCount(), 0);
    QCOMPARE(window.FilterStatusText(), QStringLiteral("已筛选：显示 0 / 3 条"));
    // The grid's empty note still mentions the 3 hidden records.
    QVERIFY(window.SubTitleGrid()->EmptyNote().contains(QStringLiteral("3")));

    // Clearing the filter empties the status text and brings back all three records.
    fixture.Run(TActionId::actClearFilter);
    QCOMPARE(window.FilterStatusText(), QString());
    QCOMPARE(fixture.Table().RecordCount(), 3);
}

CUEMILL_TEST_MAIN(TestMainWindowHabits)
#include "tst_mainwindow_habits.moc"
