#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/config/FileSessionManager.h"
#include "app/config/GlobalConfig.h"
#include "app/config/IniFile.h"
#include "app/grid/EditPanel.h"
#include "app/grid/SubTitleGrid.h"
#include "app/player/VideoSynchronizer.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

using A = TActionId;

// Records i = 0..4 run from i+1 s to i+1.5 s.
const QStringList Five{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"),
                       QStringLiteral("five")};

// Every command that works on the open video or takes a time from it.
const QList<TActionId> MediaActions{
    A::actCloseVideoFile, A::actPlayerPlay, A::actPlayerPause, A::actPlayerFastForward, A::actPlayerFastBackward,
    A::actPlayerStop, A::actSyncVideoToSubNow, A::actSyncSubToVideoNow, A::actNewRecAndPlayerToTimeFrom,
    A::actPlayerToTimeFrom, A::actPlayerToTimeTo, A::actPlayerToTimeToAndNextRec, A::actMoveCurrentToPlayerTime,
    A::actMoveFirstToCurrentToPlayerTime, A::actMoveCurrentToLastToPlayerTime, A::actMoveSelectedToPlayerTime,
    A::actMoveAllToPlayerTime};

// A shown window on a file of five records, with a video open in the fake player.
struct TPlayerFixture : TWindowFixture {
    explicit TPlayerFixture(const QStringList &texts = Five, bool openVideo = true)
    {
        Show({WriteSrt(QStringLiteral("film.srt"), texts)});
        Window->activateWindow();
        if (openVideo)
            OpenVideo(QStringLiteral("film.mkv"));
    }
    void OpenVideo(const QString &name) const
    {
        Dialogs->Files << Path(name);
        Run(A::actOpenVideoFile);
    }
    TSubTitleGrid &Grid() const { return *Window->SubTitleGrid(); }
    void Focus(int row) const
    {
        Grid().FocusRow(row);
        Window->SelectFocusedRowOnly();
    }
    QString Current() const { return Table().CurrentContent(); }
    TFileSessionManager &Session() const { return Window->GlobalConfig().FileSessionManager(); }
    QTimer *Timer(const char *name) const { return Window->findChild<QTimer *>(QString::fromLatin1(name)); }
    QString Displayed() const
    {
        return Window->findChild<QTextEdit *>(QStringLiteral("mnoDisplayingSubtitle"))->toPlainText();
    }
    // Waits for more than one tick of the sync timer.
    static void PassSyncTicks() { QTest::qWait(700); }
    QStringList Texts() const
    {
        QStringList texts;
        for (int recNo = 1; recNo <= Table().RecordCount(); ++recNo)
            texts << Table().ValueAt(recNo, SrtTable::FieldContent).Text();
        return texts;
    }
    QString TimeFrom(int recNo) const { return Table().ValueAt(recNo, SrtTable::FieldTimeFrom).Text(); }
    QString TimeTo(int recNo) const { return Table().ValueAt(recNo, SrtTable::FieldTimeTo).Text(); }
};

} // namespace

// The video beside the grid, through the window with a fake player: opening and closing, the
// commands that need a video, both directions of synchronisation, the remembered points, the
// display under the video and the record times taken from the player.
class TestMainWindowPlayer : public QObject {
    Q_OBJECT

private slots:
    void mediaCommandsWaitForAVideo();
    void videoThatFailsIsReportedAndClosed();
    void transportGoesToThePlayer();
    void subToVideoNowSeeksIntoTheRecord_data();
    void subToVideoNowSeeksIntoTheRecord();
    void subToVideoOnEmptyTableLeavesThePlayer();
    void videoToSubNowFocusesTheRecordAndRemembers();
    void rememberedPointsLiveAsLongAsTheSubtitleFile();
    void autoSubToVideoFollowsTheFocus();
    void autoSubToVideoSeeksOnEveryLoad();
    void autoVideoToSubFollowsThePlayer();
    void bothSwitchesOnDoNotDriveEachOther();
    void syncTickLeavesABusyUserAlone();
    void locateUnderAFilterFocusesAShownRecord();
    void displayShowsTheSubtitlesAtThePlayer();
    void playerTimeIntoTheRecord();
    void playerTimeCommandsRecordTheirSteps_data();
    void playerTimeCommandsRecordTheirSteps();
    void newRecordAtPlayerTimeReadsThePlayerFirst();
    void moveRecordsToPlayerTime_data();
    void moveRecordsToPlayerTime();
    void storedSwitchesAreAppliedAndStored();
    void closingStopsTheTimersBeforeTheVideo();
};

void TestMainWindowPlayer::mediaCommandsWaitForAVideo()
{
    TPlayerFixture fixture(Five, false);
    for (TActionId id : MediaActions + QList<TActionId>{A::actPrevSubToVideo, A::actPrevVideoToSub})
        QVERIFY2(!fixture.Action(id)->isEnabled(), qPrintable(ActionName(id)));
    for (TActionId id : {A::actOpenVideoFile, A::actSyncSubToVideoAuto, A::actSyncVideoToSubAuto})
        QVERIFY2(fixture.Action(id)->isEnabled(), qPrintable(ActionName(id)));
    // F5 with no video would set the start to 00:00:00,000; it does nothing.
    fixture.Focus(2);
    fixture.Run(A::actPlayerToTimeFrom);
    QCOMPARE(fixture.TimeFrom(3), QStringLiteral("00:00:03,000"));
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")});

    fixture.Run(A::actOpenVideoFile);   // cancelled
    QCOMPARE(fixture.Dialogs->FileDialogs, QStringList{QStringLiteral("dlgOpenVideoFile")});
    QCOMPARE(QString::fromUtf8(MainDialogs::OpenVideo.Title), QStringLiteral("打开视频"));
    QCOMPARE(MainDialogs::NameFilters(MainDialogs::OpenVideo.Filter),
             (QStringList{QStringLiteral("视频文件 (*.avi *.rm *.rmvb *.mpg *.mpeg *.wmv *.mkv *.ogm *.mp4 *.m4v *.mov "
                                                         "*.webm *.ts *.m2ts *.flv)"),
                          QStringLiteral("音频文件 (*.wav *.mp3 *.m4a *.aac *.flac *.ogg *.opus)"),
                          QStringLiteral("所有文件 (*.*)")}));
    QVERIFY(!fixture.Player->IsMediaOpen());
    fixture.OpenVideo(QStringLiteral("film.mkv"));
    QCOMPARE(fixture.Player->Calls, QStringList{QStringLiteral("Open ") + fixture.Path(QStringLiteral("film.mkv"))});
    for (TActionId id : MediaActions)
        QVERIFY2(fixture.Action(id)->isEnabled(), qPrintable(ActionName(id)));
    QVERIFY(!fixture.Action(A::actPrevSubToVideo)->isEnabled());

    fixture.Run(A::actCloseVideoFile);
    QVERIFY(!fixture.Player->IsMediaOpen());
    for (TActionId id : MediaActions)
        QVERIFY2(!fixture.Action(id)->isEnabled(), qPrintable(ActionName(id)));
}

void TestMainWindowPlayer::videoThatFailsIsReportedAndClosed()
{
    TPlayerFixture fixture(Five, false);
    fixture.Player->OpenFailure = QStringLiteral("无法打开视频“broken.mkv”");
    fixture.OpenVideo(QStringLiteral("broken.mkv"));
    QCOMPARE(fixture.Dialogs->Texts(), QStringList{QStringLiteral("无法打开视频“broken.mkv”")});
    QVERIFY(!fixture.Action(A::actPlayerPlay)->isEnabled());

    fixture.OpenVideo(QStringLiteral("film.mkv"));
    fixture.Run(A::actPlayerPlay);
    fixture.Player->FailWhilePlaying(QStringLiteral("播放视频“film.mkv”时出错"));
    QCOMPARE(fixture.Dialogs->Texts().last(), QStringLiteral("播放视频“film.mkv”时出错"));
    QVERIFY(!fixture.Action(A::actPlayerPlay)->isEnabled());
    QVERIFY(!fixture.Action(A::actCloseVideoFile)->isEnabled());
    // The editor goes on working.
    fixture.Run(A::actNewRec);
    QCOMPARE(fixture.Table().RecordCount(), 6);
}

void TestMainWindowPlayer::transportGoesToThePlayer()
{
    TPlayerFixture fixture;
    fixture.Player->Calls.clear();
    for (TActionId id : {A::actPlayerPlay, A::actPlayerPause, A::actPlayerFastForward, A::actPlayerFastBackward,
                         A::actPlayerStop, A::actCloseVideoFile})
        fixture.Run(id);
    QCOMPARE(fixture.Player->Calls, (QStringList{"Play", "Pause", "FastForward", "FastReverse", "Stop", "Close"}));
}

void TestMainWindowPlayer::subToVideoNowSeeksIntoTheRecord_data()
{
    QTest::addColumn<double>("landingOffset");
    QTest::addColumn<QList<double>>("seeks");
    QTest::addColumn<double>("remembered");
    QTest::newRow("lands on the start") << 0.0 << QList<double>{60.0, 60.01} << 60.01;
    QTest::newRow("lands short of it") << -0.02 << QList<double>{60.0, 60.01} << 59.99;
    QTest::newRow("lands a frame later") << 0.04 << QList<double>{60.0} << 60.04;
}

// A record at 00:01:00,000: the player goes to 60 s and, unless it landed after that, 10 ms on.
void TestMainWindowPlayer::subToVideoNowSeeksIntoTheRecord()
{
    QFETCH(double, landingOffset);
    QFETCH(QList<double>, seeks);
    QFETCH(double, remembered);
    TPlayerFixture fixture(Five, false);
    WriteAll(fixture.Path(QStringLiteral("minute.srt")), "1\r\n00:01:00,000 --> 00:01:02,000\r\nminute\r\n");
    fixture.Dialogs->Files << fixture.Path(QStringLiteral("minute.srt"));
    fixture.Run(A::actOpenFile);
    fixture.OpenVideo(QStringLiteral("film.mkv"));
    fixture.Player->Landing = [=](double target) { return target + landingOffset; };

    fixture.Run(A::actSyncSubToVideoNow);
    QCOMPARE(fixture.Player->Seeks, seeks);
    QVERIFY(fixture.Session().PrevSubToVideoAvailable());
    QCOMPARE(fixture.Session().PrevSubToVideoPosition(), fixture.Player->CurrentPosition());
    QVERIFY(qFuzzyCompare(fixture.Session().PrevSubToVideoPosition(), remembered));
    QVERIFY(fixture.Action(A::actPrevSubToVideo)->isEnabled());
}

void TestMainWindowPlayer::subToVideoOnEmptyTableLeavesThePlayer()
{
    TPlayerFixture fixture;
    fixture.Run(A::actNewFile);
    fixture.Player->SetCurrentPosition(7.5);
    fixture.Player->Seeks.clear();
    fixture.Run(A::actSyncSubToVideoNow);
    QVERIFY(fixture.Player->Seeks.isEmpty());
    // The point is remembered all the same.
    QVERIFY(fixture.Session().PrevSubToVideoAvailable());
    QCOMPARE(fixture.Session().PrevSubToVideoPosition(), 7.5);
}

void TestMainWindowPlayer::videoToSubNowFocusesTheRecordAndRemembers()
{
    TPlayerFixture fixture;
    fixture.Grid().selectAll();
    fixture.Player->SetCurrentPosition(3.2);
    fixture.Run(A::actSyncVideoToSubNow);
    QCOMPARE(fixture.Current(), QStringLiteral("three"));
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{2});
    QVERIFY(fixture.Session().PrevVideoToSubAvailable());
    QCOMPARE(fixture.Session().PrevVideoToSubPosition(), 3.2);

    // In the gap after a subtitle, the next one waits.
    fixture.Player->SetCurrentPosition(3.7);
    fixture.Run(A::actSyncVideoToSubNow);
    QCOMPARE(fixture.Current(), QStringLiteral("four"));
}

void TestMainWindowPlayer::rememberedPointsLiveAsLongAsTheSubtitleFile()
{
    TPlayerFixture fixture;
    fixture.Player->SetCurrentPosition(4.2);
    fixture.Run(A::actSyncVideoToSubNow);
    fixture.Focus(1);
    fixture.Run(A::actSyncSubToVideoNow);
    QCOMPARE(fixture.Session().PrevSubToVideoPosition(), 2.01);

    fixture.Player->SetCurrentPosition(0.2);
    fixture.Focus(0);
    fixture.Run(A::actPrevVideoToSub);
    QCOMPARE(fixture.Player->CurrentPosition(), 4.2);
    QCOMPARE(fixture.Current(), QStringLiteral("four"));
    fixture.Run(A::actPrevSubToVideo);
    QCOMPARE(fixture.Player->CurrentPosition(), 2.01);
    QCOMPARE(fixture.Current(), QStringLiteral("two"));
    // Going back does not move the points.
    QCOMPARE(fixture.Session().PrevVideoToSubPosition(), 4.2);

    // Another video keeps them.
    fixture.OpenVideo(QStringLiteral("other.mkv"));
    QVERIFY(fixture.Action(A::actPrevVideoToSub)->isEnabled());
    QCOMPARE(fixture.Session().PrevVideoToSubPosition(), 4.2);

    // Another subtitle file forgets them, and going back then does nothing.
    fixture.Dialogs->Files << fixture.WriteSrt(QStringLiteral("other.srt"), Five);
    fixture.Run(A::actOpenFile);
    QVERIFY(!fixture.Session().PrevVideoToSubAvailable());
    QVERIFY(!fixture.Session().PrevSubToVideoAvailable());
    QVERIFY(!fixture.Action(A::actPrevVideoToSub)->isEnabled());
    QVERIFY(!fixture.Action(A::actPrevSubToVideo)->isEnabled());
    fixture.Player->Seeks.clear();
    fixture.Window->Synchronizer().GoToPrevVideoToSub();
    QVERIFY(fixture.Player->Seeks.isEmpty());

    fixture.Player->SetCurrentPosition(1.2);
    fixture.Run(A::actSyncVideoToSubNow);
    fixture.Run(A::actNewFile);
    QVERIFY(!fixture.Action(A::actPrevVideoToSub)->isEnabled());
}

void TestMainWindowPlayer::autoSubToVideoFollowsTheFocus()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncSubToVideoAuto);
    QVERIFY(fixture.Window->SyncSubToVideo());
    fixture.Focus(3);
    QCOMPARE(fixture.Player->Seeks, (QList<double>{4.0, 4.01}));
    // Any command that moves the focus counts, a new record or an undo as well as a click.
    fixture.Player->Seeks.clear();
    fixture.Run(A::actNewRec);
    QCOMPARE(fixture.Player->Seeks, (QList<double>{4.5, 4.51}));
    fixture.Player->Seeks.clear();
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Player->Seeks.value(0), fixture.Commander().ExecuteGetCurrentTimeFromSeconds());

    // The same record in another row, its new start posted, is no new focus.
    fixture.Focus(3);
    fixture.Player->SetCurrentPosition(1.5);
    fixture.Player->Seeks.clear();
    fixture.Run(A::actPlayerToTimeFrom);
    QCOMPARE(fixture.Grid().FocusedRow(), 1);
    QVERIFY(fixture.Player->Seeks.isEmpty());

    fixture.Run(A::actSyncSubToVideoAuto);
    QVERIFY(!fixture.Window->SyncSubToVideo());
    fixture.Player->Seeks.clear();
    fixture.Focus(1);
    QVERIFY(fixture.Player->Seeks.isEmpty());
}

// Another file's first record may stand where the last file's did, in the same row and with
// the same identity in the table; it is still another record to go to.
void TestMainWindowPlayer::autoSubToVideoSeeksOnEveryLoad()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncSubToVideoAuto);
    fixture.Player->SetCurrentPosition(30.0);
    QString other = QString::fromUtf8(SrtBytes(Five));
    other.replace(QStringLiteral("00:00:"), QStringLiteral("00:01:"));
    const QString file = fixture.Path(QStringLiteral("other.srt"));
    QVERIFY(WriteAll(file, other.toUtf8()));
    fixture.Player->Seeks.clear();
    fixture.Dialogs->Files << file;
    fixture.Run(A::actOpenFile);
    QCOMPARE(fixture.Commander().FileName(), file);
    QCOMPARE(fixture.Grid().FocusedRow(), 0);
    QCOMPARE(fixture.Player->Seeks.value(0), 61.0);
    QCOMPARE(fixture.Player->CurrentPosition(), 61.01);

    // Opened again, the same file sends the player back to its focused record.
    fixture.Player->SetCurrentPosition(30.0);
    fixture.Dialogs->Files << file;
    fixture.Run(A::actOpenFile);
    QCOMPARE(fixture.Player->CurrentPosition(), 61.01);
}

void TestMainWindowPlayer::autoVideoToSubFollowsThePlayer()
{
    TPlayerFixture fixture;
    QTimer *syncTimer = fixture.Timer("syncTimer");
    QVERIFY(!syncTimer->isActive());
    fixture.Run(A::actSyncVideoToSubAuto);
    QVERIFY(syncTimer->isActive());
    QCOMPARE(syncTimer->interval(), 300);
    fixture.Player->SetCurrentPosition(2.2);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("two"), 2000);
    fixture.Player->Advance(2.0);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("four"), 2000);

    fixture.Run(A::actSyncVideoToSubAuto);
    QVERIFY(!syncTimer->isActive());
    fixture.Player->Advance(1.0);
    TPlayerFixture::PassSyncTicks();
    QCOMPARE(fixture.Current(), QStringLiteral("four"));

    // With no video open the switch can be on, and the focus stays.
    fixture.Run(A::actSyncVideoToSubAuto);
    fixture.Run(A::actCloseVideoFile);
    fixture.Focus(1);
    TPlayerFixture::PassSyncTicks();
    QCOMPARE(fixture.Current(), QStringLiteral("two"));
}

void TestMainWindowPlayer::bothSwitchesOnDoNotDriveEachOther()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncSubToVideoAuto);
    fixture.Run(A::actSyncVideoToSubAuto);
    fixture.Player->SetCurrentPosition(3.2);
    fixture.Player->Seeks.clear();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("three"), 2000);
    fixture.Player->Advance(1.0);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("four"), 2000);
    // Following the video never sent it back to a record's start.
    QVERIFY(fixture.Player->Seeks.isEmpty());
    QCOMPARE(fixture.Player->CurrentPosition(), 4.2);

    // A record chosen in the grid sends the player there.
    fixture.Focus(0);
    QCOMPARE(fixture.Player->Seeks, (QList<double>{1.0, 1.01}));
}

// The timer does not move the focus under a pending edit or a modal dialog: the edit would be
// posted for the user, and the dialog would work on another record than it was opened on.
void TestMainWindowPlayer::syncTickLeavesABusyUserAlone()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncVideoToSubAuto);
    fixture.Focus(0);
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("half "));
    fixture.Player->SetCurrentPosition(3.2);
    TPlayerFixture::PassSyncTicks();
    QCOMPARE(fixture.Table().State(), TDataSetState::dsEdit);
    QCOMPARE(fixture.Current(), QStringLiteral("half one"));
    fixture.Run(A::actUpdateRec);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("three"), 2000);

    QDialog dialog(fixture.Window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QApplication::activeModalWidget());
    fixture.Player->SetCurrentPosition(5.2);
    TPlayerFixture::PassSyncTicks();
    QCOMPARE(fixture.Current(), QStringLiteral("three"));
    dialog.close();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Current(), QStringLiteral("five"), 2000);
}

// Record number 3 of the whole file is "apple"; of the filtered view it is "cherry apple".
void TestMainWindowPlayer::locateUnderAFilterFocusesAShownRecord()
{
    const QStringList words{QStringLiteral("Apple pie"), QStringLiteral("banana"), QStringLiteral("apple"),
                            QStringLiteral("cherry apple")};
    TPlayerFixture fixture(words);
    fixture.Commander().ExecuteFilter(fmInclude, false, QStringLiteral("apple"));
    QCOMPARE(fixture.Table().RecordCount(), 3);
    fixture.Player->SetCurrentPosition(3.2);
    fixture.Run(A::actSyncVideoToSubNow);
    QCOMPARE(fixture.Current(), QStringLiteral("apple"));
    QCOMPARE(fixture.Grid().FocusedRow(), 1);
}

void TestMainWindowPlayer::displayShowsTheSubtitlesAtThePlayer()
{
    TPlayerFixture fixture(Five, false);
    QTimer *displayTimer = fixture.Timer("displayingSubTimer");
    QVERIFY(displayTimer->isActive());
    QCOMPARE(displayTimer->interval(), 250);
    // With no video the position is 0, where nothing is shown.
    QTest::qWait(300);
    QCOMPARE(fixture.Displayed(), QString());

    WriteAll(fixture.Path(QStringLiteral("overlap.srt")),
             "1\r\n00:00:05,000 --> 00:00:06,000\r\nA\r\n\r\n2\r\n00:00:05,500 --> 00:00:08,000\r\nB\r\n");
    fixture.Dialogs->Files << fixture.Path(QStringLiteral("overlap.srt"));
    fixture.Run(A::actOpenFile);
    fixture.OpenVideo(QStringLiteral("film.mkv"));
    fixture.Player->SetCurrentPosition(5.7);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Displayed(), QStringLiteral("A\nB"), 2000);
    fixture.Player->SetCurrentPosition(6.5);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Displayed(), QStringLiteral("B"), 2000);
    fixture.Player->SetCurrentPosition(9.0);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.Displayed(), QString(), 2000);
}

void TestMainWindowPlayer::playerTimeIntoTheRecord()
{
    TPlayerFixture fixture;
    fixture.Focus(1);
    fixture.Player->SetCurrentPosition(1.8);
    fixture.Run(A::actPlayerToTimeFrom);
    QCOMPARE(fixture.TimeFrom(2), QStringLiteral("00:00:01,800"));
    fixture.Player->SetCurrentPosition(2.75);
    fixture.Run(A::actPlayerToTimeTo);
    QCOMPARE(fixture.TimeTo(2), QStringLiteral("00:00:02,750"));

    // F7 takes the end and goes on to the next record, selected alone.
    fixture.Player->SetCurrentPosition(2.9);
    fixture.Run(A::actPlayerToTimeToAndNextRec);
    QCOMPARE(fixture.TimeTo(2), QStringLiteral("00:00:02,900"));
    QCOMPARE(fixture.Current(), QStringLiteral("three"));
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{2});

    // On the last record it stays there.
    fixture.Focus(4);
    fixture.Player->SetCurrentPosition(5.9);
    fixture.Run(A::actPlayerToTimeToAndNextRec);
    QCOMPARE(fixture.TimeTo(5), QStringLiteral("00:00:05,900"));
    QCOMPARE(fixture.Current(), QStringLiteral("five"));

    // F5 on an empty table makes the first record, starting at the player.
    fixture.Dialogs->Answers << QMessageBox::No;   // the changes are not saved
    fixture.Run(A::actNewFile);
    fixture.Player->SetCurrentPosition(12.345);
    fixture.Run(A::actPlayerToTimeFrom);
    QCOMPARE(fixture.Table().RecordCount(), 1);
    QCOMPARE(fixture.TimeFrom(1), QStringLiteral("00:00:12,345"));
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("新建"), QStringLiteral("设为起始时间")}));
}

void TestMainWindowPlayer::playerTimeCommandsRecordTheirSteps_data()
{
    QTest::addColumn<TActionId>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("content");
    // F5 posts the pending edit with the new start as one step; the others commit it first.
    QTest::newRow("F5") << A::actPlayerToTimeFrom << QStringList{"设为起始时间"} << "edited two";
    QTest::newRow("F6") << A::actPlayerToTimeTo << QStringList{"编辑", "设为结束时间"} << "edited two";
    QTest::newRow("F7") << A::actPlayerToTimeToAndNextRec << QStringList{"编辑", "设为结束时间"} << "three";
    QTest::newRow("F4") << A::actNewRecAndPlayerToTimeFrom << QStringList{"编辑", "新增为起始时间"} << "";
}

void TestMainWindowPlayer::playerTimeCommandsRecordTheirSteps()
{
    QFETCH(TActionId, command);
    QFETCH(QStringList, steps);
    QFETCH(QString, content);
    TPlayerFixture fixture;
    fixture.Focus(1);
    TypeInto(fixture.Window->EditPanel()->ContentMemo(), QStringLiteral("edited "));
    fixture.Player->SetCurrentPosition(2.25);
    fixture.Run(command);
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("打开")} + steps);
    QCOMPARE(fixture.Current(), content);
    QVERIFY(fixture.Texts().contains(QStringLiteral("edited two")));
    QCOMPARE(fixture.Table().State(), TDataSetState::dsBrowse);
    QCOMPARE(fixture.Grid().SelectedRows().size(), 1);
}

// A new record focuses a record starting at 00:00:00,000; with 自动同步字幕→视频 on the player
// follows it there, and the time taken must be where the user stopped the video.
void TestMainWindowPlayer::newRecordAtPlayerTimeReadsThePlayerFirst()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncSubToVideoAuto);
    fixture.Focus(4);
    fixture.Player->SetCurrentPosition(7.3);
    fixture.Run(A::actNewRecAndPlayerToTimeFrom);
    QCOMPARE(fixture.Table().RecordCount(), 6);
    QCOMPARE(fixture.TimeFrom(6), QStringLiteral("00:00:07,300"));
    QCOMPARE(fixture.Table().RecNo(), 6);
    QCOMPARE(fixture.Grid().SelectedRows(), QList<int>{5});
    // The blank record being entered did not send the video to 0; the posted one is followed.
    QVERIFY(fixture.Player->CurrentPosition() >= 7.3);
}

void TestMainWindowPlayer::moveRecordsToPlayerTime_data()
{
    QTest::addColumn<TActionId>("command");
    QTest::addColumn<QStringList>("starts");
    // The current record is "three" at 3 s, the player at 10 s: 7 s later.
    QTest::newRow("current") << A::actMoveCurrentToPlayerTime
                             << QStringList{"00:00:01,000", "00:00:02,000", "00:00:04,000", "00:00:05,000", "00:00:10,000"};
    QTest::newRow("first to current") << A::actMoveFirstToCurrentToPlayerTime
                                      << QStringList{"00:00:04,000", "00:00:05,000", "00:00:08,000", "00:00:09,000", "00:00:10,000"};
    QTest::newRow("current to last") << A::actMoveCurrentToLastToPlayerTime
                                     << QStringList{"00:00:01,000", "00:00:02,000", "00:00:10,000", "00:00:11,000", "00:00:12,000"};
    QTest::newRow("selected") << A::actMoveSelectedToPlayerTime
                              << QStringList{"00:00:02,000", "00:00:04,000", "00:00:05,000", "00:00:08,000", "00:00:10,000"};
    QTest::newRow("all") << A::actMoveAllToPlayerTime
                         << QStringList{"00:00:08,000", "00:00:09,000", "00:00:10,000", "00:00:11,000", "00:00:12,000"};
}

void TestMainWindowPlayer::moveRecordsToPlayerTime()
{
    QFETCH(TActionId, command);
    QFETCH(QStringList, starts);
    TPlayerFixture fixture;
    fixture.Focus(2);
    // Rows 0 and 2 selected: "one" and "three".
    fixture.Grid().selectionModel()->select(fixture.Grid().model()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fixture.Player->SetCurrentPosition(10.0);
    fixture.Run(command);
    QStringList actual;
    for (int recNo = 1; recNo <= fixture.Table().RecordCount(); ++recNo)
        actual << fixture.TimeFrom(recNo);
    QCOMPARE(actual, starts);
    QCOMPARE(fixture.Current(), QStringLiteral("three"));
    QCOMPARE(fixture.Steps(), (QStringList{QStringLiteral("打开"), QStringLiteral("按播放器时间平移")}));

    // With no record there is nothing to move, and no step.
    fixture.Dialogs->Answers << QMessageBox::No;
    fixture.Run(A::actNewFile);
    fixture.Run(command);
    QCOMPARE(fixture.Steps(), QStringList{QStringLiteral("新建")});
}

// Off by default; stored as on, both are switched on through their actions when the window is
// shown, and what the user leaves them at is stored on closing.
void TestMainWindowPlayer::storedSwitchesAreAppliedAndStored()
{
    TWindowFixture fixture;
    {
        TIniFile ini(fixture.IniFile());
        ini.WriteBool(QStringLiteral("MainWindowState"), QStringLiteral("SyncSubToVideo"), true);
        ini.WriteBool(QStringLiteral("MainWindowState"), QStringLiteral("SyncVideoToSub"), true);
        ini.UpdateFile();
    }
    TfrmMain &window = fixture.Show();
    QVERIFY(window.SyncSubToVideo());
    QVERIFY(window.SyncVideoToSub());
    QVERIFY(fixture.Action(A::actSyncSubToVideoAuto)->isChecked());
    QVERIFY(window.Synchronizer().SubToVideoAuto());
    QVERIFY(window.findChild<QTimer *>(QStringLiteral("syncTimer"))->isActive());
    QVERIFY(window.close());
    {
        TGlobalConfig stored(fixture.IniFile());
        stored.LoadConfig();
        QVERIFY(stored.MainWindowStateManager().SyncSubToVideo());
        QVERIFY(stored.MainWindowStateManager().SyncVideoToSub());
    }

    TfrmMain &again = fixture.Show();
    QVERIFY(again.SyncSubToVideo() && again.SyncVideoToSub());
    fixture.Run(A::actSyncVideoToSubAuto);
    QVERIFY(again.close());
    TGlobalConfig stored(fixture.IniFile());
    stored.LoadConfig();
    QVERIFY(stored.MainWindowStateManager().SyncSubToVideo());
    QVERIFY(!stored.MainWindowStateManager().SyncVideoToSub());
}

void TestMainWindowPlayer::closingStopsTheTimersBeforeTheVideo()
{
    TPlayerFixture fixture;
    fixture.Run(A::actSyncVideoToSubAuto);
    QTimer *syncTimer = fixture.Timer("syncTimer");
    QTimer *displayTimer = fixture.Timer("displayingSubTimer");
    bool timersStopped = false;
    fixture.Player->OnClose = [&] { timersStopped = !syncTimer->isActive() && !displayTimer->isActive(); };
    QVERIFY(fixture.Window->close());
    QCOMPARE(fixture.Player->Calls.last(), QStringLiteral("Close"));
    QVERIFY(timersStopped);
    QVERIFY(!fixture.Player->IsMediaOpen());
}

CUEMILL_TEST_MAIN(TestMainWindowPlayer)
#include "tst_mainwindow_player.moc"
