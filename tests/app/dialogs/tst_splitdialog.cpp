/*
 * Drives the split dialog through its buttons and checks that every cut or undo keeps the joined
 * pieces, followed by the remaining source, equal to the text first given. RunStep turns a short
 * step string into a field edit and a button click, finding each control by object name.
 * cutsAndPutBacks replays a table of step lists and asserts that join after each step. It then
 * checks the final pieces, the source, the list rows, the count label and the list returned after
 * OK. The other two tests cover the state right after opening and show that SetText discards
 * earlier cuts.
 */
#include "TestMain.h"
#include "app/dialogs/tst_dialog_controls.h"

#include "app/dialogs/SplitOptions.h"

#include <QLabel>
#include <QTableWidget>
#include <QTextCursor>

namespace {

// Three lines joined by CR LF. The read-only field shows them with plain LF, so a caret position
// in the field falls behind the matching text position by one for each line break it has passed.
const QString Abc = QStringLiteral("A\r\nB\r\nC");

// Runs one step as the user does it: "line", "allLines", "once:<separator>", "all:<separator>",
// "caret:<position in the field>", "remove", "removeAll".
void RunStep(TfrmSplitOptions &dialog, const QString &step)
{
    // With the default end, section returns everything after the first colon, or nothing when
    // there is no colon. A separator may therefore contain colons, and "once:" gives an empty
    // separator.
    const QString argument = step.section(u':', 1);
    // Buttons are found by object name through Control, so renaming a button in the form breaks
    // the matching step.
    const auto click = [&](const char *name) { Control<QAbstractButton>(dialog, QString::fromLatin1(name))->click(); };
    if (step == QStringLiteral("line")) {
        click("btnSplitLine");
    } else if (step == QStringLiteral("allLines")) {
        click("btnSplitAllLines");
    } else if (step.startsWith(QStringLiteral("once:")) || step.startsWith(QStringLiteral("all:"))) {
        // The separator field is filled before the button is clicked, and the same step syntax
        // serves both the once and the all variants.
        SetControl(dialog, QStringLiteral("edtSeparator"), argument);
        click(step.startsWith(QStringLiteral("once:")) ? "btnSplitOnce" : "btnSplitAll");
    } else if (step.startsWith(QStringLiteral("caret:"))) {
        auto *field = Control<QPlainTextEdit>(dialog, QStringLiteral("edtSourceSub"));
        QTextCursor cursor = field->textCursor();
        // The position counts characters of the field's LF text, not of the CR LF source, so
        // "caret:2" on Abc stands after "A\n".
        cursor.setPosition(argument.toInt());
        field->setTextCursor(cursor);
        click("btnSplitAtCaret");
    } else if (step == QStringLiteral("remove")) {
        click("btnRemoveSplit");
    } else if (step == QStringLiteral("removeAll")) {
        click("btnRemoveAllSplits");
    } else {
        // A misspelt step aborts the whole run instead of being ignored and passing.
        qFatal("unknown step %s", qPrintable(step));
    }
}

} // namespace

// The split dialog: cuts and their undoing keep pieces plus source equal to the text given,
// the list and its footer follow, and OK hands back the pieces.
class TestSplitDialog : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheTextWithAnEmptyList();
    void cutsAndPutBacks_data();
    void cutsAndPutBacks();
    void setTextStartsAgain();
};

// Checks the state right after SetText. The field shows the text with CR LF turned into LF and
// cannot be typed into, and the list, its header and both labels hold their starting values.
void TestSplitDialog::opensOnTheTextWithAnEmptyList()
{
    TfrmSplitOptions dialog;
    dialog.SetText(Abc);
    QCOMPARE(dialog.Text(), Abc);
    QCOMPARE(Control<QPlainTextEdit>(dialog, QStringLiteral("edtSourceSub"))->toPlainText(), QStringLiteral("A\nB\nC"));
    QVERIFY(Control<QPlainTextEdit>(dialog, QStringLiteral("edtSourceSub"))->isReadOnly());
    QCOMPARE(Control<QTableWidget>(dialog, QStringLiteral("grdSplited"))->rowCount(), 0);
    QCOMPARE(Control<QTableWidget>(dialog, QStringLiteral("grdSplited"))->horizontalHeaderItem(0)->text(),
             QStringLiteral("拆分的字幕"));
    QCOMPARE(Control<QLabel>(dialog, QStringLiteral("lblSplitCount"))->text(), QStringLiteral("已拆分 0 段"));
    QCOMPARE(TfrmSplitOptions::EmptyText, QStringLiteral("(请添加拆分字幕)"));
    QCOMPARE(Control<QLabel>(dialog, QStringLiteral("lblStatus"))->text(),
             QStringLiteral("请逐一将光标移至要拆分的首段字幕末尾，然后单击“按光标拆分”。"));
}

// Each row gives the starting text, the steps in order, the pieces expected afterwards and the
// source left over. In every row, the pieces joined and followed by the source reproduce the text.
void TestSplitDialog::cutsAndPutBacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("source");
    QTest::newRow("all lines") << Abc << QStringList{"allLines"} << QStringList{"A\r\n", "B\r\n", "C"} << "";
    QTest::newRow("one line") << Abc << QStringList{"line"} << QStringList{"A\r\n"} << "B\r\nC";
    QTest::newRow("no cut") << Abc << QStringList{} << QStringList{} << Abc;
    // With an empty separator, "once" takes all that remains as one piece and leaves the source
    // empty.
    QTest::newRow("empty separator takes the rest") << Abc << QStringList{"line", "once:"}
                                                    << QStringList{"A\r\n", "B\r\nC"} << "";
    // The separator stays at the end of each piece, and a trailing separator leaves nothing behind
    // as source.
    QTest::newRow("separator at the end") << "甲；乙；" << QStringList{"all:；"} << QStringList{"甲；", "乙；"} << "";
    // When the separator never occurs, "once" still moves the whole remaining text into one piece.
    QTest::newRow("separator not found") << "abc" << QStringList{"once:#"} << QStringList{"abc"} << "";
    // A caret at 0 cuts nothing, so no empty piece is added.
    QTest::newRow("caret at the start") << Abc << QStringList{"caret:0"} << QStringList{} << Abc;
    // The field shows "A\nB\nC": position 2 stands after the first line break, which is two
    // characters of the text.
    QTest::newRow("caret after a line break") << Abc << QStringList{"caret:2"} << QStringList{"A\r\n"} << "B\r\nC";
    // Field position 3 is just after "B" and maps to four text characters, so the CR LF after B
    // stays with the source.
    QTest::newRow("caret inside the second line") << Abc << QStringList{"caret:3"} << QStringList{"A\r\nB"} << "\r\nC";
    // Field position 5 is the end of "A\nB\nC" and maps to all seven characters of Abc.
    QTest::newRow("caret at the end") << Abc << QStringList{"caret:5"} << QStringList{Abc} << "";
    // A lone LF counts as one character in both the field and the text; only CR LF pairs collapse.
    // Field position 4 follows the second break, which is text position 5, so the piece is
    // "x\ny\r\n".
    QTest::newRow("caret after a lone LF") << "x\ny\r\nz" << QStringList{"caret:4"} << QStringList{"x\ny\r\n"} << "z";
    // Remove returns only the most recent piece to the front of the source.
    QTest::newRow("remove puts the last piece back") << Abc << QStringList{"line", "line", "remove"}
                                                     << QStringList{"A\r\n"} << "B\r\nC";
    QTest::newRow("remove with no pieces") << Abc << QStringList{"remove"} << QStringList{} << Abc;
    // Cuts of three different kinds are all undone by the single removeAll.
    QTest::newRow("remove all restores the text") << Abc << QStringList{"caret:1", "all:\r", "once:x", "removeAll"}
                                                  << QStringList{} << Abc;
    // allLines gives three pieces and each remove puts one back, leaving "A\r\n" and the source
    // "B\r\nC". The field then shows "B\nC", and caret 1 cuts "B".
    QTest::newRow("cut again after removing") << Abc << QStringList{"allLines", "remove", "remove", "caret:1"}
                                              << QStringList{"A\r\n", "B"} << "\r\nC";
}

void TestSplitDialog::cutsAndPutBacks()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, pieces);
    QFETCH(QString, source);
    TfrmSplitOptions dialog;
    dialog.SetText(text);
    for (const QString &step : steps) {
        RunStep(dialog, step);
        // Checking after each step makes a step that loses or duplicates characters fail at that
        // step, not only at the end.
        QCOMPARE(dialog.Pieces().join(QString()) + dialog.Text(), text);
    }
    QCOMPARE(dialog.Pieces(), pieces);
    QCOMPARE(dialog.Text(), source);
    auto *list = Control<QTableWidget>(dialog, QStringLiteral("grdSplited"));
    QCOMPARE(list->rowCount(), pieces.size());
    if (!pieces.isEmpty())
        QCOMPARE(list->item(0, 0)->text(), QString(pieces[0]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(Control<QLabel>(dialog, QStringLiteral("lblSplitCount"))->text(),
             QStringLiteral("已拆分 %1 段").arg(pieces.size()));
    QVERIFY(ClickOk(dialog));
    // The result is the pieces followed by the remaining source as one last piece, which is left
    // off when the source is empty.
    QCOMPARE(dialog.GetSplitedSub(), source.isEmpty() ? pieces : pieces + QStringList{source});
}

// New text after a cut clears the earlier pieces, so the result holds only the new text.
void TestSplitDialog::setTextStartsAgain()
{
    TfrmSplitOptions dialog;
    dialog.SetText(Abc);
    RunStep(dialog, QStringLiteral("line"));
    dialog.SetText(QStringLiteral("new"));
    QCOMPARE(dialog.Pieces(), QStringList());
    QCOMPARE(dialog.GetSplitedSub(), QStringList{QStringLiteral("new")});
}

CUEMILL_TEST_MAIN(TestSplitDialog)
#include "tst_splitdialog.moc"
