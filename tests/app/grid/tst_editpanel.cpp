/*
 * Exercises the edit panel and its time editors by sending the key, input-method and focus events
 * a user would produce. The first tests drive a lone TTimeEdit with the edtTimeKeyPress handler to
 * check overtyping of the time pattern. Adding edtTimePropertiesValidate, they also check how
 * partial times are completed or rejected when the editor is left or Enter is pressed. The rest
 * bind a TEditPanel to a table through TSubTitleTableModel. They check that the editors follow the
 * current record, that typing and the nudge buttons leave the record in edit state without
 * posting, that Commit posts, and that Cancel restores the stored values.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/widgets/TimeEdit.h"

#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

using TModel = TSubTitleTableModel;

// Types each character as a key press with that text, non-ASCII ones included.
void Type(QWidget *widget, const QString &keys)
{
    for (QChar c : keys) {
        // Non-ASCII characters get no key code here, so they are sent as Qt::Key_unknown carrying
        // the character as text. ASCII ones get the key that QKeySequence parses from the
        // character.
        const int key = c.unicode() < 0x80 ? QKeySequence(QString(c))[0].key() : Qt::Key_unknown;
        // Press and release go straight to the widget through sendEvent, so the widget need not
        // hold focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Empties a time editor as the user would, then types the keys.
void RetypeTime(TTimeEdit *editor, const QString &keys)
{
    // Selecting all and pressing Delete clears the text through the editor's own key handling
    // before the new keys arrive.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    Type(editor, keys);
}

void Leave(QWidget *widget)
{
    // Sends a focus-out event directly, so the editor's leave handling runs without another widget
    // taking focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

// A panel bound to the table through a model, shown offscreen, counting posts.
struct TPanelFixture {
    explicit TPanelFixture(TSrtSubTitleDataTable &table) : Model(table)
    {
        // Posts counts every post the table makes while the fixture lives, which lets tests tell a
        // pending edit from a posted one.
        table.SetAfterPost([this](TDataTable &) { ++Posts; });
        Panel.resize(855, 150);
        Panel.SetSubTitleModel(&Model);
        Panel.show();
    }
    // Declared before Panel, so the model is built first and destroyed after the panel that was
    // given a pointer to it.
    TModel Model;
    TEditPanel Panel;
    int Posts = 0;
};

void FillTwo(TSrtSubTitleDataTable &table)
{
    // Two records; the first holds two lines joined by CR LF, which the memo shows with LF.
    FillSrt(table, {{1, "00:00:01,000", "00:00:01,800", "第一行\r\n第二行"}, {2, "00:00:02,000", "00:00:03,000", "二"}});
}

} // namespace

class TestEditPanel : public QObject {
    Q_OBJECT

private slots:
    void keyPressTypesOverThePattern_data();
    void keyPressTypesOverThePattern();
    void enteredByTabTypingStartsAtTheFirstDigit();
    void entryValidation_data();
    void entryValidation();
    void showsTheCurrentRecord();
    void typingEditsTheCurrentRecord();
    void typingIntoAnEmptyTableStartsARecord();
    void nudgeButtons_data();
    void nudgeButtons();
    void nudgeOnAnEmptyEditorDoesNothing();
    void commitRejectsAnIncompleteTime();
    void cancelDropsTheEdit();
};

// Rows give the starting text, the caret, how many characters are selected from it, the keys typed
// and the text expected. Keys the handler refuses leave the text as it was.
void TestEditPanel::keyPressTypesOverThePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    const QString zero = "00:00:00,000";
    QTest::newRow("digits replace digits") << zero << 0 << 0 << "12" << "12:00:00,000";
    // Position 2 is a colon, so the first digit lands at 3 and the next at 4, making the minutes
    // 34.
    QTest::newRow("caret on a colon skips it") << zero << 2 << 0 << "34" << "00:34:00,000";
    // A colon typed over the colon only steps past it, so the following 1 lands in the minutes'
    // first digit.
    QTest::newRow("a colon typed over a colon") << zero << 2 << 0 << ":1" << "00:10:00,000";
    QTest::newRow("milliseconds after the comma") << zero << 8 << 0 << "5" << "00:00:00,500";
    // With four characters selected from position 3, the digit replaces position 3 only; the rest
    // of the selection is not cleared.
    QTest::newRow("selection: only its first character") << zero << 3 << 4 << "4" << "00:40:00,000";
    // A 7 in the tens of minutes would give 70 minutes or more, so it is refused.
    QTest::newRow("minutes cannot reach 60") << zero << 3 << 0 << "7" << zero;
    // Position 12 lies past the last character of the twelve-character pattern.
    QTest::newRow("nothing past the end") << zero << 12 << 0 << "1" << zero;
    QTest::newRow("letters are refused") << zero << 0 << 0 << "a" << zero;
    // The full-width digit is not ASCII and is refused like a letter.
    QTest::newRow("full-width digits are refused") << zero << 0 << 0 << "１" << zero;
    // With no text there is no pattern to overtype, so the keys build the start of a time, colon
    // included.
    QTest::newRow("an empty editor takes a beginning") << QString() << 0 << 0 << "01:2" << "01:2";
}

void TestEditPanel::keyPressTypesOverThePattern()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, keys);
    QFETCH(QString, expected);

    TTimeEdit editor;
    editor.SetOnKeyPress(edtTimeKeyPress);
    editor.Load(text);
    editor.setSelection(caret, selected);
    // For a zero-length row, the caret is placed explicitly so that typing starts at that
    // position.
    if (selected == 0)
        editor.setCursorPosition(caret);
    Type(&editor, keys);
    QCOMPARE(editor.text(), expected);
}

// Tabbing into a time editor must leave no selection and put the caret at 0, so typed digits
// overwrite the hours.
void TestEditPanel::enteredByTabTypingStartsAtTheFirstDigit()
{
    QWidget form;
    auto *before = new QLineEdit(&form);
    auto *editor = new TTimeEdit(&form);
    QWidget::setTabOrder(before, editor);
    editor->SetOnKeyPress(edtTimeKeyPress);
    editor->Load("00:00:05,000");
    form.show();
    // The form must be the active window before the Tab key can move focus between its children.
    QApplication::setActiveWindow(&form);
    before->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(editor->hasFocus());
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 0);
    Type(editor, "12");
    QCOMPARE(editor->text(), QStringLiteral("12:00:05,000"));
}

// Each row says whether the completing handler is installed, what is typed into the emptied editor
// and whether editing ends by focus-out or by Return. It also gives the text expected afterwards
// and whether the entry is rejected.
void TestEditPanel::entryValidation_data()
{
    QTest::addColumn<bool>("completing");   // with the window's validation handler, as in dialogs
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byLeaving");    // otherwise by Enter
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("rejected");

    // The partial time is completed with the pattern's characters from its own length onward:
    // "01:2" plus "0:00,000" gives "01:20:00,000".
    QTest::newRow("hours and a minute digit, left") << true << "01:2" << true << "01:20:00,000" << false;
    QTest::newRow("hours and a minute digit, Enter") << true << "01:2" << false << "01:20:00,000" << false;
    QTest::newRow("one millisecond digit") << true << "12:34:56,7" << true << "12:34:56,700" << false;
    // "1" plus the pattern from position 1, "0:00:00,000", gives "10:00:00,000".
    QTest::newRow("one digit takes the pattern's tail") << true << "1" << true << "10:00:00,000" << false;
    // An emptied editor takes the whole zero pattern.
    QTest::newRow("emptied") << true << "" << true << "00:00:00,000" << false;
    QTest::newRow("complete time unchanged") << true << "01:02:03,004" << true << "01:02:03,004" << false;
    // Without the handler nothing completes the text, so the partial time stays, editingFinished
    // is not emitted and EntryRejected is.
    QTest::newRow("without the handler a partial time stays") << false << "01:2" << true << "01:2" << true;
    QTest::newRow("without the handler, Enter") << false << "01:2" << false << "01:2" << true;
}

void TestEditPanel::entryValidation()
{
    QFETCH(bool, completing);
    QFETCH(QString, typed);
    QFETCH(bool, byLeaving);
    QFETCH(QString, expected);
    QFETCH(bool, rejected);

    TTimeEdit editor;
    editor.SetOnKeyPress(edtTimeKeyPress);
    if (completing)
        editor.SetOnValidate(edtTimePropertiesValidate);
    editor.Load("00:00:00,000");
    // For each ending exactly one of the two spies fires, according to rejected.
    QSignalSpy finished(&editor, &QLineEdit::editingFinished);
    QSignalSpy rejections(&editor, &TTimeEdit::EntryRejected);
    RetypeTime(&editor, typed);
    if (byLeaving)
        Leave(&editor);
    else
        QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.text(), expected);
    QCOMPARE(finished.count(), rejected ? 0 : 1);
    QCOMPARE(rejections.count(), rejected ? 1 : 0);
    // The error quotes the text that was typed.
    if (rejected)
        QVERIFY(editor.ErrorText().contains("“01:2”不是完整的时间"));
}

// The editors follow the table's cursor: Next shows the second record, and Clear empties the time
// and content editors.
void TestEditPanel::showsTheCurrentRecord()
{
    TSrtSubTitleDataTable table;
    FillTwo(table);
    TPanelFixture fixture(table);
    TEditPanel &panel = fixture.Panel;
    QCOMPARE(panel.TimeFromEdit()->text(), QString("00:00:01,000"));
    QCOMPARE(panel.TimeToEdit()->text(), QString("00:00:01,800"));
    QCOMPARE(panel.ContentMemo()->toPlainText(), QString("第一行\n第二行"));

    table.Next();
    QCOMPARE(panel.TimeFromEdit()->text(), QString("00:00:02,000"));
    QCOMPARE(panel.ContentMemo()->toPlainText(), QString("二"));

    table.Clear();
    QCOMPARE(panel.TimeFromEdit()->text(), QString());
    QCOMPARE(panel.ContentMemo()->toPlainText(), QString());
}

void TestEditPanel::typingEditsTheCurrentRecord()
{
    TSrtSubTitleDataTable table;
    FillTwo(table);
    // The table is on the second record before the fixture binds, so the panel starts on it, and
    // the model row checked below is 1.
    table.Next();
    TPanelFixture fixture(table);
    TEditPanel &panel = fixture.Panel;

    panel.TimeFromEdit()->setCursorPosition(0);
    // Overtyping "0005" from position 0 writes hours 00 and minutes 05 and keeps the seconds and
    // milliseconds of 00:00:02,000.
    Type(panel.TimeFromEdit(), "0005");
    // A complete time is written to the record as it is typed, which opens edit state; the model
    // row shows the pending value.
    QCOMPARE(table.State(), TDataSetState::dsEdit);
    QCOMPARE(table.CurrentTimeFrom(), QString("00:05:02,000"));
    QCOMPARE(fixture.Model.index(1, TModel::colTimeFrom).data().toString(), QString("00:05:02,000"));

    QPlainTextEdit *memo = panel.ContentMemo();
    // A Return followed by an input-method commit checks that the memo writes both kinds of input,
    // with its LF stored as CR LF.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QInputMethodEvent chinese;
    chinese.setCommitString("你好");
    QCoreApplication::sendEvent(memo, &chinese);
    QCOMPARE(table.CurrentContent(), QString("二\r\n你好"));
    QCOMPARE(panel.TimeFromEdit()->text(), QString("00:05:02,000"));
    // Typing only leaves the record pending; nothing is posted before Commit.
    QCOMPARE(fixture.Posts, 0);

    panel.Commit();
    QCOMPARE(fixture.Posts, 1);
    // SrtRecords writes line breaks as backslash sequences, so the stored CR LF appears escaped.
    QCOMPARE(SrtRecords(table).at(1), QString("2|00:05:02,000|00:00:03,000|二\\r\\n你好"));
}

// Typing into the memo with no record inserts one in insert state with a zero time shown, and
// Commit posts it as record 1.
void TestEditPanel::typingIntoAnEmptyTableStartsARecord()
{
    TSrtSubTitleDataTable table;
    TPanelFixture fixture(table);
    TEditPanel &panel = fixture.Panel;
    Type(panel.ContentMemo(), "x");
    QCOMPARE(table.State(), TDataSetState::dsInsert);
    QCOMPARE(fixture.Model.rowCount(), 1);
    QCOMPARE(panel.TimeFromEdit()->text(), QString("00:00:00,000"));
    panel.Commit();
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:00,000|00:00:00,000|x"}));
}

// Rows name the nudge button, its expected tooltip, the starting times and the times expected
// after one click.
void TestEditPanel::nudgeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expectedFrom");
    QTest::addColumn<QString>("expectedTo");

    const QString to = "00:00:05,000";
    // Decrements stop at zero instead of going negative: 500 ms minus 1000 ms gives 0.
    QTest::newRow("start -1 s stops at zero") << "btnTimeFromDec1000" << "起始时间-1秒" << "00:00:00,500" << to << "00:00:00,000" << to;
    // Adding 1000 ms to 00:59,500 carries into minutes and gives 01:00,500.
    QTest::newRow("start +1 s carries") << "btnTimeFromInc1000" << "起始时间+1秒" << "00:00:59,500" << to << "00:01:00,500" << to;
    // Subtracting 100 ms from 01:00,050 borrows from the minutes and gives 00:59,950.
    QTest::newRow("start -0.1 s borrows") << "btnTimeFromDec100" << "起始时间-0.1秒" << "00:01:00,050" << to << "00:00:59,950" << to;
    QTest::newRow("start +0.1 s carries") << "btnTimeFromInc100" << "起始时间+0.1秒" << "00:00:59,950" << to << "00:01:00,050" << to;
    // This button's expected tooltip is empty.
    QTest::newRow("end -1 s") << "btnTimeToDec1000" << "" << "00:00:01,000" << to << "00:00:01,000" << "00:00:04,000";
    // 59:59,000 plus one second carries through seconds and minutes into the hours.
    QTest::newRow("end +1 s carries into hours") << "btnTimeToInc1000" << "终止时间+1秒" << "00:00:01,000" << "00:59:59,000" << "00:00:01,000" << "01:00:00,000";
    // 50 ms minus 100 ms stops at zero.
    QTest::newRow("end -0.1 s stops at zero") << "btnTimeToDec100" << "终止时间-0.1秒" << "00:00:00,000" << "00:00:00,050" << "00:00:00,000" << "00:00:00,000";
    QTest::newRow("end +0.1 s") << "btnTimeToInc100" << "终止时间+0.1秒" << "00:00:01,000" << to << "00:00:01,000" << "00:00:05,100";
}

void TestEditPanel::nudgeButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, hint);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expectedFrom);
    QFETCH(QString, expectedTo);

    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, from, to, "a"}});
    TPanelFixture fixture(table);
    auto *nudge = fixture.Panel.findChild<QPushButton *>(button);
    QVERIFY(nudge);
    QCOMPARE(nudge->toolTip(), hint);
    QTest::mouseClick(nudge, Qt::LeftButton);

    // Both times are checked, so a nudge meant for one field must leave the other unchanged.
    QCOMPARE(fixture.Panel.TimeFromEdit()->text(), expectedFrom);
    QCOMPARE(fixture.Panel.TimeToEdit()->text(), expectedTo);
    // Pending, not posted: the grid shows it, the next commit records it.
    QCOMPARE(table.State(), TDataSetState::dsEdit);
    QCOMPARE(fixture.Posts, 0);
    QCOMPARE(fixture.Model.index(0, TModel::colTimeFrom).data().toString(), expectedFrom);
    QCOMPARE(fixture.Model.index(0, TModel::colTimeTo).data().toString(), expectedTo);
}

void TestEditPanel::nudgeOnAnEmptyEditorDoesNothing()
{
    TSrtSubTitleDataTable table;
    TPanelFixture fixture(table);
    // Calling the click handlers on an empty table must not insert a record, leave browse state or
    // fill the editors.
    fixture.Panel.btnTimeFromInc1000Click();
    fixture.Panel.btnTimeToDec100Click();
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QCOMPARE(table.RecordCount(), 0);
    QCOMPARE(fixture.Panel.TimeFromEdit()->text(), QString());
}

// An incomplete time stays in its editor but is not written. Leaving the editor reports it, and
// Commit throws without posting until Escape brings back the stored time.
void TestEditPanel::commitRejectsAnIncompleteTime()
{
    TSrtSubTitleDataTable table;
    FillTwo(table);
    TPanelFixture fixture(table);
    TEditPanel &panel = fixture.Panel;
    TTimeEdit *from = panel.TimeFromEdit();

    // "01:2" is not a full time, so the record keeps 00:00:01,000 even though edit state has
    // opened.
    RetypeTime(from, "01:2");
    QCOMPARE(table.State(), TDataSetState::dsEdit);
    QCOMPARE(table.CurrentTimeFrom(), QString("00:00:01,000"));   // not a time yet: not written
    Leave(from);
    QVERIFY(panel.ErrorText().startsWith("起始时间：“01:2”不是完整的时间"));
    // Typing in the memo stays on the same record, so the incomplete text in the time editor is
    // kept.
    Type(panel.ContentMemo(), "!");
    QCOMPARE(from->text(), QString("01:2"));   // kept while the record stays

    // Commit must throw EConvertError quoting the text; reaching QFAIL means the incomplete time
    // was accepted.
    try {
        panel.Commit();
        QFAIL("an incomplete time was committed");
    } catch (const EConvertError &error) {
        QVERIFY(error.Message().contains("“01:2”"));
    }
    QCOMPARE(fixture.Posts, 0);
    QCOMPARE(table.State(), TDataSetState::dsEdit);

    // Escape in the time editor restores the record's stored time and clears the error, after
    // which Commit posts the memo change alone.
    QTest::keyClick(from, Qt::Key_Escape);
    QCOMPARE(from->text(), QString("00:00:01,000"));
    QVERIFY(panel.ErrorText().isEmpty());
    panel.Commit();
    QCOMPARE(fixture.Posts, 1);
    // The memo's caret stood at the start of the content, so the typed character leads it.
    QCOMPARE(table.CurrentContent(), QString("!第一行\r\n第二行"));
}

// Cancel after typing, a nudge and a retyped time drops all three. The record stays as filled, the
// editors show its values again and nothing is posted.
void TestEditPanel::cancelDropsTheEdit()
{
    TSrtSubTitleDataTable table;
    FillTwo(table);
    TPanelFixture fixture(table);
    TEditPanel &panel = fixture.Panel;
    Type(panel.ContentMemo(), "x");
    panel.btnTimeToInc1000Click();
    RetypeTime(panel.TimeFromEdit(), "0");

    panel.Cancel();
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QCOMPARE(SrtRecords(table).at(0), QString("1|00:00:01,000|00:00:01,800|第一行\\r\\n第二行"));
    QCOMPARE(panel.TimeFromEdit()->text(), QString("00:00:01,000"));
    QCOMPARE(panel.TimeToEdit()->text(), QString("00:00:01,800"));
    QCOMPARE(panel.ContentMemo()->toPlainText(), QString("第一行\n第二行"));
    QCOMPARE(fixture.Posts, 0);
}

CUEMILL_TEST_MAIN(TestEditPanel)
#include "tst_editpanel.moc"
