/*
 * Drives the main window through a TWindowFixture whose fake dialogs answer message boxes, file
 * dialogs and modal dialogs from queued answers. The fakes also record what was shown, so each
 * test checks both the window's state and every question it asked. A test writes its subtitle
 * files and ini settings into the fixture's folder first, then calls Show, which reads them at
 * start-up. Answers must be queued before the command that consumes them. The expected texts are
 * those of the Chinese interface.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/config/GlobalConfig.h"
#include "app/config/IniFile.h"
#include "app/dialogs/AboutDialog.h"
#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/Ribbon.h"

#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>

// The window's life cycle and its file commands, with the boxes and dialogs answered by a fake.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFileOfTheFirstArgument_data();
    void startsWithTheFileOfTheFirstArgument();
    void commandLineFileStaysFirstAfterTheStoredList();
    void closeAsksToSaveChanges_data();
    void closeAsksToSaveChanges();
    void yesThenCancelledSaveAsKeepsTheWindowOpen();
    void typedChangeIsCommittedBeforeTheCloseQuestion();
    void saveAsProposesACopyName_data();
    void saveAsProposesACopyName();
    void newFileAsksOnlyWhenModified();
    void openRecentFileThatIsGone();
    void openRecentKeepsTheFilterOpenClearsIt();
    void windowStateDefaultsAndRestore();
    void windowStateIsStoredOnClose();
    void failingCommandShowsItsMessageAndTheWindowGoesOn();
    void helpCommands();
    void layoutAndFileDialogFilters();
};

void TestMainWindow::startsWithTheFileOfTheFirstArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("status");
    // No argument and a path to a missing file both start an empty, unnamed document without any
    // message box; only an existing file is loaded.
    QTest::newRow("none") << QString() << 0 << QString();
    QTest::newRow("missing file") << QStringLiteral("gone.srt") << 0 << QString();
    QTest::newRow("existing file") << QStringLiteral("movie.srt") << 3 << QStringLiteral("movie.srt");
}

void TestMainWindow::startsWithTheFileOfTheFirstArgument()
{
    QFETCH(QString, argument);
    QFETCH(int, records);
    QFETCH(QString, status);
    TWindowFixture fixture;
    fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
    QStringList arguments;
    if (!argument.isEmpty())
        arguments << fixture.Path(argument);
    TfrmMain &window = fixture.Show(arguments);

    QCOMPARE(fixture.Table().RecordCount(), records);
    QCOMPARE(window.StatusText(), status);
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
    // Every case leaves exactly one history step, open or new, and an unmodified document.
    QCOMPARE(fixture.Steps(), QStringList{records ? QStringLiteral("打开") : QStringLiteral("新建")});
    // The title is the file name, or the untitled name, followed by " — " and the program name.
    QCOMPARE(window.windowTitle(), (records ? QStringLiteral("movie.srt") : QStringLiteral("未命名")) + QStringLiteral(" — Cuemill"));
    QVERIFY(!fixture.Commander().IsModified());
}

void TestMainWindow::commandLineFileStaysFirstAfterTheStoredList()
{
    TWindowFixture fixture;
    const QString stored = fixture.WriteSrt(QStringLiteral("stored.srt"), {QStringLiteral("a")});
    const QString opened = fixture.WriteSrt(QStringLiteral("opened.srt"), {QStringLiteral("b")});
    {
        // The scope closes the writer after UpdateFile, before Show reads the same ini file.
        TIniFile ini(fixture.IniFile());
        ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("0"), stored);
        ini.UpdateFile();
    }
    TfrmMain &window = fixture.Show({opened});
    // The command-line file goes in front of the stored list, not after it.
    QCOMPARE(window.Ribbon()->ApplicationMenu()->RecentFiles(), (QStringList{opened, stored}));
}

void TestMainWindow::closeAsksToSaveChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Yes saves and closes; No closes and leaves the file on disk unchanged; Cancel keeps the
    // window open and the changes in memory.
    QTest::newRow("yes saves and closes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false << false;
}

void TestMainWindow::closeAsksToSaveChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    TWindowFixture fixture;
    const QString file = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一"), QStringLiteral("二")});
    const QByteArray before = ReadAll(file);
    TfrmMain &window = fixture.Show({file});
    // Adding a record marks the document modified, which is what makes closing ask the question.
    fixture.Run(TActionId::actNewRec);
    QVERIFY(fixture.Commander().IsModified());

    fixture.Dialogs->Answers << QMessageBox::StandardButton(answer);
    // close() returns false when the close is refused, so its result must match the window's
    // visibility.
    QCOMPARE(window.close(), closed);
    QCOMPARE(window.isVisible(), !closed);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Caption, QStringLiteral("保存"));
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, QStringLiteral("当前字幕已更改，是否保存？"));
    // The file on disk changes only when Yes saved it.
    QCOMPARE(ReadAll(file) != before, saved);
    if (saved)
        QCOMPARE(ReadAll(file).count("-->"), 3);
    QCOMPARE(fixture.Commander().IsModified(), !saved);
    // Nothing is asked again once the window is closed or the question answered.
    QVERIFY(fixture.Dialogs->FileDialogs.isEmpty());
}

void TestMainWindow::yesThenCancelledSaveAsKeepsTheWindowOpen()
{
    TWindowFixture fixture;
    TfrmMain &window = fixture.Show();
    fixture.Run(TActionId::actNewRec);
    fixture.Dialogs->Answers << QMessageBox::Yes; // the save dialog gets no file: cancelled

    // A new document has no file name, so Yes goes through the save dialog. That dialog returning
    // no file cancels the close, and the added record stays unsaved.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(fixture.Dialogs->FileDialogs, QStringList{QStringLiteral("dlgSave")});
    QCOMPARE(fixture.Table().RecordCount(), 1);
    QVERIFY(fixture.Commander().IsModified());
}

void TestMainWindow::typedChangeIsCommittedBeforeTheCloseQuestion()
{
    TWindowFixture fixture;
    const QString file = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    TfrmMain &window = fixture.Show({file});
    window.activateWindow();
    // Typing into the content memo puts the table into an edit state without posting the change.
    TypeInto(window.EditPanel()->ContentMemo(), QStringLiteral("改"));
    QVERIFY(fixture.Table().State() != TDataSetState::dsBrowse);

    fixture.Dialogs->Answers << QMessageBox::Cancel;
    QVERIFY(!window.close());
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    // Closing posts the pending edit before it asks, so even after Cancel the table is back in
    // browse state and history holds a second step.
    QCOMPARE(fixture.Table().State(), TDataSetState::dsBrowse);
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), QStringLiteral("编辑")}));
}

void TestMainWindow::saveAsProposesACopyName_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("proposal");
    // A new file gets no proposed name.
    QTest::newRow("new file") << QString() << QString();
    // The proposal is the opened file's base name with a copy suffix and no extension. An .ass
    // file gets the same form even though it is saved as SRT.
    QTest::newRow("srt file") << QStringLiteral("movie.srt") << QStringLiteral("movie-副本");
    QTest::newRow("ass file, saved as srt") << QStringLiteral("show.ass") << QStringLiteral("show-副本");
}

void TestMainWindow::saveAsProposesACopyName()
{
    QFETCH(QString, opened);
    QFETCH(QString, proposal);
    TWindowFixture fixture;
    fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    // A minimal SSA/ASS script with one dialogue line, written with CRLF line ends.
    WriteAll(fixture.Path(QStringLiteral("show.ass")),
             "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
             "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
             "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好\r\n");
    TfrmMain &window = fixture.Show(opened.isEmpty() ? QStringList() : QStringList{fixture.Path(opened)});

    // 保存 on a new file, or on a converted script, runs 另存为.
    const QString target = fixture.Path(QStringLiteral("copy.srt"));
    fixture.Dialogs->Files << target;
    fixture.Run(TActionId::actSaveFile);
    // Saving an opened .srt file writes in place with no dialog. A new file and the converted .ass
    // file both go through dlgSave.
    QCOMPARE(fixture.Dialogs->FileDialogs.value(0), opened == QStringLiteral("movie.srt") ? QString() : QStringLiteral("dlgSave"));
    if (opened == QStringLiteral("movie.srt"))
        fixture.Run(TActionId::actSaveFileAs);
    QCOMPARE(fixture.Dialogs->Proposals.value(0), proposal);
    QCOMPARE(window.StatusText(), QStringLiteral("copy.srt"));
    // After the save, the status bar, the top recent entry and the file on disk all name the
    // target, and the document is no longer new.
    QCOMPARE(window.Ribbon()->ApplicationMenu()->RecentFiles().value(0), target);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!fixture.Commander().IsNew());
}

void TestMainWindow::newFileAsksOnlyWhenModified()
{
    TWindowFixture fixture;
    const QString file = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    TfrmMain &window = fixture.Show({file});
    // While the document is unmodified, the new-file command asks nothing and empties the table.
    fixture.Run(TActionId::actNewFile);
    QVERIFY(fixture.Dialogs->Boxes.isEmpty());
    QCOMPARE(window.StatusText(), QString());
    QCOMPARE(fixture.Table().RecordCount(), 0);

    fixture.Run(TActionId::actNewRec);
    fixture.Dialogs->Answers << QMessageBox::Cancel;
    // Once the document is modified, the command asks, and Cancel keeps the one added record.
    fixture.Run(TActionId::actNewFile);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Table().RecordCount(), 1);
}

void TestMainWindow::openRecentFileThatIsGone()
{
    TWindowFixture fixture;
    const QString kept = fixture.WriteSrt(QStringLiteral("kept.srt"), {QStringLiteral("一")});
    const QString gone = fixture.WriteSrt(QStringLiteral("gone.srt"), {QStringLiteral("二")});
    TfrmMain &window = fixture.Show({gone});
    // Opening a second file puts it in front of the recent list.
    window.OpenSubtitleFile(kept);
    QCOMPARE(window.Ribbon()->ApplicationMenu()->RecentFiles(), (QStringList{kept, gone}));
    QFile::remove(gone);

    // Index 1 of the recent pane is the now-missing file. The click reports it, drops it from the
    // list and leaves the open file as it was.
    window.appMenuExtraPaneItemClick(1);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Caption, QStringLiteral("打开最近项目"));
    QCOMPARE(fixture.Dialogs->Boxes[0].Text, QStringLiteral("找不到文件，可能已被删除或移动。\n") + gone);
    QCOMPARE(window.Ribbon()->ApplicationMenu()->RecentFiles(), QStringList{kept});
    QCOMPARE(window.StatusText(), QStringLiteral("kept.srt"));
    QCOMPARE(SrtTexts(fixture.Table()), QStringList{QStringLiteral("一")});
}

void TestMainWindow::openRecentKeepsTheFilterOpenClearsIt()
{
    TWindowFixture fixture;
    const QString first = fixture.WriteSrt(QStringLiteral("a.srt"), {QStringLiteral("甲"), QStringLiteral("乙")});
    const QString second = fixture.WriteSrt(QStringLiteral("b.srt"), {QStringLiteral("甲"), QStringLiteral("乙甲")});
    TfrmMain &window = fixture.Show({first});
    window.OpenSubtitleFile(second);
    // The text 甲 with mode index 1 keeps one of b.srt's two records, and would keep one of a.srt's
    // two as well.
    window.Ribbon()->FilterEdit()->setText(QStringLiteral("甲"));
    window.Ribbon()->FilterModeBox()->setCurrentIndex(1);
    fixture.Run(TActionId::actFilter);
    QCOMPARE(fixture.Table().RecordCount(), 1);

    // The recent pane (index 1 is a.srt) keeps the filter in force.
    window.Ribbon()->ApplicationMenu()->RecentList()->setCurrentRow(1);
    window.appMenuExtraPaneItemClick(1);
    QCOMPARE(window.StatusText(), QStringLiteral("a.srt"));
    // a.srt shows one of its two records, so the filter is still applied.
    QCOMPARE(fixture.Table().RecordCount(), 1);

    // 打开 clears it, even when its dialog is then cancelled.
    fixture.Run(TActionId::actOpenFile);
    QCOMPARE(fixture.Dialogs->FileDialogs, QStringList{QStringLiteral("dlgOpen")});
    // Both records show again and the mode returns to index 0, but the typed text remains.
    QCOMPARE(fixture.Table().RecordCount(), 2);
    QCOMPARE(window.Ribbon()->FilterModeBox()->currentIndex(), 0);
    QCOMPARE(window.Ribbon()->FilterEdit()->text(), QStringLiteral("甲"));
}

void TestMainWindow::windowStateDefaultsAndRestore()
{
    {
        TWindowFixture fixture;
        TfrmMain &window = fixture.Show();
        // A first start fills most of the screen's free area, centred.
        const QRect screen = window.screen()->availableGeometry();
        // The expected size is the first-start bounds for the screen's available area, grown to
        // the window's minimum size if it is smaller.
        QCOMPARE(window.size(), TWindowStateManager::FirstStartBounds(screen).size().expandedTo(window.minimumSize()));
        // The grid's default 500 px gives way where a small first window leaves the preview
        // less than its 220 px.
        QVERIFY2(window.SubtitleGridWidth() == 500 || (window.SubtitleGridWidth() < 500 && window.width() - window.SubtitleGridWidth() <= 240),
                 qPrintable(QString::number(window.SubtitleGridWidth())));
        QCOMPARE(window.EditPanelHeight(), 150);
        // The history under the player gives way to the player's least height, in the
        // smallest window too.
        QWidget *view = fixture.Player->View();
        // Gives the fake player a least height, so the checks below have a fixed figure.
        view->setMinimumHeight(140);
        for (const QSize size : {window.size(), window.minimumSize()}) {
            window.resize(size);
            // Lets the splitters lay out again before the sizes are read.
            QCoreApplication::processEvents();
            // At the minimum size the history may shrink to nothing; at the first-start size it
            // must keep some height.
            QVERIFY(window.HistoryHeight() > 0 || size == window.minimumSize());
            QVERIFY2(view->height() >= 140, qPrintable(QString::number(view->height())));
        }
        // A pane opening under the grid and the player (the waveform does) leaves the column
        // less than the player and the history need: the history hides, the player stays whole.
        window.resize(window.minimumSize());
        auto *central = qobject_cast<QSplitter *>(window.centralWidget());
        QVERIFY(central);
        auto *pane = new QWidget;
        // A pane one third of the window's height is inserted at index 1 of the central splitter,
        // under the grid and the player.
        pane->setMinimumHeight(window.height() / 3);
        central->insertWidget(1, pane);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(view->height() >= 140, qPrintable(QString::number(view->height())));
        QCOMPARE(window.HistoryHeight(), 0);
        // Deleting the pane also removes it from the splitter.
        delete pane;
        // Auto-save starts off, both in the window and in the commander.
        QVERIFY(!window.AutoSave());
        QVERIFY(!fixture.Commander().AutoSave());
    }
    TWindowFixture fixture;
    {
        // The stored state is written before Show: size, grid width, edit panel height and
        // auto-save.
        TIniFile ini(fixture.IniFile());
        ini.WriteInteger(QStringLiteral("MainWindowState"), QStringLiteral("Width"), 900);
        ini.WriteInteger(QStringLiteral("MainWindowState"), QStringLiteral("Height"), 700);
        ini.WriteInteger(QStringLiteral("MainWindowState"), QStringLiteral("SubtitleGridWidth"), 450);
        ini.WriteInteger(QStringLiteral("MainWindowState"), QStringLiteral("EditPanelHeight"), 200);
        ini.WriteBool(QStringLiteral("MainWindowState"), QStringLiteral("AutoSave"), true);
        ini.UpdateFile();
    }
    TfrmMain &window = fixture.Show();
    QCOMPARE(window.size(), QSize(900, 700));
    QCOMPARE(window.SubtitleGridWidth(), 450);
    QCOMPARE(window.EditPanelHeight(), 200);
    // A stored toggle is switched on through its action.
    QVERIFY(window.AutoSave());
    QVERIFY(fixture.Action(TActionId::actAutoSave)->isChecked());
    // Switching on through the action also reaches the commander.
    QVERIFY(fixture.Commander().AutoSave());
}

void TestMainWindow::windowStateIsStoredOnClose()
{
    TWindowFixture fixture;
    const QString file = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    TfrmMain &window = fixture.Show({file});
    // The changed size and grid width and the toggled auto-save must be written when the window
    // closes.
    window.resize(1000, 720);
    window.SetSubtitleGridWidth(420);
    fixture.Run(TActionId::actAutoSave);
    QVERIFY(window.close());

    // A fresh config loaded from the same ini reads back what closing wrote, with the open file as
    // the only recent entry.
    TGlobalConfig stored(fixture.IniFile());
    stored.LoadConfig();
    QCOMPARE(stored.MainWindowStateManager().Width(), 1000);
    QCOMPARE(stored.MainWindowStateManager().Height(), 720);
    QCOMPARE(stored.MainWindowStateManager().SubtitleGridWidth(), 420);
    QVERIFY(stored.MainWindowStateManager().AutoSave());
    QCOMPARE(stored.RecentFilesManager().Files(), QStringList{file});
}

void TestMainWindow::failingCommandShowsItsMessageAndTheWindowGoesOn()
{
    TWindowFixture fixture;
    const QString file = fixture.WriteSrt(QStringLiteral("movie.srt"), {QStringLiteral("一")});
    TfrmMain &window = fixture.Show({file});
    // The path lies in folders that do not exist, so writing it fails.
    fixture.Dialogs->Files << fixture.Path(QStringLiteral("no/such/folder/x.srt"));
    fixture.Run(TActionId::actSaveFileAs);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    // The failure is shown as a critical box with some text.
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Critical);
    QVERIFY(!fixture.Dialogs->Boxes[0].Text.isEmpty());
    // The handler stopped at the failure: the status bar and the recent list are as they were.
    QCOMPARE(window.StatusText(), QStringLiteral("movie.srt"));
    QCOMPARE(window.Ribbon()->ApplicationMenu()->RecentFiles(), QStringList{file});

    // The window still takes commands after the failure: a record is added to the one already
    // loaded.
    fixture.Run(TActionId::actNewRec);
    QCOMPARE(fixture.Table().RecordCount(), 2);
}

void TestMainWindow::helpCommands()
{
    TWindowFixture fixture;
    {
        TIniFile ini(fixture.IniFile());
        // Sets the maker's home page in the ini, while the product page keeps its default.
        ini.WriteString(QStringLiteral("HomePages"), QStringLiteral("Maker"), QStringLiteral("https://maker.test/"));
        ini.UpdateFile();
    }
    fixture.Show();
    // Each help command opens one page through the fake, which records the pages in order.
    fixture.Run(TActionId::actSubHome);
    fixture.Run(TActionId::actTarnwickHome);
    // The About box's link opens the maker's page from the settings, as the help command does.
    fixture.Dialogs->DialogAnswers << [](QDialog &about) {
        // Clicking the label inside the modal About box opens the maker's page a second time.
        QTest::mouseClick(about.findChild<QLabel *>(QStringLiteral("lblHomePage")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    fixture.Run(TActionId::actAbout);
    const QUrl maker(QStringLiteral("https://maker.test/"));
    // The order is the default product page, then the maker's page from its command, then the
    // maker's page from the About link.
    QCOMPARE(fixture.Dialogs->OpenedUrls, (QList<QUrl>{QUrl(THomePages::DefaultProduct), maker, maker}));
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{QStringLiteral("frmAbout")});

    TfrmAbout about(QUrl(QStringLiteral("https://maker.test/")));
    // Built on its own, the About box emits HomePageClicked once for each click on its label.
    QSignalSpy clicked(&about, &TfrmAbout::HomePageClicked);
    QTest::mouseClick(about.HomePageLabel(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(about.windowTitle(), QStringLiteral("关于"));
}

void TestMainWindow::layoutAndFileDialogFilters()
{
    TWindowFixture fixture;
    TfrmMain &window = fixture.Show();
    QCOMPARE(window.minimumSize(), QSize(640, 480));
    // The history list stands below the player, both in sight at once.
    auto *player = window.findChild<QWidget *>(QStringLiteral("wmplayer"));
    QVERIFY(player);
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("mnoDisplayingSubtitle")));
    QWidget *history = window.HistoryList();
    QVERIFY(player->isVisible() && history->isVisible());
    QVERIFY(window.PreviewPane()->isAncestorOf(history) && window.PreviewPane()->isAncestorOf(player));
    // The history's top edge is at or below the player's bottom edge, both mapped to window
    // coordinates.
    QVERIFY(history->mapTo(&window, QPoint()).y() >= player->mapTo(&window, QPoint(0, player->height())).y());
    QVERIFY(history->height() > 0);

    // Every format the program reads, all of them first; SRT and SSA first among the exports.
    const QStringList open = MainDialogs::NameFilters(MainDialogs::Open.Filter);
    QVERIFY2(open.first().startsWith(QStringLiteral("所有支持的字幕 (*.srt *.ssa *.ass *.vtt")), qPrintable(open.first()));
    for (const QString &entry : {QStringLiteral("WebVTT 字幕 (*.vtt)"), QStringLiteral("TTML/DFXP 字幕 (*.ttml *.dfxp *.xml)"),
                                 QStringLiteral("YouTube SBV 字幕 (*.sbv)"), QStringLiteral("LRC 歌词 (*.lrc)"),
                                 QStringLiteral("BCC/JSON 字幕 (*.bcc *.json)"), QStringLiteral("MicroDVD 字幕 (*.sub)"),
                                 QStringLiteral("SAMI 字幕 (*.smi *.sami)"), QStringLiteral("SSA/ASS 字幕 (*.ssa *.ass)")})
        QVERIFY2(open.contains(entry), qPrintable(entry));
    QCOMPARE(open.last(), QStringLiteral("所有文件 (*.*)"));
    const QStringList exports = MainDialogs::NameFilters(MainDialogs::Export.Filter);
    QCOMPARE(exports.mid(0, 3), (QStringList{QStringLiteral("SRT字幕 (*.srt)"), QStringLiteral("SSA字幕 (*.ssa)"),
                                             QStringLiteral("WebVTT 字幕 (*.vtt)")}));
    // The save dialog offers eight entries.
    QCOMPARE(MainDialogs::NameFilters(MainDialogs::Save.Filter).size(), 8);
}

CUEMILL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
