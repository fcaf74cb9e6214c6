/*
 * Tests the keyboard through the main window. TKeysFixture opens four records and a fake video
 * whose player stands at 10 s with 40 ms frames, and focuses the second record. The fake player
 * logs each call as a string in Calls, which the tests compare exactly. Data-driven rows cross
 * every player key with three fields: the grid, the start time and the memo. Each key must reach
 * the player without typing into the memo or adding a history step. Further tests check the focus
 * and find keys from the time field and the memo, the Tab order, tooltips and the shortcut list.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/dialogs/ShortcutListDialog.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/widgets/TimeEdit.h"

#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

using A = TActionId;

// Records i = 0..3 run from i+1 s to i+1.5 s.
const QStringList KeyRecords{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")};

// The three places a key is sent from; Field maps each one to its widget.
enum class TKeyField { Grid, TimeFrom, Memo };

// A shown, active window on four subtitles with a video open in the fake player, standing at
// 10 s on frames of 40 ms, on the second record.
struct TKeysFixture : TWindowFixture {
    TKeysFixture()
    {
        Show({WriteSrt(QStringLiteral("film.srt"), KeyRecords)});
        QApplication::setActiveWindow(Window.get());
        QVERIFY(QTest::qWaitForWindowActive(Window.get()));
        // A frame of 0.04 s makes StepFrames ±1 a 40 ms step. The 10 s position is the base for
        // every expected Seek.
        Player->FrameSeconds = 0.04;
        // Queuing the path makes the open-video dialog return this file instead of being
        // cancelled.
        Dialogs->Files << Path(QStringLiteral("film.mkv"));
        Run(A::actOpenVideoFile);
        Player->SetCurrentPosition(10);
        // Cleared so that each test compares only the calls its own keys cause, not what opening
        // and positioning left.
        Player->Calls.clear();
        // Row 1 is "two", running from 2 s to 2.5 s. The F10 to F12 play ranges and Ctrl+Right's
        // seek are all derived from it.
        Window->SubTitleGrid()->FocusRow(1);
        Window->SelectFocusedRowOnly();
    }
    QWidget *Field(TKeyField field) const
    {
        switch (field) {
        case TKeyField::Grid:
            return Window->SubTitleGrid();
        case TKeyField::TimeFrom:
            return Window->EditPanel()->TimeFromEdit();
        case TKeyField::Memo:
            return Window->EditPanel()->ContentMemo();
        }
        // Reached only for a value outside the three enumerators.
        return nullptr;
    }
    QWidget *Focus(TKeyField field) const
    {
        QWidget *widget = Field(field);
        widget->setFocus();
        // Lets the focus change be delivered before a key is sent to the widget.
        QCoreApplication::processEvents();
        return widget;
    }
    QPlainTextEdit *Memo() const { return Window->EditPanel()->ContentMemo(); }
};

} // namespace

// Lets TKeyField serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TKeyField)

// The keyboard through the window: the player's keys from every field, the Parts' own keys
// from the edit panel's fields, Tab round grid and edit panel, the keys shown to the user.
class TestMainWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void playerKeysWorkFromEveryField_data();
    void playerKeysWorkFromEveryField();
    void spaceInTheGridPlaysWithoutEditing();
    void actionKeysReachTheWindowFromTimeFields_data();
    void actionKeysReachTheWindowFromTimeFields();
    void memoKeepsItsLineKeysButTheFocusKeys();
    void tabGoesRoundGridAndEditPanel();
    void keysAreShownInToolTipsAndTheList();
};

void TestMainWindowKeys::playerKeysWorkFromEveryField_data()
{
    QTest::addColumn<TKeyField>("field");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("call");

    // From 10 s, Alt+Shift+arrows seek ±0.1 s (10.100 and 9.900), Alt+PageUp/PageDown ±1 s, and
    // Alt+Shift+PageUp/PageDown ±5 s. F10 plays the focused record "two" from 2.000 to 2.500. F11
    // plays the half second before its start (1.500 to 2.000) and F12 the half second after its
    // end (2.500 to 3.000).
    const std::pair<QKeyCombination, QString> keys[] = {
        {Qt::CTRL | Qt::Key_Space, QStringLiteral("Play")},
        {Qt::ALT | Qt::Key_Right, QStringLiteral("StepFrames 1")},
        {Qt::ALT | Qt::Key_Left, QStringLiteral("StepFrames -1")},
        {Qt::ALT | Qt::SHIFT | Qt::Key_Right, QStringLiteral("Seek 10.100")},
        {Qt::ALT | Qt::SHIFT | Qt::Key_Left, QStringLiteral("Seek 9.900")},
        {Qt::ALT | Qt::Key_PageDown, QStringLiteral("Seek 11.000")},
        {Qt::ALT | Qt::Key_PageUp, QStringLiteral("Seek 9.000")},
        {Qt::ALT | Qt::SHIFT | Qt::Key_PageDown, QStringLiteral("Seek 15.000")},
        {Qt::ALT | Qt::SHIFT | Qt::Key_PageUp, QStringLiteral("Seek 5.000")},
        {QKeyCombination(Qt::Key_F10), QStringLiteral("PlayRange 2.000 2.500")},
        {QKeyCombination(Qt::Key_F11), QStringLiteral("PlayRange 1.500 2.000")},
        {QKeyCombination(Qt::Key_F12), QStringLiteral("PlayRange 2.500 3.000")},
    };
    const std::pair<TKeyField, const char *> fields[] = {
        {TKeyField::Grid, "grid"}, {TKeyField::TimeFrom, "start time"}, {TKeyField::Memo, "text"}};
    // 3 fields × 12 keys give 36 rows, each named by its field and the key's text.
    for (const auto &[field, fieldName] : fields)
        for (const auto &[key, call] : keys)
            QTest::addRow("%s, %s", fieldName, qPrintable(QKeySequence(key).toString())) << field << key << call;
}

void TestMainWindowKeys::playerKeysWorkFromEveryField()
{
    QFETCH(TKeyField, field);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, call);
    TKeysFixture fixture;
    QWidget *widget = fixture.Focus(field);
    // The memo text is captured before the key, so any character the key typed would show up as a
    // difference.
    const QString text = fixture.Memo()->toPlainText();

    QTest::keyClick(widget, key.key(), key.keyboardModifiers());

    // Exactly one call per key. The history holds only the open step, so no key edited the record.
    QCOMPARE(fixture.Player->Calls, QStringList{call});
    QCOMPARE(fixture.Memo()->toPlainText(), text);
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")});
}

void TestMainWindowKeys::spaceInTheGridPlaysWithoutEditing()
{
    TKeysFixture fixture;
    QWidget *grid = fixture.Focus(TKeyField::Grid);
    // In the grid, Space toggles Play and then Pause instead of starting an edit of the cell.
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(fixture.Player->Playing);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(fixture.Player->Calls, (QStringList{QStringLiteral("Play"), QStringLiteral("Pause")}));
    QVERIFY(!fixture.Window->SubTitleGrid()->IsEditing());
    // Posting any pending edit leaves record 2 as "two", so the spaces typed nothing.
    fixture.Run(A::actUpdateRec);
    QCOMPARE(fixture.Table().ValueAt(2, SrtTable::FieldContent).Text(), QStringLiteral("two"));
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")});
}

void TestMainWindowKeys::actionKeysReachTheWindowFromTimeFields_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("calls");
    // The player stands at 4.2 s inside "four" (4 s to 4.5 s), and the find text "our" matches
    // only "four". Starting from "two": Ctrl+Down gives "three" and Ctrl+Up gives "one".
    // Ctrl+Right seeks to the start of "two", 2.000 s. Ctrl+Left focuses the record under the
    // player, "four". Shift+Down finds the next match, "four".
    QTest::newRow("Ctrl+Down, focus down") << (Qt::CTRL | Qt::Key_Down) << QStringLiteral("three") << QStringList();
    QTest::newRow("Ctrl+Up, focus up") << (Qt::CTRL | Qt::Key_Up) << QStringLiteral("one") << QStringList();
    QTest::newRow("Ctrl+Right, subtitle to video") << (Qt::CTRL | Qt::Key_Right) << QStringLiteral("two")
                                                   << QStringList{QStringLiteral("Seek 2.000")};
    QTest::newRow("Ctrl+Left, video to subtitle") << (Qt::CTRL | Qt::Key_Left) << QStringLiteral("four")
                                                  << QStringList();
    QTest::newRow("Shift+Down, find next") << (Qt::SHIFT | Qt::Key_Down) << QStringLiteral("four") << QStringList();
}

void TestMainWindowKeys::actionKeysReachTheWindowFromTimeFields()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, current);
    QFETCH(QStringList, calls);
    TKeysFixture fixture;
    fixture.Player->SetCurrentPosition(4.2);   // inside "four"
    fixture.Player->Calls.clear();
    // Typed into the filter box, this text is what Shift+Down searches for.
    TypeInto(fixture.Window->findChild<QLineEdit *>(QStringLiteral("edtFilter")), QStringLiteral("our"));
    QWidget *field = fixture.Focus(TKeyField::TimeFrom);

    QTest::keyClick(field, key.key(), key.keyboardModifiers());

    // CurrentContent shows which record the key made current.
    QCOMPARE(fixture.Table().CurrentContent(), current);
    QCOMPARE(fixture.Player->Calls, calls);
}

// The memo keeps Shift+↑/↓ for selecting lines while it has lines to go to; at its first or
// last line they find, and Ctrl+↑/↓ move the focus from anywhere in it.
void TestMainWindowKeys::memoKeepsItsLineKeysButTheFocusKeys()
{
    TKeysFixture fixture;
    TypeInto(fixture.Window->findChild<QLineEdit *>(QStringLiteral("edtFilter")), QStringLiteral("our"));
    QPlainTextEdit *memo = fixture.Memo();
    fixture.Focus(TKeyField::Memo);
    memo->setPlainText(QStringLiteral("two\nlines"));
    // Two lines with the cursor at the start, so the first Shift+Down has a line to move to.
    memo->moveCursor(QTextCursor::Start);

    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    // Four characters: "two" plus the paragraph separator that QTextCursor returns for the line
    // break.
    QCOMPARE(memo->textCursor().selectedText().size(), 4);   // "two" and the line break
    QVERIFY(memo->hasFocus());

    // The cursor is now on the last line, so Shift+Down searches for "our" from "two" and finds
    // "four".
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);   // on the last line: find
    QCOMPARE(fixture.Table().CurrentContent(), QStringLiteral("four"));

    // With the focus back in the memo, Ctrl+Up moves the current record from "four" to "three".
    fixture.Focus(TKeyField::Memo);
    QTest::keyClick(memo, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(fixture.Table().CurrentContent(), QStringLiteral("three"));
}

void TestMainWindowKeys::tabGoesRoundGridAndEditPanel()
{
    TKeysFixture fixture;
    TSubTitleGrid *grid = fixture.Window->SubTitleGrid();
    // The cursor is set on the content column, from which Tab is expected to leave the grid for
    // the edit panel.
    grid->setCurrentIndex(grid->model()->index(1, TSubTitleTableModel::colContent));
    fixture.Focus(TKeyField::Grid);
    // The expected order is start time, end time, memo, and back to the grid.
    const QList<QWidget *> path{fixture.Field(TKeyField::TimeFrom), fixture.Window->EditPanel()->TimeToEdit(),
                                fixture.Field(TKeyField::Memo), grid};
    for (QWidget *next : path) {
        // Each Tab is sent to whichever widget holds the focus at that moment, following the path.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Inside the grid Tab still goes from cell to cell.
    grid->setCurrentIndex(grid->model()->index(1, TSubTitleTableModel::colTimeFrom));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    // From the start-time cell, Tab moves to the end-time cell and keeps the focus in the grid.
    QCOMPARE(grid->currentIndex().column(), int(TSubTitleTableModel::colTimeTo));
}

void TestMainWindowKeys::keysAreShownInToolTipsAndTheList()
{
    TKeysFixture fixture;
    // A tooltip appends the action's keys in parentheses, separated by a full-width comma, with
    // arrow keys shown as arrow symbols.
    QCOMPARE(fixture.Action(A::actPlayerPlayPause)->toolTip(), QStringLiteral("播放或暂停视频(Ctrl+Space，Ctrl+P)"));
    QCOMPARE(fixture.Action(A::actSyncVideoToSubNow)->toolTip(), QStringLiteral("立即同步字幕←视频(Ctrl+←，Ctrl+[)"));
    QCOMPARE(fixture.Action(A::actMoveTime)->toolTip(), QStringLiteral("平移时间(Ctrl+E)"));
    QCOMPARE(fixture.Action(A::actFindNext)->toolTip(), QStringLiteral("向后查找(Shift+↓)"));
    QCOMPARE(fixture.Action(A::actShowWaveform)->toolTip(), QStringLiteral("显示或隐藏视频声音的波形(Ctrl+Shift+W)"));

    // Every key of the window is in one place, and no two commands share one.
    TShortcutListDialog list(fixture.Window->Actions());
    QStringList listed;
    for (int row = 0; row < list.Table()->rowCount(); ++row)
        listed << list.Table()->item(row, 2)->text();
    QSet<QKeySequence> seen;
    for (QAction *action : fixture.Window->Actions().Actions())
        for (const QKeySequence &key : action->shortcuts()) {
            // A key already in the set means two commands share it, and the failure message names
            // the key.
            QVERIFY2(!seen.contains(key), qPrintable(key.toString()));
            seen << key;
            // Joining with the full-width comma lets a row that lists several keys still match
            // each key's text.
            QVERIFY2(listed.join(u'，').contains(KeyText(key)), qPrintable(KeyText(key)));
        }
    // The action opens the list modally through the fake dialogs. The fake records the dialog's
    // object name and, having no answer queued, rejects it.
    fixture.Run(A::actShortcutList);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{QStringLiteral("frmShortcutList")});
}

CUEMILL_TEST_MAIN(TestMainWindowKeys)
#include "tst_mainwindow_keys.moc"
