/*
 * Drives each dialog-backed command of the main window end to end and checks what reaches the
 * records, the history steps and the message boxes. TDialogFixture opens a shown window on an SRT
 * of given texts with one row focused and selected. Its Confirm queues an answer on
 * Dialogs->DialogAnswers, so it must be called before Run, and the next modal dialog consumes it.
 * Tests compare the table as "from-to text" rows built by Row, WordRows and Replaced, and inspect
 * what the Dialogs recorder kept: modal dialog names, file dialogs, proposed names and message
 * boxes.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/dialogs/ExportOptions.h"
#include "app/dialogs/OptionsDialog.h"
#include "app/dialogs/SplitOptions.h"
#include "app/dialogs/tst_dialog_controls.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"

#include <QDir>
#include <QItemSelectionModel>

namespace {

using A = TActionId;

// A shown window on a file of the given texts, one second apart (record i from i s to i.5 s),
// with one row focused and selected.
struct TDialogFixture : TWindowFixture {
    // The defaults focus row 1, the second record. Every expectation written as Replaced(rows, 1,
    // ...) or "of the selected" relies on that row being the only one selected.
    explicit TDialogFixture(const QStringList &texts = Words(), int focusedRow = 1)
    {
        // The file is always named "words.srt" in the fixture's folder, which is why the export
        // tests expect the proposal "words".
        Show({WriteSrt(QStringLiteral("words.srt"), texts)});
        Window->activateWindow();
        Grid().FocusRow(focusedRow);
        // After this the selection is exactly the focused row, so a command scoped to the
        // selection touches only that record.
        Window->SelectFocusedRowOnly();
    }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    // The view as "from-to text" rows.
    QStringList Rows() const
    {
        QStringList rows;
        // Times and texts are read from the same table and zipped by index, so both lists are
        // expected to be equally long.
        const QStringList times = SrtTimes(Table());
        const QStringList texts = SrtTexts(Table());
        for (int i = 0; i < times.size(); ++i)
            rows << times[i] + u' ' + texts[i];
        return rows;
    }
    // Answers the next dialog: sets its controls (a value starting with "@/" names a file in the
    // fixture's folder), clicks the named buttons in order, then "确定".
    void Confirm(const QVariantMap &settings, const QStringList &clicks = {})
    {
        // Captures settings and clicks by value but the fixture by pointer, so the fixture must
        // outlive the Run that opens the dialog. Answers are consumed in queue order, one per
        // modal dialog.
        Dialogs->DialogAnswers << [this, settings, clicks](QDialog &dialog) {
            QVariantMap values = settings;
            for (QVariant &value : values) {
                // Only values whose text starts with the marker are rewritten: "@/second.srt"
                // becomes Path("second.srt"), mid(2) dropping the two marker characters.
                if (value.toString().startsWith(QStringLiteral("@/")))
                    value = Path(value.toString().mid(2));
            }
            // Controls are set before the buttons are clicked, so a click such as btnSelectFile
            // sees the chosen scope.
            SetControls(dialog, values);
            for (const QString &button : clicks)
                Control<QAbstractButton>(dialog, button)->click();
            // If ClickOk reports failure the answer is Rejected, so the command behaves as if
            // cancelled.
            return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
};

QString Row(int second, const QString &text)
{
    // Both %1 take the same zero-padded second, e.g. Row(3, "apple") gives
    // "00:00:03,000-00:00:03,500 apple". Only seconds below 60 fit this pattern.
    return QStringLiteral("00:00:%1,000-00:00:%1,500 %2").arg(second, 2, 10, QChar(u'0')).arg(text);
}

// Expected rows of the default fixture: word i sits at second i + 1, so "banana", the second word,
// is Row(2, "banana").
QStringList WordRows()
{
    QStringList rows;
    for (int i = 0; i < Words().size(); ++i)
        rows << Row(i + 1, Words()[i]);
    return rows;
}

// rows is taken by value, so the caller's list is left as it was; index must be within the list.
QStringList Replaced(QStringList rows, int index, const QString &row)
{
    rows[index] = row;
    return rows;
}

} // namespace

// The fifteen commands that take their options from a dialog, driven from the window: what a
// confirmed dialog hands to the command, that a cancelled one changes and records nothing,
// and their failures.
class TestMainWindowDialogs : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each _data slot first and then the matching test once per row it added.
    void confirmReachesTheCommand_data();
    void confirmReachesTheCommand();
    void cancelChangesAndRecordsNothing_data();
    void cancelChangesAndRecordsNothing();

    void timeShiftOfTheSelectionIsUndoneInOneStep();
    void timeEditorsCarryTheWindowsHandlers();
    void dialogsOpenOnTheirDefaultsEveryTime();
    void splitOnAnEmptyTableShowsNoDialog();
    void splitIsOfferedOnTheLastRecord_data();
    void splitIsOfferedOnTheLastRecord();
    void exportProposesTheFileNameAndWritesTheRange();
    void exportTakesTheWholeFileIntoTheLastExportFolder();
    void exportToAFolderThatCannotBeWrittenNamesTheFile();
    void exportWritesTheDocumentsEncoding_data();
    void exportWritesTheDocumentsEncoding();
    void exportInAnEncodingThatCannotHoldTheTextFailsAsSaving();
    void mergeNamesItsCommandAndAMissingFile();
    void textImportOfAFileInAnUnknownEncoding();
};

void TestMainWindowDialogs::confirmReachesTheCommand_data()
{
    // One row per command: the action, the texts of words.srt, the control values, the buttons to
    // click, the expected rows and the expected name of the one new step.
    QTest::addColumn<TActionId>("action");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("step");
    const QStringList words = Words();
    const QStringList rows = WordRows();
    // Scope 1 covers every record, so each row moves from second n to second n + 1.
    QTest::newRow("move all later by 1 s")
        << A::actMoveTime << words << QVariantMap{{"grpScope", 1}, {"edtOffsetTime", "00:00:01,000"}} << QStringList{}
        << QStringList{Row(2, "Apple pie"), Row(3, "banana"), Row(4, "apple"), Row(5, "cherry apple")}
        << HistoryStep::MoveTime;
    // Direction 0 with 0.5 s moves the selected start from 2,000 to 1,500 and leaves its end at
    // 2,500.
    QTest::newRow("start of the selected earlier")
        << A::actResizeTimeFrom << words << QVariantMap{{"grpDirection", 0}, {"edtOffsetTime", "00:00:00,500"}}
        << QStringList{} << Replaced(rows, 1, "00:00:01,500-00:00:02,500 banana") << HistoryStep::ResizeTimeFrom;
    // The selected end goes from 2,500 to 2,500 + 2,000 = 4,500. No direction is set, so the
    // dialog's default is used.
    QTest::newRow("end of the selected later")
        << A::actResizeTimeTo << words << QVariantMap{{"edtOffsetTime", "00:00:02,000"}} << QStringList{}
        << Replaced(rows, 1, "00:00:02,000-00:00:04,500 banana") << HistoryStep::ResizeTimeTo;
    // Scope 3 runs from the focused row to the last: the span 2,000–4,500 becomes 10,000–40,000, a
    // factor of 30 / 2.5 = 12. So 2,500 maps to 10,000 + 0.5 × 12 s = 16,000, 3,000 to 22,000, and
    // so on; row 0 is untouched.
    QTest::newRow("scale current to last")
        << A::actScaleTime << words
        << QVariantMap{{"grpScope", 3}, {"edtNewTimeMin", "00:00:10,000"}, {"edtNewTimeMax", "00:00:40,000"}}
        << QStringList{}
        << QStringList{rows[0], "00:00:10,000-00:00:16,000 banana", "00:00:22,000-00:00:28,000 apple",
                       "00:00:34,000-00:00:40,000 cherry apple"}
        << HistoryStep::ScaleTime;
    QTest::newRow("add affixes to all")
        << A::actAddAffix << words << QVariantMap{{"grpScope", 1}, {"edtPrefix", "["}, {"edtPostfix", "]"}}
        << QStringList{} << QStringList{Row(1, "[Apple pie]"), Row(2, "[banana]"), Row(3, "[apple]"), Row(4, "[cherry apple]")}
        << HistoryStep::AddAffix;
    // With the case ignored, "Apple pie" loses "Apple" and keeps its leading space, and "apple"
    // becomes empty. "cherry apple" has the word only at its end, so it is left alone.
    QTest::newRow("remove a prefix ignoring case")
        << A::actRemoveAffix << words << QVariantMap{{"grpScope", 1}, {"edtPrefix", "apple"}} << QStringList{}
        << QStringList{Row(1, " pie"), rows[1], Row(3, ""), rows[3]} << HistoryStep::RemoveAffix;
    // Minding case, only the exactly matching "apple" in row 2 loses its prefix.
    QTest::newRow("remove a prefix minding case")
        << A::actRemoveAffix << words << QVariantMap{{"grpScope", 1}, {"edtPrefix", "apple"}, {"chkIgnoreCase", false}}
        << QStringList{} << Replaced(rows, 2, Row(3, "")) << HistoryStep::RemoveAffix;
    // Here the fields hold counts: one character is taken from the start and two from the end of
    // the selected row, so "banana" becomes "anana" and then "ana".
    QTest::newRow("delete characters of the selected")
        << A::actDeleteAffixString << words << QVariantMap{{"edtPrefix", "1"}, {"edtPostfix", "2"}} << QStringList{}
        << Replaced(rows, 1, Row(2, "ana")) << HistoryStep::DeleteAffix;
    QTest::newRow("trim all")
        << A::actTrimWhiteSpace << QStringList{"  lead", "trail  ", "x"} << QVariantMap{{"grpScope", 1}}
        << QStringList{} << QStringList{Row(1, "lead"), Row(2, "trail"), Row(3, "x")}
        << HistoryStep::TrimWhiteSpace;
    // A text of blanks counts as empty. The remaining records keep their own times, 1 s and 3 s.
    QTest::newRow("delete empty subtitles")
        << A::actDeleteEmptySubTitle << QStringList{"a", "   ", "b"} << QVariantMap{{"grpScope", 1}} << QStringList{}
        << QStringList{Row(1, "a"), Row(3, "b")} << HistoryStep::DeleteEmptySubTitle;
    // Clicking btnSplitLine splits the focused record at its line break. The first part keeps the
    // trailing "\r\n" and ends at 2,312, and the second starts one millisecond later at 2,313.
    QTest::newRow("split the focused record at its line break")
        << A::actSplitSub << QStringList{"x", "one\r\ntwo"} << QVariantMap{} << QStringList{"btnSplitLine"}
        << QStringList{Row(1, "x"), "00:00:02,000-00:00:02,312 one\r\n", "00:00:02,313-00:00:02,500 two"}
        << HistoryStep::SplitCurrent;
    // Each line of the text becomes a record with zero times, placed ahead of the existing record.
    QTest::newRow("import text, one subtitle per line")
        << A::actImportText << QStringList{"x"} << QVariantMap{{"edtImportText", "新的\n行"}} << QStringList{}
        << QStringList{"00:00:00,000-00:00:00,000 新的", "00:00:00,000-00:00:00,000 行", Row(1, "x")}
        << HistoryStep::ImportText;
    // Record i of words.srt is paired with record i of second.srt, and the two texts are joined
    // with "\r\n".
    QTest::newRow("merge by sequence")
        << A::actMergeBySequence << words << QVariantMap{{"edtFileName", "@/second.srt"}} << QStringList{}
        << QStringList{Row(1, "Apple pie\r\nApfel"), Row(2, "banana\r\nBanane"), Row(3, "apple\r\nApfel"),
                       Row(4, "cherry apple\r\nKirsche")}
        << HistoryStep::MergeBySequence;
    // Position 0 puts the merged text in front, and separator 0 adds nothing between the two
    // texts.
    QTest::newRow("merge by number, before, no separator")
        << A::actMergeByNo << words
        << QVariantMap{{"edtFileName", "@/second.srt"}, {"grpMergePosition", 0}, {"drpSeparator", 0}} << QStringList{}
        << QStringList{Row(1, "ApfelApple pie"), Row(2, "Bananebanana"), Row(3, "Apfelapple"),
                       Row(4, "Kirschecherry apple")}
        << HistoryStep::MergeByNo;
    // Pairing by start time walks from the focused record on.
    QTest::newRow("merge by start time, custom separator")
        << A::actMergeByTimeFrom << words
        << QVariantMap{{"edtFileName", "@/second.srt"}, {"drpSeparator", 2}, {"mmoSeparator", " / "}} << QStringList{}
        << QStringList{rows[0], Row(2, "banana / Banane"), Row(3, "apple / Apfel"), Row(4, "cherry apple / Kirsche")}
        << HistoryStep::MergeByTimeFrom;
}

// Confirming a dialog runs its command with the values set in it: the records change and one
// step is recorded under the command's name.
void TestMainWindowDialogs::confirmReachesTheCommand()
{
    // second.srt is written for every row, although only the merge rows read it.
    QFETCH(TActionId, action);
    QFETCH(QStringList, texts);
    QFETCH(QVariantMap, settings);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, rows);
    QFETCH(QString, step);
    TDialogFixture fixture(texts);
    fixture.WriteSrt(QStringLiteral("second.srt"),
                     {QStringLiteral("Apfel"), QStringLiteral("Banane"), QStringLiteral("Apfel"), QStringLiteral("Kirsche")});
    // The baseline count, so that exactly one added step can be asserted.
    const int steps = fixture.Steps().size();
    fixture.Confirm(settings, clicks);
    fixture.Run(action);
    QCOMPARE(fixture.Dialogs->ModalDialogs.size(), 1);
    // On failure the texts of any message boxes become the failure message.
    QVERIFY2(fixture.Dialogs->Boxes.isEmpty(), qPrintable(fixture.Dialogs->Texts().join(u'\n')));
    QCOMPARE(fixture.Rows(), rows);
    QCOMPARE(fixture.Steps().size(), steps + 1);
    QCOMPARE(fixture.Steps().last(), step);
}

void TestMainWindowDialogs::cancelChangesAndRecordsNothing_data()
{
    QTest::addColumn<TActionId>("action");
    QTest::addColumn<QString>("dialog");
    // Each command paired with the object name of the dialog it must open; the three merge
    // commands share frmMergeOptions. Rows are named by ActionName.
    for (const auto &[action, dialog] :
         {std::pair(A::actMoveTime, "frmTimeMoveOptions"), std::pair(A::actResizeTimeFrom, "frmTimeFromResizeOptions"),
          std::pair(A::actResizeTimeTo, "frmTimeToResizeOptions"), std::pair(A::actScaleTime, "frmTimeScaleOptions"),
          std::pair(A::actAddAffix, "frmAddAffixOptions"), std::pair(A::actRemoveAffix, "frmRemoveAffixOptions"),
          std::pair(A::actDeleteAffixString, "frmDeleteAffixStringOptions"),
          std::pair(A::actTrimWhiteSpace, "frmTrimOptions"), std::pair(A::actDeleteEmptySubTitle, "frmDeleteEmptyOptions"),
          std::pair(A::actSplitSub, "frmSplitOptions"), std::pair(A::actImportText, "frmTextImportOptions"),
          std::pair(A::actExport, "frmExportOptions"), std::pair(A::actMergeBySequence, "frmMergeOptions"),
          std::pair(A::actMergeByNo, "frmMergeOptions"), std::pair(A::actMergeByTimeFrom, "frmMergeOptions")})
        QTest::addRow("%s", qPrintable(ActionName(action))) << action << QString::fromLatin1(dialog);
}

// A cancelled dialog changes nothing and records nothing; an edit pending in the panel stays
// pending, except before the split, which commits it ahead of its dialog.
void TestMainWindowDialogs::cancelChangesAndRecordsNothing()
{
    QFETCH(TActionId, action);
    QFETCH(QString, dialog);
    TDialogFixture fixture;
    // Typing into the panel leaves an uncommitted edit on the focused record, which the next line
    // proves through the table state.
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("改"));
    QVERIFY(fixture.Table().State() != TDataSetState::dsBrowse);
    const QStringList steps = fixture.Steps();
    // No answer is queued; the test relies on an unanswered dialog ending as cancelled.
    fixture.Run(action);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{dialog});
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
    const bool split = action == A::actSplitSub;
    // Only the split leaves the table browsing, because it commits the edit before opening its
    // dialog.
    QCOMPARE(fixture.Table().State() != TDataSetState::dsBrowse, !split);
    // That commit is recorded as an Edit step; every other command must leave the history exactly
    // as it was.
    QCOMPARE(fixture.Steps(), split ? steps + QStringList{HistoryStep::Edit} : steps);
    // Committing afterwards shows the typed "改" was kept in front of "banana" in row 1, whichever
    // command was cancelled.
    fixture.Window->CommitEditing();
    QCOMPARE(fixture.Rows(), Replaced(WordRows(), 1, Row(2, QStringLiteral("改banana"))));
}

// The whole flow: select two records, shift them one second later, see it in the grid, undo it
// in one step.
void TestMainWindowDialogs::timeShiftOfTheSelectionIsUndoneInOneStep()
{
    TDialogFixture fixture;
    QItemSelectionModel *selection = fixture.Grid().selectionModel();
    // Adds row 2 to the already selected row 1, giving the two-row selection checked next.
    selection->select(fixture.Grid().model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(fixture.Grid().SelectedRows(), (QList<int>{1, 2}));
    // Types the digits at the start of the offset editor as a user would, rather than setting its
    // text, so the editor's own input handling is exercised.
    fixture.Dialogs->DialogAnswers << [](QDialog &dialog) {
        auto *edit = Control<TTimeEdit>(dialog, QStringLiteral("edtOffsetTime"));
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QStringLiteral("000001"));
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    const QStringList steps = fixture.Steps();
    // The shortcut goes to the window, and the next check proves it opened the move-time dialog.
    QTest::keyClick(fixture.Window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{QStringLiteral("frmTimeMoveOptions")});
    const QStringList shifted{WordRows()[0], "00:00:03,000-00:00:03,500 banana", "00:00:04,000-00:00:04,500 apple",
                              WordRows()[3]};
    QCOMPARE(fixture.Rows(), shifted);
    QAbstractItemModel *grid = fixture.Grid().model();
    // The grid shows the start in column 1 and the end in column 2: row 1 now starts at 3,000 and
    // row 2 ends at 4,500.
    QCOMPARE(grid->data(grid->index(1, 1)).toString(), QStringLiteral("00:00:03,000"));
    QCOMPARE(grid->data(grid->index(2, 2)).toString(), QStringLiteral("00:00:04,500"));
    QCOMPARE(fixture.Steps(), steps + QStringList{HistoryStep::MoveTime});

    // One undo restores both rows, which proves the shift of the whole selection was one step;
    // redo reapplies it.
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Rows(), WordRows());
    QCOMPARE(grid->data(grid->index(1, 1)).toString(), QStringLiteral("00:00:02,000"));
    fixture.Run(A::actRedo);
    QCOMPARE(fixture.Rows(), shifted);
}

// The window gives every time editor of a dialog its handlers: a partly typed time is
// completed before the command runs.
void TestMainWindowDialogs::timeEditorsCarryTheWindowsHandlers()
{
    TDialogFixture fixture;
    int handled = 0;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        // Counts the dialog's time editors that have both a key-press and a validate handler set;
        // the scale dialog's two editors give 2.
        for (TTimeEdit *edit : static_cast<TOptionsDialog &>(dialog).TimeEdits())
            handled += edit->OnKeyPress() && edit->OnValidate() ? 1 : 0;
        // The partly typed "00:00:1" must become 10 s and "00:01" one minute, as the checks on the
        // first start and the last end show.
        Retype(Control<TTimeEdit>(dialog, QStringLiteral("edtNewTimeMin")), QStringLiteral("00:00:1"));
        Retype(Control<TTimeEdit>(dialog, QStringLiteral("edtNewTimeMax")), QStringLiteral("00:01"));
        SetControl(dialog, QStringLiteral("grpScope"), 1);
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actScaleTime);
    QCOMPARE(handled, 2);
    const QStringList times = SrtTimes(fixture.Table());
    QCOMPARE(times.first().left(12), QStringLiteral("00:00:10,000"));
    QCOMPARE(times.last().right(12), QStringLiteral("00:01:00,000"));
}

void TestMainWindowDialogs::dialogsOpenOnTheirDefaultsEveryTime()
{
    // The first Run consumes these non-default values; the second Run's answer only reads the
    // controls and cancels.
    TDialogFixture fixture;
    fixture.Confirm({{"grpScope", 1}, {"grpDirection", 0}, {"edtOffsetTime", "00:00:00,100"}});
    QVariantMap second;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        second = {{"scope", Control<TRadioGroup>(dialog, QStringLiteral("grpScope"))->ItemIndex()},
                  {"direction", Control<TRadioGroup>(dialog, QStringLiteral("grpDirection"))->ItemIndex()},
                  {"offset", Control<QLineEdit>(dialog, QStringLiteral("edtOffsetTime"))->text()}};
        return int(QDialog::Rejected);
    };
    fixture.Run(A::actMoveTime);
    fixture.Run(A::actMoveTime);
    // The second dialog shows scope 0, direction 1 and a zero offset, so nothing from the first
    // confirmation carried over.
    QCOMPARE(second, (QVariantMap{{"scope", 0}, {"direction", 1}, {"offset", "00:00:00,000"}}));
}

void TestMainWindowDialogs::splitOnAnEmptyTableShowsNoDialog()
{
    // Shown without a file, the window holds an empty new document whose only step is NewFile.
    TWindowFixture fixture;
    fixture.Show();
    QCOMPARE(fixture.Table().RecordCount(), 0);
    fixture.Run(A::actSplitSub);
    // With no record to split, the command opens no dialog and adds no step.
    QVERIFY(fixture.Dialogs->ModalDialogs.isEmpty());
    QCOMPARE(fixture.Steps(), QStringList{HistoryStep::NewFile});
}

void TestMainWindowDialogs::splitIsOfferedOnTheLastRecord_data()
{
    // The command run before the split and the row focused when it starts; find-last starts from
    // row 0.
    QTest::addColumn<TActionId>("before");
    QTest::addColumn<int>("focusedRow");
    QTest::newRow("after a save") << A::actSaveFile << 1;
    QTest::newRow("after 整理序号") << A::actResetNos << 1;
    QTest::newRow("after 查找最后一个") << A::actFindLast << 0;
}

// These leave the table at its end while the last record is the current one: a record to split.
void TestMainWindowDialogs::splitIsOfferedOnTheLastRecord()
{
    QFETCH(TActionId, before);
    QFETCH(int, focusedRow);
    TWindowFixture fixture;
    // Numbered out of order, so that renumbering has work to do.
    const QString file = fixture.Path(QStringLiteral("numbers.srt"));
    // Numbers 5 and 9 are written out of sequence so that renumbering has work to do.
    QVERIFY(WriteAll(file, "5\r\n00:00:01,000 --> 00:00:02,000\r\nfirst\r\n\r\n"
                           "9\r\n00:00:03,000 --> 00:00:04,000\r\nlast one\r\n"));
    fixture.Show({file});
    fixture.Window->SubTitleGrid()->FocusRow(focusedRow);
    // Sets the ribbon's filter text to "last" before running the command.
    fixture.Window->Ribbon()->FilterEdit()->setText(QStringLiteral("last"));
    fixture.Run(before);
    QCOMPARE(fixture.Table().CurrentContent(), QStringLiteral("last one"));
    // The table stands at its end with the last record current, the state in which the split must
    // still find a record.
    QVERIFY(fixture.Table().Eof());

    QString offered;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        // The dialog is cast to the split dialog to read the text it offers, then cancelled.
        offered = static_cast<TfrmSplitOptions &>(dialog).Text();
        return int(QDialog::Rejected);
    };
    fixture.Run(A::actSplitSub);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QList<QString>{QStringLiteral("frmSplitOptions")});
    QCOMPARE(offered, QStringLiteral("last one"));
}

// "选择..." runs the window's export dialog on the open file's name without its extension; the
// chosen range is written, and an export records no step of its own.
void TestMainWindowDialogs::exportProposesTheFileNameAndWritesTheRange()
{
    TDialogFixture fixture;
    const QString target = fixture.Path(QStringLiteral("part.srt"));
    // Queued as the answer of the next file dialog, the one btnSelectFile opens.
    fixture.Dialogs->Files << target;
    // Scope 3 exports from the focused row to the last, rows 1 to 3.
    fixture.Confirm({{"grpScope", 3}}, {QStringLiteral("btnSelectFile")});
    const QStringList steps = fixture.Steps();
    fixture.Run(A::actExport);
    QCOMPARE(fixture.Dialogs->FileDialogs, QStringList{QStringLiteral("dlgExport")});
    // The proposal is the open file's base name, without folder or extension.
    QCOMPARE(fixture.Dialogs->Proposals, QStringList{QStringLiteral("words")});
    const QString written = QString::fromUtf8(ReadAll(target));
    // The file must hold the focused and later rows but not row 0.
    QVERIFY2(written.contains(QStringLiteral("banana")) && written.contains(QStringLiteral("cherry apple"))
                 && !written.contains(QStringLiteral("Apple pie")),
             qPrintable(written));
    QCOMPARE(fixture.Steps(), steps);
    QCOMPARE(fixture.Rows(), WordRows());
}

// An export starts on the whole file, even with one row selected, and proposes the folder the
// last export went to, after a restart too.
void TestMainWindowDialogs::exportTakesTheWholeFileIntoTheLastExportFolder()
{
    TDialogFixture fixture;
    // The export goes into a subfolder so the remembered folder can be told apart from the
    // fixture's own.
    QVERIFY(QDir(fixture.Path(QString())).mkdir(QStringLiteral("out")));
    const QString first = fixture.Path(QStringLiteral("out/first.srt"));
    fixture.Dialogs->Files << first;
    // No scope is set, so the dialog's default scope decides, and every word must be written even
    // though only row 1 is selected.
    fixture.Confirm({}, {QStringLiteral("btnSelectFile")});
    fixture.Run(A::actExport);
    QCOMPARE(fixture.Dialogs->Proposals, QStringList{QStringLiteral("words")});
    const QString written = QString::fromUtf8(ReadAll(first));
    for (const QString &word : Words())
        QVERIFY2(written.contains(word), qPrintable(written));

    fixture.Confirm({}, {QStringLiteral("btnSelectFile")});
    fixture.Run(A::actExport);
    // Proposals keeps every proposal in order; the second one joins the last export folder with
    // the base name.
    QCOMPARE(fixture.Dialogs->Proposals.value(1), fixture.Path(QStringLiteral("out/words")));

    // Closing the window and showing the same file again tests that the folder is remembered
    // across a restart.
    fixture.Window->close();
    fixture.Show({fixture.Path(QStringLiteral("words.srt"))});
    fixture.Confirm({}, {QStringLiteral("btnSelectFile")});
    fixture.Run(A::actExport);
    // The recorder holds only this one proposal, and it still points into out.
    QCOMPARE(fixture.Dialogs->Proposals, QStringList{fixture.Path(QStringLiteral("out/words"))});
}

void TestMainWindowDialogs::exportToAFolderThatCannotBeWrittenNamesTheFile()
{
    TDialogFixture fixture;
    // A plain file named "plain" stands where the target path needs a folder, so "plain/out.srt"
    // cannot be created.
    QVERIFY(WriteAll(fixture.Path(QStringLiteral("plain")), "not a folder"));
    fixture.Confirm({{"edtFileName", "@/plain/out.srt"}});
    const QStringList steps = fixture.Steps();
    fixture.Run(A::actExport);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    // The failure is one critical message naming the target file; the step list and rows stay as
    // they were.
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Critical);
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(QStringLiteral("out.srt")), qPrintable(fixture.Dialogs->Boxes[0].Text));
    QCOMPARE(fixture.Steps(), steps);
    QCOMPARE(fixture.Rows(), WordRows());
}

void TestMainWindowDialogs::exportWritesTheDocumentsEncoding_data()
{
    QTest::addColumn<QByteArray>("opened");   // empty: a new document
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("written");
    const QString text = QString::fromUtf8("我们明天去看电影吧。");
    // The sentence framed as SRT and encoded in UTF-8, used both as the file to open and as the
    // bytes expected in the export.
    const QByteArray utf8 = SrtBytes({text});
    QTest::newRow("UTF-8 to SRT") << utf8 << QStringLiteral("Unicode（UTF-8）") << "out.srt" << utf8;
    // An SSA export frames the text differently, so only the encoded text itself is expected, not
    // the SRT bytes.
    QTest::newRow("UTF-8 to SSA") << utf8 << QStringLiteral("Unicode（UTF-8）") << "out.ssa" << text.toUtf8();
    QTest::newRow("GB18030") << Encoded(QString::fromUtf8(utf8), "GB18030") << QString::fromUtf8("简体中文（GB18030）")
                             << "out.srt" << Encoded(QString::fromUtf8(utf8), "GB18030");
    // The FF FE prefix is the UTF-16LE byte-order mark, expected both in the opened file and in
    // the export.
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + Encoded(QString::fromUtf8(utf8), "UTF-16LE")
                              << QStringLiteral("Unicode（UTF-16LE）") << "out.srt"
                              << QByteArray("\xFF\xFE") + Encoded(QString::fromUtf8(utf8), "UTF-16LE");
    // An empty opened value selects the new-document branch of the test.
    QTest::newRow("new document") << QByteArray() << QStringLiteral("Unicode（UTF-8）") << "out.srt" << utf8;
}

// The export dialog offers the document's encoding, UTF-8 for a new one, and the file is
// written in it: text in any other would be garbled for the programs that read it.
void TestMainWindowDialogs::exportWritesTheDocumentsEncoding()
{
    QFETCH(QByteArray, opened);
    QFETCH(QString, offered);
    QFETCH(QString, target);
    QFETCH(QByteArray, written);
    TWindowFixture fixture;
    if (opened.isEmpty()) {
        fixture.Show();
        // Builds the same record the SRT rows hold, so that the export can contain utf8 byte for
        // byte.
        fixture.Run(A::actNewRec);
        TypeInto(fixture.Window->EditPanel()->ContentMemo(), QString::fromUtf8("我们明天去看电影吧。"));
        fixture.Run(A::actUpdateRec);
        // The times are set directly on the table between Edit and Post to match
        // 00:00:01,000-00:00:01,500.
        fixture.Table().Edit();
        fixture.Table().SetCurrentTimeFrom(QStringLiteral("00:00:01,000"));
        fixture.Table().SetCurrentTimeTo(QStringLiteral("00:00:01,500"));
        fixture.Table().Post();
    } else {
        const QString file = fixture.Path(QStringLiteral("opened.srt"));
        QVERIFY(WriteAll(file, opened));
        fixture.Show({file});
    }
    QString shown;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        // The offered encoding is read before any control is set, so it is the dialog's initial
        // choice.
        shown = Control<QComboBox>(dialog, QStringLiteral("drpEncoding"))->currentText();
        SetControls(dialog, {{"grpScope", 1}, {"edtFileName", fixture.Path(target)}});
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actExport);
    QCOMPARE(shown, offered);
    QVERIFY2(fixture.Dialogs->Boxes.isEmpty(), qPrintable(fixture.Dialogs->Texts().join(u'\n')));
    const QByteArray bytes = ReadAll(fixture.Path(target));
    // contains rather than equality; on failure the bytes are printed as hex.
    QVERIFY2(bytes.contains(written), bytes.toHex(' ').constData());
}

// A character the chosen encoding lacks stops the export with the message a save gives, and
// no file is written.
void TestMainWindowDialogs::exportInAnEncodingThatCannotHoldTheTextFailsAsSaving()
{
    TDialogFixture fixture({QString::fromUtf8("我们"), QStringLiteral("plain")});
    const QString target = fixture.Path(QStringLiteral("out.srt"));
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        auto &options = static_cast<TfrmExportOptions &>(dialog);
        // windows-1252 has no Chinese characters, so the first record cannot be written in it.
        options.SetEncoding(TTextEncoding::CodePage("windows-1252"));
        SetControls(dialog, {{"grpScope", 1}, {"edtFileName", target}});
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actExport);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    // The message a save in the same encoding throws becomes the expected text of the export's
    // message box.
    const QString saving = ThrownMessage([&] {
        fixture.Commander().ExecuteSaveFileAsEncoding(target, TTextEncoding::CodePage("windows-1252"));
    });
    QVERIFY(saving.contains(QStringLiteral("文件未被改动")));
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, saving);
}

void TestMainWindowDialogs::mergeNamesItsCommandAndAMissingFile()
{
    TDialogFixture fixture;
    QStringList captions;
    // The first merge answer names a missing file and confirms; the two queued after it just
    // cancel.
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        captions << dialog.windowTitle();
        SetControl(dialog, QStringLiteral("edtFileName"), fixture.Path(QStringLiteral("missing.srt")));
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    for (int i = 0; i < 2; ++i)
        fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
            captions << dialog.windowTitle();
            return int(QDialog::Rejected);
        };
    const QStringList steps = fixture.Steps();
    fixture.Run(A::actMergeBySequence);
    fixture.Run(A::actMergeByNo);
    fixture.Run(A::actMergeByTimeFrom);
    // Titles arrive in run order, one per merge command.
    QCOMPARE(captions, (QStringList{"合并导入 - 按顺序合成", "合并导入 - 按字幕序号合成", "合并导入 - 按起始时间合成"}));
    // Only the confirmed merge with its missing file raises a message; the cancelled ones raise
    // none.
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(QStringLiteral("missing.srt")), qPrintable(fixture.Dialogs->Boxes[0].Text));
    QCOMPARE(fixture.Steps(), steps);
    QCOMPARE(fixture.Rows(), WordRows());
}

// The text-import dialog reads its file through the window's file dialog and says, naming the
// file, when it cannot tell the encoding; the user can only cancel or import what stands.
void TestMainWindowDialogs::textImportOfAFileInAnUnknownEncoding()
{
    TDialogFixture fixture;
    const QString file = fixture.Path(QStringLiteral("odd.txt"));
    // Bytes chosen so that the dialog cannot determine their encoding.
    QVERIFY(WriteAll(file, QByteArray("\x80\xFF\x81\x30 text")));
    fixture.Dialogs->Files << file;
    QString problem;
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        // Clicking load opens the window's file dialog, which takes the queued file; the dialog's
        // reported problem is read and the dialog cancelled.
        Control<QAbstractButton>(dialog, QStringLiteral("btnLoadFromFile"))->click();
        problem = static_cast<TOptionsDialog &>(dialog).Problem();
        return int(QDialog::Rejected);
    };
    const QStringList steps = fixture.Steps();
    fixture.Run(A::actImportText);
    QCOMPARE(fixture.Dialogs->FileDialogs, QStringList{QStringLiteral("dlgOpenText")});
    // The problem must name the file and mention "编码".
    QVERIFY2(problem.contains(QStringLiteral("odd.txt")) && problem.contains(QStringLiteral("编码")), qPrintable(problem));
    QCOMPARE(fixture.Steps(), steps);
    QCOMPARE(fixture.Rows(), WordRows());
}

// The test class is declared with Q_OBJECT in this source file, so its moc output is included
// right after the entry point.
CUEMILL_TEST_MAIN(TestMainWindowDialogs)
#include "tst_mainwindow_dialogs.moc"
