#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"
#include "media/MediaFixtures.h"

#include "app/config/GlobalConfig.h"
#include "app/dialogs/tst_dialog_controls.h"
#include "app/shots/ShotCutWing.h"
#include "app/waveform/WaveformPane.h"
#include "app/waveform/WaveformView.h"
#include "app/waveform/WaveformWing.h"
#include "app/widgets/ScopeGroup.h"
#include "media/ShotLoader.h"
#include "operations/TimingChecker.h"

#include <QSignalSpy>
#include <QSpinBox>

namespace {

using A = TActionId;

// "one" starts 100 ms after the cut at 1 s and ends 100 ms before the cut at 3 s; "two" starts
// on that cut; "three" is half a second from the cut at 5.5 s, beyond the 7 frames of 40 ms.
const QByteArray NearCutsSrt = "1\r\n00:00:01,100 --> 00:00:02,900\r\none\r\n\r\n"
                               "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"
                               "3\r\n00:00:06,000 --> 00:00:07,000\r\nthree\r\n";
const QByteArray CutSeconds = "# cuts\n1.000\n3.000\n5.500\n";
// A film the wing cannot read itself: the frame length is the fallback's 40 ms.
const QByteArray NoDetection = "[ShotCuts]\r\nAutoDetect=0\r\n";

struct TCutsFixture : TWindowFixture {
    TCutsFixture()
    {
        WriteAll(IniFile(), NoDetection);
        const QString subtitles = Path(QStringLiteral("near.srt"));
        WriteAll(subtitles, NearCutsSrt);
        Show({subtitles});
        Dialogs->Files.enqueue(Path(QStringLiteral("film.mkv")));
        Run(A::actOpenVideoFile);
    }
    TShotCutWing &Wing() const { return Window->ShotCuts(); }
    void Import(const QByteArray &list) const
    {
        const QString file = Path(QStringLiteral("cuts.txt"));
        WriteAll(file, list);
        Dialogs->Files.enqueue(file);
        Run(A::actImportShotCutList);
    }
    QString TimesOf(int recNo) const
    {
        return Table().ValueAt(recNo, SrtTable::FieldTimeFrom).Text() + QLatin1Char('-')
               + Table().ValueAt(recNo, SrtTable::FieldTimeTo).Text();
    }
    TTimingProblems ProblemsOf(int index) const
    {
        return Window->TimingChecker().Results().at(size_t(index)).Problems;
    }
};

} // namespace

class TestMainWindowShotCuts : public QObject {
    Q_OBJECT

    QTemporaryDir FCache;

private slots:
    void initTestCase();
    void importedListReachesEveryUser();
    void badListsAreRefusedWithTheReason_data();
    void badListsAreRefusedWithTheReason();
    void playerStepsFromCutToCut();
    void snapCommandUsesTheDistanceItIsGiven_data();
    void snapCommandUsesTheDistanceItIsGiven();
    void detectedCutsOfAFilmAreShown();
};

void TestMainWindowShotCuts::initTestCase()
{
    qputenv("XDG_CACHE_HOME", FCache.path().toUtf8());
}

void TestMainWindowShotCuts::importedListReachesEveryUser()
{
    TCutsFixture fixture;
    // Detection is switched off in the settings: nothing runs until the user asks.
    QVERIFY(!fixture.Wing().Loader().IsRunning());
    QCOMPARE(fixture.Wing().StatusText(), QStringLiteral("镜头切换：未检测"));
    QVERIFY(fixture.Action(A::actDetectShotCuts)->isEnabled());
    QVERIFY(!fixture.Action(A::actNextShotCut)->isEnabled());
    QVERIFY(!fixture.Action(A::actSnapToShotCuts)->isEnabled());
    QVERIFY(fixture.Action(A::actImportShotCutList)->isEnabled());
    QVERIFY(!(fixture.ProblemsOf(0) & TTimingProblem::StartNearCut));

    fixture.Import(CutSeconds);
    QVERIFY2(fixture.Dialogs->Boxes.isEmpty(), qPrintable(fixture.Dialogs->Texts().join(u'\n')));
    QCOMPARE(fixture.Dialogs->FileDialogs.last(), QStringLiteral("dlgImportShotCutList"));
    const std::vector<qint64> cuts{1000, 3000, 5500};
    QCOMPARE(fixture.Window->TimingChecker().ShotCuts().CutsMs(), cuts);
    QCOMPARE(fixture.Window->TimingChecker().ShotCuts().DistanceMs(), 280); // 7 frames of 40 ms
    QCOMPARE(fixture.Window->Waveform().Pane()->View()->ShotCuts().CutsMs(), cuts);
    QCOMPARE(fixture.Player->CutMarks, (QList<double>{1.0, 3.0, 5.5}));
    QCOMPARE(fixture.Wing().StatusText(), QStringLiteral("镜头切换：3 处（导入 3）"));
    QVERIFY(fixture.Action(A::actNextShotCut)->isEnabled());
    QVERIFY(fixture.Action(A::actSnapToShotCuts)->isEnabled());

    // The checks flag "one" at both ends and leave "two" (on its cut) and "three" (too far) alone.
    QCOMPARE(fixture.ProblemsOf(0) & (TTimingProblem::StartNearCut | TTimingProblem::EndNearCut),
             TTimingProblems(TTimingProblem::StartNearCut | TTimingProblem::EndNearCut));
    QVERIFY(!(fixture.ProblemsOf(1) & (TTimingProblem::StartNearCut | TTimingProblem::EndNearCut)));
    QVERIFY(!(fixture.ProblemsOf(2) & (TTimingProblem::StartNearCut | TTimingProblem::EndNearCut)));

    // Closing the film takes its cuts away from everything.
    fixture.Run(A::actCloseVideoFile);
    QVERIFY(fixture.Window->TimingChecker().ShotCuts().CutsMs().empty());
    QVERIFY(fixture.Player->CutMarks.isEmpty());
    QVERIFY(!(fixture.ProblemsOf(0) & TTimingProblem::StartNearCut));
    QVERIFY(!fixture.Action(A::actImportShotCutList)->isEnabled());
}

void TestMainWindowShotCuts::badListsAreRefusedWithTheReason_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unreadable line") << QByteArray("1.000\n2.5x\n") << QStringLiteral("第 2 行");
    QTest::newRow("nothing in it") << QByteArray("# only a header\nfps 25\n") << QStringLiteral("没有镜头切换");
    // Frame numbers need the film's frame rate, which a film the wing cannot read does not give.
    QTest::newRow("frames without a rate") << QByteArray("25\n75\n") << QStringLiteral("帧率");
}

void TestMainWindowShotCuts::badListsAreRefusedWithTheReason()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, reason);
    TCutsFixture fixture;
    fixture.Import(CutSeconds);
    fixture.Import(list);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
    QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Critical);
    QVERIFY2(fixture.Dialogs->Boxes[0].Text.contains(reason), qPrintable(fixture.Dialogs->Boxes[0].Text));
    // The list read before stays.
    QCOMPARE(fixture.Wing().Cuts().size(), 3);

    // A file that is not there says so, with its name.
    fixture.Dialogs->Files.enqueue(fixture.Path(QStringLiteral("missing.txt")));
    fixture.Run(A::actImportShotCutList);
    QCOMPARE(fixture.Dialogs->Boxes.size(), 2);
    QVERIFY2(fixture.Dialogs->Boxes[1].Text.contains(QStringLiteral("missing.txt")), qPrintable(fixture.Dialogs->Boxes[1].Text));
}

void TestMainWindowShotCuts::playerStepsFromCutToCut()
{
    TCutsFixture fixture;
    fixture.Import(CutSeconds);
    TFakeMediaPlayer &player = *fixture.Player;
    fixture.Run(A::actNextShotCut);
    QCOMPARE(player.CurrentPosition(), 1.0);
    fixture.Run(A::actNextShotCut);
    QCOMPARE(player.CurrentPosition(), 3.0);
    fixture.Run(A::actPriorShotCut);
    QCOMPARE(player.CurrentPosition(), 1.0);
    // Before the first cut there is nowhere to go: the player stays.
    const int seeks = player.Seeks.size();
    fixture.Run(A::actPriorShotCut);
    QCOMPARE(player.Seeks.size(), seeks);
    QCOMPARE(player.CurrentPosition(), 1.0);
    // A player that reports frame starts stands a little before a cut's whole millisecond: it
    // counts as on the cut and moves on. A frame before the cut is not on it.
    player.SetCurrentPosition(2.9995);
    fixture.Run(A::actNextShotCut);
    QCOMPARE(player.CurrentPosition(), 5.5);
    player.SetCurrentPosition(2.96);
    fixture.Run(A::actNextShotCut);
    QCOMPARE(player.CurrentPosition(), 3.0);
    // Alt+Down and Alt+Up reach them from the window.
    QTest::keyClick(fixture.Window.get(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(player.CurrentPosition(), 5.5);
    QTest::keyClick(fixture.Window.get(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(player.CurrentPosition(), 3.0);
}

void TestMainWindowShotCuts::snapCommandUsesTheDistanceItIsGiven_data()
{
    QTest::addColumn<int>("distanceFrames");
    QTest::addColumn<QString>("first");
    // 100 ms off at both ends: within 3 frames (120 ms), not within 2 (80 ms). The end goes
    // 2 frames (80 ms) before its cut.
    QTest::newRow("within") << 3 << "00:00:01,000-00:00:02,920";
    QTest::newRow("beyond") << 2 << "00:00:01,100-00:00:02,900";
}

void TestMainWindowShotCuts::snapCommandUsesTheDistanceItIsGiven()
{
    QFETCH(int, distanceFrames);
    QFETCH(QString, first);
    TCutsFixture fixture;
    fixture.Import(CutSeconds);
    const QStringList steps = fixture.Steps();
    fixture.Dialogs->DialogAnswers << [distanceFrames](QDialog &dialog) {
        Control<TScopeGroup>(dialog, QStringLiteral("grpScope"))->SetItemIndex(1); // all records
        Control<QSpinBox>(dialog, QStringLiteral("edtDistanceFrames"))->setValue(distanceFrames);
        return ClickOk(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    fixture.Run(A::actSnapToShotCuts);
    QCOMPARE(fixture.Dialogs->ModalDialogs, QStringList{QStringLiteral("frmSnapToShotCutsOptions")});
    QCOMPARE(fixture.TimesOf(1), first);
    QCOMPARE(fixture.TimesOf(2), QStringLiteral("00:00:03,000-00:00:04,000"));
    QCOMPARE(fixture.TimesOf(3), QStringLiteral("00:00:06,000-00:00:07,000"));
    // The distance is kept and the checks and the waveform's drag use it from now on.
    QCOMPARE(fixture.Window->GlobalConfig().ShotCuts().DistanceFrames(), distanceFrames);
    QCOMPARE(fixture.Window->TimingChecker().ShotCuts().DistanceMs(), distanceFrames * 40);
    QCOMPARE(fixture.Window->Waveform().Pane()->View()->ShotCuts().DistanceMs(), distanceFrames * 40);
    const bool moved = first != QStringLiteral("00:00:01,100-00:00:02,900");
    if (moved) {
        QVERIFY(fixture.Dialogs->Boxes.isEmpty());
        QCOMPARE(fixture.Steps(), steps + QStringList{HistoryStep::SnapToShotCuts});
        QVERIFY(!(fixture.ProblemsOf(0) & (TTimingProblem::StartNearCut | TTimingProblem::EndNearCut)));
        fixture.Run(A::actUndo);
        QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,100-00:00:02,900"));
    } else {
        QCOMPARE(fixture.Dialogs->Boxes.size(), 1);
        QCOMPARE(fixture.Dialogs->Boxes[0].Icon, QMessageBox::Information);
        QCOMPARE(fixture.Steps(), steps);
    }
}

// A short film with cuts at frames 30 and 60 (1.2 s and 2.4 s at 25 fps), found on the worker
// when the film opens, then at once from the cache.
void TestMainWindowShotCuts::detectedCutsOfAFilmAreShown()
{
    TWindowFixture fixture;
    const QString film = fixture.Path(QStringLiteral("shots.mkv"));
    QVERIFY(MakeMedia({"-filter_complex",
                       "testsrc2=s=320x180:r=25:d=1.2[a];"
                       "mandelbrot=s=320x180:r=25,trim=end_frame=30,setpts=PTS-STARTPTS[b];"
                       "smptebars=s=320x180:r=25:d=1.2[c];[a][b][c]concat=n=3:v=1:a=0,format=yuv420p[v]",
                       "-map", "[v]", "-c:v", "libx264", "-preset", "ultrafast", film}));
    fixture.Show();
    for (bool cached : {false, true}) {
        fixture.Dialogs->Files.enqueue(film);
        fixture.Run(A::actOpenVideoFile);
        TShotLoader &loader = fixture.Window->ShotCuts().Loader();
        QCOMPARE(loader.IsFromCache(), cached);
        if (!cached) {
            QVERIFY(loader.IsRunning());
            QVERIFY2(fixture.Window->ShotCuts().StatusText().startsWith(QStringLiteral("镜头切换：检测中")),
                     qPrintable(fixture.Window->ShotCuts().StatusText()));
            QVERIFY(!fixture.Action(A::actDetectShotCuts)->isEnabled());
        }
        QSignalSpy finished(&loader, &TShotLoader::Finished);
        QVERIFY(finished.wait(60000));
        QVector<qint64> frames;
        for (const TShotCut &cut : fixture.Window->ShotCuts().Cuts())
            frames << cut.Frame;
        QCOMPARE(frames, (QVector<qint64>{30, 60}));
        QCOMPARE(fixture.Player->CutMarks, (QList<double>{1.2, 2.4}));
        const std::vector<qint64> cuts{1200, 2400};
        QCOMPARE(fixture.Window->Waveform().Pane()->View()->ShotCuts().CutsMs(), cuts);
        QCOMPARE(fixture.Window->TimingChecker().ShotCuts().CutsMs(), cuts);
        QCOMPARE(fixture.Window->ShotCuts().StatusText(), QStringLiteral("镜头切换：2 处"));
        fixture.Run(A::actCloseVideoFile);
    }
}

CUEMILL_TEST_MAIN(TestMainWindowShotCuts)
#include "tst_mainwindow_shotcuts.moc"
