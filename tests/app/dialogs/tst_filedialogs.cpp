/*
 * Drives the export, merge and text-import dialogs through their named controls, using the helpers
 * from tst_dialog_controls.h, with fakes in place of the file choosers and message boxes so no
 * real window ever blocks a test. Most slots are data-driven: each _data slot adds rows and QtTest
 * runs the slot of the same name once per row, reading the row with QFETCH. Files the dialogs read
 * or check are written into FDir, one temporary directory that lives as long as the test object,
 * so files from one row are still there for the next.
 */
#include "TestMain.h"
#include "app/dialogs/tst_dialog_controls.h"

#include "TestFiles.h"
#include "app/dialogs/ExportOptions.h"
#include "app/dialogs/MergeOptions.h"
#include "app/dialogs/TextImportOptions.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A file dialog that hands out prepared answers and records what it was asked to propose.
struct TFakeChooser {
    // Every proposal the dialog passes in, in call order, so a test can check what was offered
    // each time.
    QStringList Proposals;
    // Consumed front to back, one per call; once exhausted every call returns an empty string,
    // which the dialogs treat as a cancelled choice.
    QStringList Answers;   // empty: cancelled
    // The lambda captures this, so the fake must stay alive for as long as the dialog may still
    // call the chooser.
    TFileChooser Chooser()
    {
        return [this](const QString &proposal) {
            Proposals << proposal;
            return Answers.isEmpty() ? QString() : Answers.takeFirst();
        };
    }
};

// A message box that records the question and gives one answer.
struct TFakeMessenger {
    // The text of every question asked, in order; its count is how the tests tell whether a
    // question was asked at all.
    QStringList Texts;
    // Returned for every question, whatever buttons were offered; No by default.
    QMessageBox::StandardButton Answer = QMessageBox::No;
    TOptionsDialog::TMessenger Messenger()
    {
        return [this](QMessageBox::Icon, const QString &, const QString &text, QMessageBox::StandardButtons) {
            Texts << text;
            return Answer;
        };
    }
};

// Presses a named button; the test aborts through Control when the dialog has no such button.
void Click(const QWidget &dialog, const QString &name)
{
    Control<QAbstractButton>(dialog, name)->click();
}

} // namespace

// The export, merge and text-import dialogs: their properties, their file choosers and the
// checks they make before OK.
class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void exportProperties();
    // Columns: the name typed or chosen, whether that file exists beforehand, whether it comes
    // from the chooser rather than being typed, the messenger's answer, whether OK should close
    // the dialog, and how many questions should be asked.
    void exportChecksTheFileBeforeOk_data();
    void exportChecksTheFileBeforeOk();
    void exportChooserProposesTheWindowsNameThenTheField();

    void mergeProperties_data();
    void mergeProperties();
    void mergeSeparatorFieldShowsOnlyForCustom();
    void mergeSubCaptionAndErrors();

    void textImportSeparators_data();
    void textImportSeparators();
    void textImportJoinsEmptyLineRunsOnOk_data();
    void textImportJoinsEmptyLineRunsOnOk();
    void textImportLoadsAFile_data();
    void textImportLoadsAFile();
    void textImportReportsAFileItCannotRead_data();
    void textImportReportsAFileItCannotRead();

private:
    // Shared by every slot and row; the directory is removed when the test object is destroyed.
    QTemporaryDir FDir;
};

void TestFileDialogs::exportProperties()
{
    TfrmExportOptions dialog;
    QCOMPARE(dialog.Scope(), asEntire);
    QCOMPARE(dialog.FileName(), QString());
    QCOMPARE(Control<QPushButton>(dialog, QStringLiteral("btnSelectFile"))->text(), QStringLiteral("选择..."));
    const QString path = FDir.filePath(QStringLiteral("new.ssa"));
    // Index 3 of grpScope is expected to read back as asCurrentToLast; the path is absolute so OK
    // finds no problem with it.
    SetControls(dialog, {{"grpScope", 3}, {"edtFileName", path}});
    QVERIFY(ClickOk(dialog));
    QCOMPARE(dialog.Scope(), asCurrentToLast);
    QCOMPARE(dialog.FileName(), path);
}

void TestFileDialogs::exportChecksTheFileBeforeOk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("questions");
    // Blank names never get as far as a question, so the answer in these two rows is never used.
    QTest::newRow("no name") << "" << false << false << int(QMessageBox::Yes) << false << 0;
    QTest::newRow("blanks only") << "   " << false << false << int(QMessageBox::Yes) << false << 0;
    QTest::newRow("new file typed") << "typed.srt" << false << false << int(QMessageBox::No) << true << 0;
    QTest::newRow("existing file typed, keep it") << "old.srt" << true << false << int(QMessageBox::No) << false << 1;
    QTest::newRow("existing file typed, replace it") << "old.srt" << true << false << int(QMessageBox::Yes) << true << 1;
    // The export dialog asked already.
    QTest::newRow("existing file chosen") << "old.srt" << true << true << int(QMessageBox::No) << true << 0;
}

// OK is refused without a name; an existing file is replaced only after the question.
void TestFileDialogs::exportChecksTheFileBeforeOk()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, chosen);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(int, questions);
    // Blank names are kept exactly as typed instead of being joined to the directory; otherwise "
    // " would become a real path ending in blanks and would no longer be refused.
    const QString path = name.trimmed().isEmpty() ? name : FDir.filePath(name);
    // FDir persists between rows, so any file left by an earlier row is removed to make the exists
    // column hold; removing a blank name simply fails.
    QFile::remove(path);
    if (exists)
        QVERIFY(WriteAll(path, "1\r\n"));
    TfrmExportOptions dialog;
    TFakeMessenger messenger;
    // The data column is an int, so the answer is cast back to the button enum.
    messenger.Answer = QMessageBox::StandardButton(answer);
    dialog.SetMessenger(messenger.Messenger());
    TFakeChooser chooser;
    dialog.SetExportDialog(chooser.Chooser(), QStringLiteral("proposal"));
    // A file picked through btnSelectFile takes the chooser's path; the "existing file chosen" row
    // then expects no question at all.
    if (chosen) {
        chooser.Answers << path;
        Click(dialog, QStringLiteral("btnSelectFile"));
    } else {
        SetControl(dialog, QStringLiteral("edtFileName"), path);
    }
    // ClickOk sets the result to Rejected before clicking, so an earlier acceptance cannot make
    // this row pass.
    QCOMPARE(ClickOk(dialog), accepted);
    QCOMPARE(messenger.Texts.size(), questions);
    // The question must say the file already exists and name it.
    if (questions > 0)
        QVERIFY(messenger.Texts[0].contains(QStringLiteral("已存在")) && messenger.Texts[0].contains(name));
    // Problem stays empty when OK is accepted and also when a question was asked: in "existing
    // file typed, keep it" OK is refused after the No answer, yet no problem is reported.
    QCOMPARE(dialog.Problem().isEmpty(), accepted || questions > 0);
    // For blank rows path equals name, so this checks the message shown for a missing name.
    if (path.trimmed().isEmpty())
        QCOMPARE(dialog.Problem(), QStringLiteral("请输入或选择要导出的文件名。"));
}

void TestFileDialogs::exportChooserProposesTheWindowsNameThenTheField()
{
    TfrmExportOptions dialog;
    TFakeChooser chooser;
    // "episode01" stands for the window's own name, offered on the first click.
    dialog.SetExportDialog(chooser.Chooser(), QStringLiteral("episode01"));
    const QString chosen = FDir.filePath(QStringLiteral("episode01.ssa"));
    chooser.Answers << chosen;
    // The first click proposes the window's name and fills the field with the chooser's answer.
    Click(dialog, QStringLiteral("btnSelectFile"));
    QCOMPARE(dialog.FileName(), chosen);
    // Cancelled: the field keeps its name.
    Click(dialog, QStringLiteral("btnSelectFile"));
    QCOMPARE(dialog.FileName(), chosen);
    // The second proposal is the field's current content, not the window's name.
    QCOMPARE(chooser.Proposals, (QStringList{QStringLiteral("episode01"), chosen}));
}

void TestFileDialogs::mergeProperties_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // Only the file name is set, since OK is refused without a file; everything else reads back at
    // its defaults.
    QTest::newRow("defaults") << QVariantMap{{"edtFileName", "en.srt"}}
                              << QVariantMap{{"Mode", int(tgmEditingTime)}, {"Separator", "\r\n"},
                                             {"Position", int(mpAppendAfter)}, {"Unmatched", false},
                                             {"File", "en.srt"}};
    QTest::newRow("imported times, no separator, before")
        << QVariantMap{{"grpTimeAdjustMode", 1}, {"drpSeparator", 0}, {"grpMergePosition", 0},
                       {"chkImportUnmatched", true}, {"edtFileName", "b.ass"}}
        << QVariantMap{{"Mode", int(tgmImportingTime)}, {"Separator", ""}, {"Position", int(mpInsertBefore)},
                       {"Unmatched", true}, {"File", "b.ass"}};
    // Choosing item 2 of drpSeparator makes the memo's text the separator, with its \n returned as
    // \r\n.
    QTest::newRow("middle times, custom separator over two lines")
        << QVariantMap{{"grpTimeAdjustMode", 2}, {"drpSeparator", 2}, {"mmoSeparator", " /\n/ "},
                       {"edtFileName", "c.srt"}}
        << QVariantMap{{"Mode", int(tgmMidTime)}, {"Separator", " /\r\n/ "}, {"Position", int(mpAppendAfter)},
                       {"Unmatched", false}, {"File", "c.srt"}};
    // The memo holds text, but with the drop-down at its default the default separator wins.
    QTest::newRow("custom text is ignored unless chosen")
        << QVariantMap{{"mmoSeparator", "##"}, {"edtFileName", "d.srt"}}
        << QVariantMap{{"Mode", int(tgmEditingTime)}, {"Separator", "\r\n"}, {"Position", int(mpAppendAfter)},
                       {"Unmatched", false}, {"File", "d.srt"}};
    // -1 leaves no time item selected, which reads back as tgmEditingTime; a merge position of -1
    // instead throws, as mergeSubCaptionAndErrors shows.
    QTest::newRow("no time item counts as the editing times")
        << QVariantMap{{"grpTimeAdjustMode", -1}, {"edtFileName", "e.srt"}}
        << QVariantMap{{"Mode", int(tgmEditingTime)}, {"Separator", "\r\n"}, {"Position", int(mpAppendAfter)},
                       {"Unmatched", false}, {"File", "e.srt"}};
}

void TestFileDialogs::mergeProperties()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmMergeOptions dialog;
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    // The getters are gathered into one map so a single QCOMPARE checks them all and prints every
    // difference; enums go in as int to match the data rows.
    const QVariantMap values{{"Mode", int(dialog.TimeMergeMode())},     {"Separator", dialog.Separator()},
                             {"Position", int(dialog.MergePosition())}, {"Unmatched", dialog.ImportUnmatched()},
                             {"File", dialog.ImportFileName()}};
    QCOMPARE(values, expected);
}

void TestFileDialogs::mergeSeparatorFieldShowsOnlyForCustom()
{
    TfrmMergeOptions dialog;
    // The dialog is shown because isVisible is false for every child of a window that is not
    // shown.
    dialog.show();
    auto *list = Control<QComboBox>(dialog, QStringLiteral("drpSeparator"));
    QWidget *field = Control(dialog, QStringLiteral("mmoSeparator"));
    QCOMPARE(list->currentText(), QStringLiteral("回车换行(13,10)"));
    QVERIFY(!field->isVisible());
    const QSize opened = dialog.size();
    // Item 2 is entered twice, each time after a different non-custom item (0, then 1), and the
    // field follows the drop-down every time.
    for (const auto &[index, visible] : {std::pair(2, true), std::pair(0, false), std::pair(2, true), std::pair(1, false)}) {
        list->setCurrentIndex(index);
        QCOMPARE(field->isVisible(), visible);
    }
    // The field's place is kept, so the dialog does not change its size.
    QCoreApplication::processEvents();
    // The size is compared only after processEvents, so any pending layout change has had its
    // chance to resize the dialog.
    QCOMPARE(dialog.size(), opened);
}

void TestFileDialogs::mergeSubCaptionAndErrors()
{
    TfrmMergeOptions dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("合并导入"));
    // The window title becomes the caption, " - ", and the sub-caption.
    dialog.SetSubCaption(QStringLiteral("按字幕序号合成"));
    QCOMPARE(dialog.SubCaption(), QStringLiteral("按字幕序号合成"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("合并导入 - 按字幕序号合成"));

    // Without a file OK is refused; a file chosen in the import dialog lets it through.
    QVERIFY(!ClickOk(dialog));
    // The first OK, before any file, is refused with this message.
    QCOMPARE(dialog.Problem(), QStringLiteral("请输入或选择要合并导入的字幕文件。"));
    TFakeChooser chooser;
    chooser.Answers << QStringLiteral("/subs/second.srt");
    dialog.SetImportDialog(chooser.Chooser());
    // The chooser is installed only now, so the first refused OK could not have used it.
    Click(dialog, QStringLiteral("btnSelectFile"));
    QCOMPARE(dialog.ImportFileName(), QStringLiteral("/subs/second.srt"));
    QVERIFY(ClickOk(dialog));

    // -1 leaves no merge position selected; MergePosition then throws a std::exception, whose
    // message ThrownMessage returns.
    SetControl(dialog, QStringLiteral("grpMergePosition"), -1);
    QCOMPARE(ThrownMessage([&] { dialog.MergePosition(); }), QStringLiteral("Unexpected Option"));
}

void TestFileDialogs::textImportSeparators_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("separator");
    // An empty option column means no separator option is left checked; the custom text only
    // matters in rows that choose the custom option.
    QTest::newRow("one per line") << "optSingleLine" << "" << "\r\n";
    QTest::newRow("empty lines") << "optEmptyLineAsSeparator" << "" << "\r\n\r\n";
    QTest::newRow("custom") << "optCustomSeparator" << "##" << "##";
    QTest::newRow("custom over two lines") << "optCustomSeparator" << "--\n" << "--\r\n";
    QTest::newRow("none selected") << "" << "" << "";
}

void TestFileDialogs::textImportSeparators()
{
    QFETCH(QString, option);
    QFETCH(QString, custom);
    QFETCH(QString, separator);
    TfrmTextImportOptions dialog;
    QWidget *customField = Control(dialog, QStringLiteral("edtCustomSeparator"));
    QVERIFY(Control<QAbstractButton>(dialog, QStringLiteral("optSingleLine"))->isChecked());
    QVERIFY(!customField->isEnabled());
    // Qt refuses to uncheck the last checked button of an auto-exclusive group, so exclusivity is
    // turned off first to leave no option checked.
    if (option.isEmpty()) {
        auto *selected = Control<QAbstractButton>(dialog, QStringLiteral("optSingleLine"));
        selected->setAutoExclusive(false);
        selected->setChecked(false);
    } else {
        Click(dialog, option);
    }
    QCOMPARE(customField->isEnabled(), option == QStringLiteral("optCustomSeparator"));
    // The custom field is filled even while disabled; the expected separator shows it counts only
    // for optCustomSeparator.
    SetControl(dialog, QStringLiteral("edtCustomSeparator"), custom);
    SetControl(dialog, QStringLiteral("edtImportText"), QStringLiteral("第一行\n第二行"));
    QVERIFY(ClickOk(dialog));
    QCOMPARE(dialog.Separator(), separator);
    // The memo's \n line breaks come back from Text() as \r\n.
    QCOMPARE(dialog.Text(), QStringLiteral("第一行\r\n第二行"));
}

void TestFileDialogs::textImportJoinsEmptyLineRunsOnOk_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    const QString emptyLines = QStringLiteral("optEmptyLineAsSeparator");
    // With empty lines as separators a run of empty lines shrinks to one: "a\n\n\nb\n\n" keeps one
    // empty line between a and b and one break after b, giving "a\r\n\r\nb\r\n".
    QTest::newRow("runs shrink to one, one trailing break") << emptyLines << "a\n\n\nb\n\n" << "a\r\n\r\nb\r\n";
    QTest::newRow("leading empty lines go") << emptyLines << "\n\na\n\nb" << "a\r\n\r\nb";
    // A line holding a blank is not empty, so it is kept and the empty line after it still
    // separates.
    QTest::newRow("blanks are not empty") << emptyLines << "a\n \n\nb" << "a\r\n \r\n\r\nb";
    QTest::newRow("nothing to join") << emptyLines << "a\n\nb" << "a\r\n\r\nb";
    // Any other option only converts \n to \r\n and keeps every empty line.
    QTest::newRow("other options keep the text") << "optSingleLine" << "\n\na\n\n\nb\n\n" << "\r\n\r\na\r\n\r\n\r\nb\r\n\r\n";
}

void TestFileDialogs::textImportJoinsEmptyLineRunsOnOk()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    TfrmTextImportOptions dialog;
    Click(dialog, option);
    SetControl(dialog, QStringLiteral("edtImportText"), typed);
    QVERIFY(ClickOk(dialog));
    QCOMPARE(dialog.Text(), text);
    // The field shows the joined text too.
    QCOMPARE(TOptionsDialog::CrLfLines(Control<QPlainTextEdit>(dialog, QStringLiteral("edtImportText"))->toPlainText()),
             text);
}

void TestFileDialogs::textImportLoadsAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("你好\r\nworld\r\n").toUtf8();
    QTest::newRow("UTF-8") << QStringLiteral("你好\nworld").toUtf8();
    // 18 bytes are the nine UTF-16 code units of "你好\r\nworld", two bytes each, without the
    // terminating zero.
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(u"你好\r\nworld"), 18);
    // Like every row, these bytes must load as the same two lines.
    QTest::newRow("GB18030") << QByteArray("\xC4\xE3\xBA\xC3\r\nworld\r\n");
}

// "打开文件..." replaces the text with the file's lines, read as subtitle files are read, and
// proposes the last file's name, without its folder, the next time.
void TestFileDialogs::textImportLoadsAFile()
{
    QFETCH(QByteArray, bytes);
    const QString path = FDir.filePath(QStringLiteral("lines.txt"));
    QVERIFY(WriteAll(path, bytes));
    TfrmTextImportOptions dialog;
    TFakeChooser chooser;
    chooser.Answers << path;
    dialog.SetOpenDialog(chooser.Chooser());
    SetControl(dialog, QStringLiteral("edtImportText"), QStringLiteral("old text"));
    // The loaded lines replace "old text", and the trailing break of the first row is not kept in
    // Text().
    Click(dialog, QStringLiteral("btnLoadFromFile"));
    QCOMPARE(dialog.Text(), QStringLiteral("你好\r\nworld"));
    // Answers is now empty, so this second click is a cancel and the text stays as loaded.
    Click(dialog, QStringLiteral("btnLoadFromFile"));
    QCOMPARE(dialog.Text(), QStringLiteral("你好\r\nworld"));
    // The first proposal is empty because no file has been loaded yet; the second is the loaded
    // file's name without its folder.
    QCOMPARE(chooser.Proposals, (QStringList{QString(), QStringLiteral("lines.txt")}));
    QVERIFY(dialog.Problem().isEmpty());
}

void TestFileDialogs::textImportReportsAFileItCannotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // No bytes, so no file is written and opening fails.
    QTest::newRow("missing") << "missing.txt" << QByteArray() << "无法打开文件";
    // Valid text followed by a lone 0xFF byte, which no encoding reads in full.
    QTest::newRow("a byte no encoding reads") << "damaged.txt"
                                              << QString::fromUtf8("你好，世界。我们明天见\r\n").toUtf8() + "\xFF" << "无法完整读出文件";
}

void TestFileDialogs::textImportReportsAFileItCannotRead()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = FDir.filePath(name);
    // An empty byte column means the file is never written.
    if (!bytes.isEmpty())
        QVERIFY(WriteAll(path, bytes));
    TfrmTextImportOptions dialog;
    TFakeChooser chooser;
    chooser.Answers << path;
    dialog.SetOpenDialog(chooser.Chooser());
    SetControl(dialog, QStringLiteral("edtImportText"), QStringLiteral("kept"));
    Click(dialog, QStringLiteral("btnLoadFromFile"));
    // A failed load keeps the field's text unchanged.
    QCOMPARE(dialog.Text(), QStringLiteral("kept"));
    // The problem is printed when the check fails.
    QVERIFY2(dialog.Problem().contains(message) && dialog.Problem().contains(name), qPrintable(dialog.Problem()));
    // The dialog stays usable: OK closes it with the text as it was.
    QVERIFY(ClickOk(dialog));
    // A successful OK clears the problem from the failed load.
    QVERIFY(dialog.Problem().isEmpty());
}

CUEMILL_TEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
