/*
 * Tests what the main window starts from and keeps: timing of new subtitles, the title, the recent
 * list, the sizes of the grid, preview and history, first-start bounds, and what the scope dialogs
 * put in their fields. TStateFixture extends TWindowFixture. ShowFour can write settings, then
 * shows four records and opens a film so player commands have media. Focus makes one row the whole
 * selection, and ScopeIndex finds a scope item by its caption. Each test builds its own fixture
 * and queues its dialog answers as lambdas before running the command that opens the dialog.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"
#include "app/dialogs/tst_dialog_controls.h"

#include "app/config/GlobalConfig.h"
#include "app/config/IniFile.h"
#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/grid/SubTitleGrid.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using A = TActionId;

// Records i = 0..3 run from i+1 s to i+1.5 s.
const QStringList StateRecords{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")};

struct TStateFixture : TWindowFixture {
    TfrmMain &ShowFour(const QString &ini = QString())
    {
        // The settings are written before Show, so the window starts with them;
        // newSubtitleDurationIsASetting relies on this.
        if (!ini.isEmpty())
            WriteAll(IniFile(), ini.toUtf8());
        TfrmMain &window = Show({WriteSrt(QStringLiteral("film.srt"), StateRecords)});
        // The file dialog's answer is queued before the open command that asks for it.
        Dialogs->Files << Path(QStringLiteral("film.mkv"));
        Run(A::actOpenVideoFile);
        return window;
    }
    void Focus(int row) const
    {
        // Focusing alone may leave other rows selected; selecting only the focused row gives range
        // commands such as "current to last" their start.
        Window->SubTitleGrid()->FocusRow(row);
        Window->SelectFocusedRowOnly();
    }
    // Joined with '|' so a test compares both times with one string such as
    // "00:00:10,000|00:00:12,000".
    QString Current() const { return Table().CurrentTimeFrom() + u'|' + Table().CurrentTimeTo(); }
    // The item of the dialog's scope group captioned `caption`.
    static int ScopeIndex(const QDialog &dialog, const QString &caption)
    {
        // The lookup is by caption, so a test does not depend on the order of the group's items.
        auto *group = Control<TRadioGroup>(dialog, QStringLiteral("grpScope"));
        for (int i = 0; i < group->Count(); ++i)
            if (group->Item(i)->text() == caption)
                return i;
        // No item carries that caption.
        return -1;
    }
};

} // namespace

// What the window starts from and keeps: new subtitles that start valid, dialogs that start
// where the user is, the title, the stored layout and the recent list.
class TestMainWindowState : public QObject {
    Q_OBJECT

private slots:
    void newSubtitlesGetTheDefaultDuration_data();
    void newSubtitlesGetTheDefaultDuration();
    void newSubtitleDurationIsASetting();
    void titleNamesTheFileAndUnsavedChanges();
    void commandLineFileIsListedWithItsFolder();
    void gridKeepsItsShareAtAnotherSize();
    void historyStaysInSightAndItsHeightIsKept();
    void firstStartFillsMostOfTheScreen();
    void scaleDialogStartsWithTheRangesTimes();
    void removeAffixOffersTheLastAdded();
    void deleteEmptyWithNothingToDeleteSaysSo();
    void trimmedRowsKeepTheirHeight();
};

void TestMainWindowState::newSubtitlesGetTheDefaultDuration_data()
{
    QTest::addColumn<TActionId>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("player");
    QTest::addColumn<QString>("added");

    // After the last record (4–4.5 s), nothing follows, so the record runs the default 2 s: 10 s
    // to 12 s.
    QTest::newRow("F4 after the last") << A::actNewRecAndPlayerToTimeFrom << 0 << 10.0
                                       << "00:00:10,000|00:00:12,000";
    // The next record starts at 1 s, so the end is that minus the 0.1 s gap: 0.2 s to 0.9 s.
    QTest::newRow("F4, cut a gap before the next") << A::actNewRecAndPlayerToTimeFrom << 0 << 0.2
                                                   << "00:00:00,200|00:00:00,900";
    // The next record starts at 2 s, and 1.9 s would leave only 0.3 s, so the 0.7 s minimum wins:
    // 1.6 s to 2.3 s.
    QTest::newRow("F4, never below the minimum") << A::actNewRecAndPlayerToTimeFrom << 0 << 1.6
                                                 << "00:00:01,600|00:00:02,300";
    // F3 starts the new record where the focused one ends: "four" ends at 4.5 s, plus 2 s.
    QTest::newRow("F3 after the last") << A::actNewRec << 3 << 0.0 << "00:00:04,500|00:00:06,500";
    // "two" ends at 2.5 s and "three" starts at 3 s; 2.9 s would give 0.4 s, so the minimum gives
    // 3.2 s.
    QTest::newRow("F3 before the next") << A::actNewRec << 1 << 0.0 << "00:00:02,500|00:00:03,200";
}

// Each passes the timing checks' minimum duration (0.7 s by default) and ends the gap
// (0.1 s) before the next subtitle where the time allows.
void TestMainWindowState::newSubtitlesGetTheDefaultDuration()
{
    QFETCH(TActionId, command);
    QFETCH(int, row);
    QFETCH(double, player);
    QFETCH(QString, added);
    TStateFixture fixture;
    fixture.ShowFour();
    fixture.Focus(row);
    fixture.Player->SetCurrentPosition(player);
    fixture.Run(command);
    // The new record's times are committed before they are read back.
    fixture.Run(A::actUpdateRec);
    QCOMPARE(fixture.Current(), added);
    QCOMPARE(fixture.Table().RecordCount(), 5);
    QCOMPARE(fixture.Steps().size(), 2);   // one step, undone at once
}

void TestMainWindowState::newSubtitleDurationIsASetting()
{
    TStateFixture fixture;
    // A 3 s duration and a 0.25 s gap replace the defaults.
    fixture.ShowFour(QStringLiteral("[TimingChecks]\nNewSubtitleDurationMs=3000\nNewSubtitleGapMs=250\n"));
    fixture.Player->SetCurrentPosition(20);
    fixture.Run(A::actNewRecAndPlayerToTimeFrom);
    // Nothing follows 20 s, so the full 3 s is used.
    QCOMPARE(fixture.Current(), QStringLiteral("00:00:20,000|00:00:23,000"));
    fixture.Player->SetCurrentPosition(18.5);
    fixture.Run(A::actNewRecAndPlayerToTimeFrom);
    // The record added at 20 s follows, so the end is 20 − 0.25 = 19.75 s, which still passes the
    // 0.7 s minimum.
    QCOMPARE(fixture.Current(), QStringLiteral("00:00:18,500|00:00:19,750"));
    // Closing writes the settings, which are then read back from the file.
    fixture.Window->close();
    TIniFile ini(fixture.IniFile());
    QCOMPARE(ini.ReadInteger(u"TimingChecks", u"NewSubtitleDurationMs", 0), 3000);
    QCOMPARE(ini.ReadInteger(u"TimingChecks", u"NewSubtitleGapMs", 0), 250);
}

void TestMainWindowState::titleNamesTheFileAndUnsavedChanges()
{
    TStateFixture fixture;
    TfrmMain &window = fixture.ShowFour();
    QCOMPARE(window.windowTitle(), QStringLiteral("film.srt — Cuemill"));
    TypeInto(window.EditPanel()->ContentMemo(), QStringLiteral("x"));
    // An unsaved change puts '*' after the file name.
    QCOMPARE(window.windowTitle(), QStringLiteral("film.srt* — Cuemill"));
    fixture.Run(A::actSaveFile);
    QCOMPARE(window.windowTitle(), QStringLiteral("film.srt — Cuemill"));
    fixture.Dialogs->Answers << QMessageBox::No;
    fixture.Run(A::actNewFile);
    // A new file has no name yet, so the title shows the untitled caption.
    QCOMPARE(window.windowTitle(), QStringLiteral("未命名 — Cuemill"));
}

// A name typed relative to the working folder is listed, and stored, with its folder.
void TestMainWindowState::commandLineFileIsListedWithItsFolder()
{
    TStateFixture fixture;
    const QString path = fixture.WriteSrt(QStringLiteral("movie.srt"), StateRecords);
    const QString before = QDir::currentPath();
    // The file is named relative to the fixture's folder, so the working folder is moved there
    // just for Show and restored at once.
    QDir::setCurrent(fixture.Dir.path());
    fixture.Show({QStringLiteral("movie.srt")});
    QDir::setCurrent(before);
    // The recent list holds the absolute path, not the name as typed.
    QCOMPARE(fixture.Window->GlobalConfig().RecentFilesManager().Files(), QStringList{QFileInfo(path).absoluteFilePath()});
    QCOMPARE(fixture.Table().RecordCount(), 4);
}

void TestMainWindowState::gridKeepsItsShareAtAnotherSize()
{
    TStateFixture fixture;
    TfrmMain &window = fixture.ShowFour();
    window.resize(900, 650);
    QCoreApplication::processEvents();
    // The share is set at one size and must survive a later resize.
    window.SetSubtitleGridShare(700);
    // The size the window is then given, maximised or on another screen.
    window.resize(1800, 900);
    // QTRY_VERIFY polls because the new layout only settles once events run; up to 5 is allowed
    // for rounding.
    QTRY_VERIFY(std::abs(window.SubtitleGridShare() - 700) <= 5);
    // Never less preview than it needs, whatever was stored.
    window.SetSubtitleGridWidth(5000);
    QCoreApplication::processEvents();
    QVERIFY2(window.PreviewPane()->width() >= 220, qPrintable(QString::number(window.PreviewPane()->width())));
}

void TestMainWindowState::historyStaysInSightAndItsHeightIsKept()
{
    TStateFixture fixture;
    TfrmMain &window = fixture.ShowFour();
    QVERIFY(window.HistoryList()->isVisible());
    QVERIFY(window.HistoryHeight() > 0);
    // A height of zero is stored as it stands and is not replaced by a default.
    window.SetHistoryHeight(0);   // dragged away
    window.close();
    QCOMPARE(TIniFile(fixture.IniFile()).ReadInteger(u"MainWindowState", u"HistoryHeight", -1), 0);

    TStateFixture again;
    // The second fixture starts from the first one's stored settings.
    WriteAll(again.IniFile(), ReadAll(fixture.IniFile()));
    again.ShowFour();
    QCOMPARE(again.Window->HistoryHeight(), 0);
}

void TestMainWindowState::firstStartFillsMostOfTheScreen()
{
    // 10% margins and 80% of each side: 1920 → x 192, width 1536; 1040 → y 104, height 832.
    QCOMPARE(TWindowStateManager::FirstStartBounds(QRect(0, 0, 1920, 1040)), QRect(192, 104, 1536, 832));
    // Margins are added to the screen's origin: 1920 + 128 = 2048 and 24 + 100 = 124.
    QCOMPARE(TWindowStateManager::FirstStartBounds(QRect(1920, 24, 1280, 1000)), QRect(2048, 124, 1024, 800));
    // A small screen gives the window what the player beside the grid needs, its title bar
    // included.
    QCOMPARE(TWindowStateManager::FirstStartBounds(QRect(0, 0, 1024, 600)), QRect(102, 0, 819, 576));
    // Here the window gets the screen's whole width, and its height is 24 less than the screen's,
    // as in the case above.
    QCOMPARE(TWindowStateManager::FirstStartBounds(QRect(0, 0, 700, 500)), QRect(0, 0, 700, 476));
    TMainWindowStateManager state;
    // A fresh manager has no bounds until a stored Width and Height are loaded.
    QVERIFY(!state.BoundsStored());
    TStateFixture fixture;
    WriteAll(fixture.IniFile(), "[MainWindowState]\nWidth=700\nHeight=500\n");
    TGlobalConfig config(fixture.IniFile());
    config.LoadConfig();
    QVERIFY(config.MainWindowStateManager().BoundsStored());
}

void TestMainWindowState::scaleDialogStartsWithTheRangesTimes()
{
    TStateFixture fixture;
    fixture.ShowFour();
    fixture.Focus(1);
    QStringList seen;
    // The lambda captures by reference and runs while the dialog is open, recording its fields at
    // each scope.
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        const auto times = [&] {
            return Control<QLineEdit>(dialog, QStringLiteral("edtNewTimeMin"))->text() + u'|'
                   + Control<QLineEdit>(dialog, QStringLiteral("edtNewTimeMax"))->text();
        };
        // All records: first start 1 s, last end 4.5 s.
        SetControl(dialog, QStringLiteral("grpScope"), fixture.ScopeIndex(dialog, QStringLiteral("全部(或已筛选全部)")));
        seen << times();
        // The range from the focused "two" starts at 2 s.
        SetControl(dialog, QStringLiteral("grpScope"), fixture.ScopeIndex(dialog, QStringLiteral("当前到最后一条")));
        seen << times();
        // Times the user typed stay when the range changes.
        Control<QLineEdit>(dialog, QStringLiteral("edtNewTimeMax"))->setText(QStringLiteral("00:00:09,500"));
        // After the user types, neither field changes with the range: the minimum stays at 2 s and
        // the maximum at the typed 9.5 s.
        SetControl(dialog, QStringLiteral("grpScope"), fixture.ScopeIndex(dialog, QStringLiteral("全部(或已筛选全部)")));
        seen << times();
        // Rejected, so nothing is scaled.
        return int(QDialog::Rejected);
    };
    fixture.Run(A::actScaleTime);
    QCOMPARE(seen, (QStringList{"00:00:01,000|00:00:04,500", "00:00:02,000|00:00:04,500",
                                "00:00:02,000|00:00:09,500"}));
}

void TestMainWindowState::removeAffixOffersTheLastAdded()
{
    TStateFixture fixture;
    fixture.ShowFour();
    fixture.Dialogs->DialogAnswers << [](QDialog &dialog) {
        // The tags are added to every record, so the current one starts with "<i>".
        SetControls(dialog, {{"edtPrefix", "<i>"}, {"edtPostfix", "</i>"},
                             {"grpScope", TStateFixture::ScopeIndex(dialog, QStringLiteral("全部(或已筛选全部)"))}});
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actAddAffix);
    QCOMPARE(fixture.Table().CurrentContent().left(3), QStringLiteral("<i>"));
    QStringList offered;
    // The remove dialog is read, not run: it must offer the prefix and postfix just added.
    fixture.Dialogs->DialogAnswers << [&](QDialog &dialog) {
        offered << Control<QLineEdit>(dialog, QStringLiteral("edtPrefix"))->text()
                << Control<QLineEdit>(dialog, QStringLiteral("edtPostfix"))->text();
        return int(QDialog::Rejected);
    };
    fixture.Run(A::actRemoveAffix);
    QCOMPARE(offered, (QStringList{"<i>", "</i>"}));
}

void TestMainWindowState::deleteEmptyWithNothingToDeleteSaysSo()
{
    TStateFixture fixture;
    fixture.ShowFour();
    fixture.Dialogs->DialogAnswers << [](QDialog &dialog) {
        SetControl(dialog, QStringLiteral("grpScope"), TStateFixture::ScopeIndex(dialog, QStringLiteral("全部(或已筛选全部)")));
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // None of the four records is empty, so the count stays at 4 and a single message says so.
    fixture.Run(A::actDeleteEmptySubTitle);
    QCOMPARE(fixture.Table().RecordCount(), 4);
    QCOMPARE(fixture.Dialogs->Texts(), QStringList{QStringLiteral("所选范围内没有空字幕，没有删除任何记录。")});
}

// Trimming leaves no line break after the last line, which would make each row a line taller.
void TestMainWindowState::trimmedRowsKeepTheirHeight()
{
    TStateFixture fixture;
    // Leading and trailing spaces give the trim command something to remove.
    fixture.Show({fixture.WriteSrt(QStringLiteral("blanks.srt"), {QStringLiteral(" one "), QStringLiteral("two  ")})});
    TSubTitleGrid &grid = *fixture.Window->SubTitleGrid();
    // Events run first so the grid has laid out its rows before their height is measured.
    QCoreApplication::processEvents();
    const int height = grid.rowHeight(0);
    fixture.Dialogs->DialogAnswers << [](QDialog &dialog) {
        SetControl(dialog, QStringLiteral("grpScope"), TStateFixture::ScopeIndex(dialog, QStringLiteral("全部(或已筛选全部)")));
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actTrimWhiteSpace);
    QCoreApplication::processEvents();
    // Record 1 is shown in grid row 0, whose height is compared below.
    QCOMPARE(fixture.Table().ValueAt(1, SrtTable::FieldContent).Text(), QStringLiteral("one"));
    QCOMPARE(grid.rowHeight(0), height);
    QCOMPARE(grid.rowHeight(1), height);
}

CUEMILL_TEST_MAIN(TestMainWindowState)
#include "tst_mainwindow_state.moc"
