/*
 * Checks that, with the English interface installed, no readable text carries a Han character:
 * action captions and tooltips, the main window, each command's dialog, the file-dialog type
 * lists, message boxes and the history list. A second check requires that the Chinese interface
 * carries no Latin word outside a set of allowed names. Texts are gathered as "name [Class]: text"
 * lines. WithHan and WithEnglish return only the offending lines, so a failing check prints them.
 * TNumberFixture opens a file of digit-only subtitles, so anything found comes from the interface
 * and not from the data.
 */
#include "ScreenTexts.h"
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/config/LanguageSetting.h"
#include "app/dialogs/LanguageDialog.h"
#include "app/dialogs/SnapToShotCutsOptions.h"
#include "app/grid/HistoryList.h"
#include "core/InterfaceLanguage.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace {

// The command that names the language in both, so that either reader finds it.
const QString LanguageCaption = QStringLiteral("Language / 语言");

// Returns each line holding at least one Han character. Lines ending with the bilingual language
// caption or with ": 中文" are skipped, because the Chinese name of the language is expected in
// every interface. For example, "actLanguage [QAction]: Language / 语言" is skipped, while any label
// whose text is Chinese is returned.
QStringList WithHan(const QStringList &texts)
{
    // The pattern is static, so it is compiled once for all calls. \p{Han} matches any character
    // of the Han script.
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    QStringList found;
    for (const QString &text : texts) {
        if (han.match(text).hasMatch() && !text.endsWith(LanguageCaption) && !text.endsWith(u": 中文"))
            found << text;
    }
    return found;
}

// Latin words in a Chinese text that are not names: of the program and its maker, of formats,
// encodings and keys, of files and folders, or of the English language itself.
QStringList WithEnglish(const QStringList &texts)
{
    // A word is two or more Latin letters in a row, so single letters are never checked.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z]+"));
    // The allowed words, split on single spaces and compared case-insensitively. Each match is a
    // single word, so names made of several parts are listed as their separate words.
    static const QStringList names = QStringLiteral(
        "Cuemill Tarnwick SRT SSA ASS WebVTT VTT TTML DFXP SBV YouTube LRC BCC JSON MicroDVD SAMI "
        "UTF BOM Unicode LE BE GB Big HKSCS Shift JIS EUC JP KR Windows ISO KOI English Language "
        "Ctrl Alt Space Tab Enter Esc PgUp PgDown Del F")
                                         .split(u' ');
    QStringList found;
    for (const QString &text : texts) {
        // What the walk adds in front ("btnOK [QPushButton]: ") is no screen text.
        QString shown = text.section(QStringLiteral("]: "), 1);
        // Drops every whitespace-free run that holds a slash or a dot, so paths, file names and
        // patterns are not read as words. For example, in "TTML/DFXP 字幕 (*.ttml *.dfxp *.xml)"
        // every Latin run is removed.
        shown.remove(QRegularExpression(QStringLiteral("\\S*[/.]\\S*")));
        for (const QRegularExpressionMatch &match : word.globalMatch(shown)) {
            // One unlisted word is enough: the line is reported once and its remaining words are
            // not looked at.
            if (!names.contains(match.captured(), Qt::CaseInsensitive)) {
                found << text;
                break;
            }
        }
    }
    return found;
}

// A shown window on a file whose subtitles hold digits only: no language in the data.
struct TNumberFixture : TWindowFixture {
    // Show receives the path that WriteSrt returns, so the window starts with three records whose
    // texts are 1, 22 and 333.
    TNumberFixture()
    {
        Show({WriteSrt(QStringLiteral("1.srt"), {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333")})});
    }
};

} // namespace

// The English interface: every text the user reads comes through the translation, and the
// Chinese one keeps no English beside names.
class TestEnglishInterface : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void everyActionHasAnEnglishCaption();
    void mainWindowShowsNoChinese();
    void dialogsShowNoChinese_data();
    void dialogsShowNoChinese();
    void snapDialogShowsNoChinese();
    void fileDialogTypesAreEnglish();
    void messagesAndLowerLayerErrorsAreEnglish();
    void historyStepsShowInTheChosenLanguage();
    void chineseInterfaceShowsNoEnglish();
    void languageCommandKeepsTheChoiceAndRestarts();
    void languageSettingOverridesTheSystem();
};

void TestEnglishInterface::init()
{
    // Runs before every test function. Reinstalling English here undoes any switch to Chinese that
    // an earlier test made, and QVERIFY fails the test if the translation cannot be installed.
    QVERIFY(InterfaceLanguage::Install(TInterfaceLanguage::English));
}

void TestEnglishInterface::cleanupTestCase()
{
    // Switches back to Chinese after all tests have run; the result of the install is not checked.
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
}

void TestEnglishInterface::everyActionHasAnEnglishCaption()
{
    // The registry is built after init has installed English, so its captions should already be
    // English.
    TActionRegistry registry;
    QStringList texts;
    for (QAction *action : registry.Actions()) {
        // An empty caption would pass the Han check, so emptiness is checked on its own, naming
        // the action if it fails.
        QVERIFY2(!action->text().isEmpty(), qPrintable(action->objectName()));
        // The caption and the tooltip are both checked. Each gets the same "name [Class]: " prefix
        // as walked widgets, so failures read alike.
        texts << action->objectName() + QStringLiteral(" [QAction]: ") + action->text()
              << action->objectName() + QStringLiteral(" [QAction]: ") + action->toolTip();
    }
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
    // A spot check that the caption is the expected English text and not merely free of Han
    // characters.
    QCOMPARE(registry.Action(TActionId::actMoveTime)->text(), QStringLiteral("Shift Times"));
    // The language command keeps its bilingual caption in the English interface; WithHan lets that
    // caption through.
    QCOMPARE(registry.Action(TActionId::actLanguage)->text(), LanguageCaption);
}

void TestEnglishInterface::mainWindowShowsNoChinese()
{
    TNumberFixture fixture;
    // Shows the timing column so that its texts are among those walked.
    fixture.Run(TActionId::actShowTimingColumn);
    const QStringList texts = ScreenTexts(fixture.Window.get());
    // Guards against a walk that finds almost nothing and so passes without checking anything.
    QVERIFY(texts.size() > 100);
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
    // An ampersand in a tab or an action would turn into a shortcut mark.
    const QStringList marked = texts.filter(QRegularExpression(QStringLiteral("\\[(QTabBar|QAction)\\]: .*&")));
    QVERIFY2(marked.isEmpty(), qPrintable(marked.join(u'\n')));
}

void TestEnglishInterface::dialogsShowNoChinese_data()
{
    // Each row names one command; running that command must open exactly one modal dialog.
    QTest::addColumn<TActionId>("command");
    QTest::newRow("shift") << TActionId::actMoveTime;
    QTest::newRow("stretch start") << TActionId::actResizeTimeFrom;
    QTest::newRow("stretch end") << TActionId::actResizeTimeTo;
    QTest::newRow("scale") << TActionId::actScaleTime;
    QTest::newRow("add affix") << TActionId::actAddAffix;
    QTest::newRow("remove affix") << TActionId::actRemoveAffix;
    QTest::newRow("delete characters") << TActionId::actDeleteAffixString;
    QTest::newRow("trim") << TActionId::actTrimWhiteSpace;
    QTest::newRow("delete empty") << TActionId::actDeleteEmptySubTitle;
    QTest::newRow("chinese") << TActionId::actConvertS2TW;
    QTest::newRow("split") << TActionId::actSplitSub;
    QTest::newRow("import text") << TActionId::actImportText;
    QTest::newRow("export") << TActionId::actExport;
    QTest::newRow("merge") << TActionId::actMergeByTimeFrom;
    QTest::newRow("reopen encoding") << TActionId::actReopenWithEncoding;
    QTest::newRow("save encoding") << TActionId::actSaveFileAsEncoding;
    QTest::newRow("about") << TActionId::actAbout;
    QTest::newRow("keys") << TActionId::actShortcutList;
    QTest::newRow("language") << TActionId::actLanguage;
}

void TestEnglishInterface::dialogsShowNoChinese()
{
    QFETCH(TActionId, command);
    TNumberFixture fixture;
    QStringList texts;
    // The fake dialog layer calls this answer when the dialog runs modally. It collects the
    // dialog's texts and then returns Rejected as the dialog's result.
    fixture.Dialogs->DialogAnswers << [&texts](QDialog &dialog) {
        texts = ScreenTexts(&dialog);
        return int(QDialog::Rejected);
    };
    fixture.Run(command);
    // Exactly one modal dialog opened, so the collected texts belong to this command's own dialog.
    QCOMPARE(fixture.Dialogs->ModalDialogs.size(), 1);
    // An empty list would pass the Han check, so the dialog must have produced some texts.
    QVERIFY(!texts.isEmpty());
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
}

// Its command waits for the film's cuts, which the fake player has none of.
void TestEnglishInterface::snapDialogShowsNoChinese()
{
    // The dialog is constructed directly instead of through its command, and is walked without
    // being shown.
    TfrmSnapToShotCutsOptions dialog(3, 2);
    const QStringList texts = ScreenTexts(&dialog);
    QVERIFY(!texts.isEmpty());
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
}

// The file dialogs' type lists are made before the language is chosen; they show translated.
void TestEnglishInterface::fileDialogTypesAreEnglish()
{
    QStringList texts;
    for (const TFileDialogKind *kind : {&MainDialogs::Open, &MainDialogs::Save, &MainDialogs::Import,
                                        &MainDialogs::Export, &MainDialogs::OpenVideo}) {
        // Each kind's filter string is split into its entries. Each entry is tagged with the
        // kind's name, the way the walk tags a widget.
        for (const QString &filter : MainDialogs::NameFilters(kind->Filter))
            texts << QString::fromLatin1(kind->Name) + QStringLiteral(" [QFileDialog]: ") + filter;
    }
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
    // The first Save entry is compared word for word, so a translation that only drops the Han
    // text would still fail.
    QCOMPARE(MainDialogs::NameFilters(MainDialogs::Save.Filter).first(), QStringLiteral("SRT subtitles (*.srt)"));
}

void TestEnglishInterface::messagesAndLowerLayerErrorsAreEnglish()
{
    TNumberFixture fixture;
    // Queued for the delete question; the box is recorded whatever the answer.
    fixture.Dialogs->Answers << QMessageBox::No;
    fixture.Run(TActionId::actDeleteRec);
    // A file the formats layer refuses: it is a folder.
    fixture.Dialogs->Files << fixture.Dir.path();
    // Open takes the queued folder path. The failure comes from the layer below, and its message
    // must also reach the user in English.
    fixture.Run(TActionId::actOpenFile);
    // One box from each command: first the delete question, then the open failure.
    QCOMPARE(fixture.Dialogs->Boxes.size(), 2);
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, QStringLiteral("Delete the selected subtitles?"));
    QVERIFY2(fixture.Dialogs->Boxes[1].Text.startsWith(QStringLiteral("Cannot open")), qPrintable(fixture.Dialogs->Boxes[1].Text));
    QStringList texts;
    for (const TFakeDialogs::TBox &box : fixture.Dialogs->Boxes)
        texts << QStringLiteral("box [QMessageBox]: ") + box.Caption << QStringLiteral("box [QMessageBox]: ") + box.Text;
    QVERIFY2(WithHan(texts).isEmpty(), qPrintable(WithHan(texts).join(u'\n')));
}

void TestEnglishInterface::historyStepsShowInTheChosenLanguage()
{
    TNumberFixture fixture;
    // Renumbering adds one history step after the opening step.
    fixture.Run(TActionId::actResetNos);
    // The history keeps the step's source text, as a recovery copy does...
    QCOMPARE(fixture.Steps().last(), QStringLiteral("整理序号"));
    // ...and the list shows it in the language of the interface.
    QAbstractItemModel *model = fixture.Window->HistoryList()->model();
    // Column 1 holds the step name as shown. The last row is the newest step and row 0 is the
    // opening one.
    QCOMPARE(model->index(model->rowCount() - 1, 1).data().toString(), QStringLiteral("Renumber"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Open"));
    // The model is not rebuilt: the same index now reads in Chinese, so the list translates when
    // it displays the step.
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
    QCOMPARE(model->index(model->rowCount() - 1, 1).data().toString(), QStringLiteral("整理序号"));
}

void TestEnglishInterface::chineseInterfaceShowsNoEnglish()
{
    // Installed before the fixture is built, so the window and its actions are created in Chinese.
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
    TNumberFixture fixture;
    fixture.Run(TActionId::actShowTimingColumn);
    QStringList texts = ScreenTexts(fixture.Window.get());
    for (const TActionId command : {TActionId::actMoveTime, TActionId::actScaleTime, TActionId::actAddAffix,
                                    TActionId::actTrimWhiteSpace, TActionId::actConvertS2T, TActionId::actSplitSub,
                                    TActionId::actImportText, TActionId::actExport, TActionId::actMergeByNo,
                                    TActionId::actSaveFileAsEncoding, TActionId::actAbout, TActionId::actShortcutList,
                                    TActionId::actLanguage}) {
        // Texts accumulate with += across all the commands and are checked together at the end.
        fixture.Dialogs->DialogAnswers << [&texts](QDialog &dialog) {
            texts += ScreenTexts(&dialog);
            return int(QDialog::Rejected);
        };
        fixture.Run(command);
    }
    // Thirteen commands each opened one dialog, so none of them was skipped.
    QCOMPARE(fixture.Dialogs->ModalDialogs.size(), 13);
    QVERIFY2(WithEnglish(texts).isEmpty(), qPrintable(WithEnglish(texts).join(u'\n')));
}

void TestEnglishInterface::languageCommandKeepsTheChoiceAndRestarts()
{
    TNumberFixture fixture;
    const QString file = fixture.Commander().FileName();
    // Ticks the Chinese option and accepts, as a user choosing Chinese would.
    const auto chooseChinese = [](QDialog &dialog) {
        dialog.findChild<QRadioButton *>(QStringLiteral("optChinese"))->setChecked(true);
        return int(QDialog::Accepted);
    };
    // Declined: the choice is kept for the next start, the window goes on in its language.
    fixture.Dialogs->DialogAnswers << chooseChinese;
    // The restart question that follows the dialog is answered No.
    fixture.Dialogs->Answers << QMessageBox::No;
    fixture.Run(TActionId::actLanguage);
    // LanguageSetting::Read returns the stored code, even though the running interface stays
    // English.
    QCOMPARE(LanguageSetting::Read(fixture.IniFile()), QStringLiteral("zh"));
    QCOMPARE(InterfaceLanguage::Current(), TInterfaceLanguage::English);
    QVERIFY(fixture.Dialogs->Restarts.isEmpty());
    QVERIFY(fixture.Window->isVisible());
    // The question is asked in the language chosen.
    QCOMPARE(fixture.Dialogs->Boxes.last().Text, QStringLiteral("新的语言将在 Cuemill 重新启动后使用。现在重新启动吗？"));

    // Accepted: the window closes and the program starts again on the same file.
    fixture.Dialogs->DialogAnswers << chooseChinese;
    // This time the restart question is answered Yes.
    fixture.Dialogs->Answers << QMessageBox::Yes;
    fixture.Run(TActionId::actLanguage);
    // One restart is recorded, and its arguments are just the open file's name.
    QCOMPARE(fixture.Dialogs->Restarts, QList<QStringList>{QStringList{file}});
    QVERIFY(!fixture.Window->isVisible());
    // Accepting the restart also switches the language in this process.
    QCOMPARE(InterfaceLanguage::Current(), TInterfaceLanguage::Chinese);
}

void TestEnglishInterface::languageSettingOverridesTheSystem()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("cuemill.ini"));
    // An ini holding only another section has no language entry, so Read returns an empty string
    // and Choose falls back to the system language.
    QVERIFY(WriteAll(ini, "[Recent]\nFile1=/a.srt\n"));
    QCOMPARE(LanguageSetting::Read(ini), QString());
    QCOMPARE(InterfaceLanguage::Choose(LanguageSetting::Read(ini)), InterfaceLanguage::ForSystem());
    // Each Write replaces the stored choice, and Choose then prefers it over the system language.
    LanguageSetting::Write(ini, TInterfaceLanguage::English);
    QCOMPARE(InterfaceLanguage::Choose(LanguageSetting::Read(ini)), TInterfaceLanguage::English);
    LanguageSetting::Write(ini, TInterfaceLanguage::Chinese);
    QCOMPARE(InterfaceLanguage::Choose(LanguageSetting::Read(ini)), TInterfaceLanguage::Chinese);
    // The other settings stay as they were.
    QVERIFY(ReadAll(ini).startsWith("[Recent]\nFile1=/a.srt\n"));
}

CUEMILL_TEST_MAIN(TestEnglishInterface)
#include "tst_englishinterface.moc"
