#include "../tst_mainwindow_fixture.h"
#include "TestMain.h"
#include "app/grid/SubTitleGrid.h"
#include "app/waveform/WaveformPane.h"
#include "app/waveform/WaveformView.h"
#include "app/shots/ShotCutWing.h"
#include "app/waveform/WaveformWing.h"
#include "media/ShotLoader.h"
#include "media/WaveformLoader.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

namespace {
using A = TActionId;

// Records at 1-2 s, 3-4 s and 5-6 s; the view shows 10 ms a pixel from 0, so they stand at
// x 100-200, 300-400 and 500-600.
const QByteArray ThreeRecords = "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                                "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"
                                "3\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n";

struct TPaneFixture : TWindowFixture {
    QString Film;

    TWaveformView *View() const { return Window->Waveform().Pane()->View(); }
    TWaveformPane *Pane() const { return Window->Waveform().Pane(); }

    // Opens the subtitles and an eight-second film (made at `film` unless it is there), at the
    // view the pane chose.
    void OpenFilm(const QString &film = {})
    {
        Film = film.isEmpty() ? Path(QStringLiteral("film.mkv")) : film;
        if (!QFileInfo::exists(Film)) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                                    "sine=f=440:d=8", "-c:a", "flac", Film});
            QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        }
        const QString subtitles = Path(QStringLiteral("three.srt"));
        WriteAll(subtitles, ThreeRecords);
        Show({subtitles});
        Window->resize(1000, 700);
        Dialogs->Files.enqueue(Film);
        Run(A::actOpenVideoFile);
        QSignalSpy finished(&Pane()->Loader(), &TWaveformLoader::Finished);
        QVERIFY(Pane()->Loader().IsFromCache() || finished.wait(30000));
        QCoreApplication::processEvents();
    }

    void Open()
    {
        OpenFilm();
        View()->SetView(0, 10);
    }

    void Drag(int fromX, int toX, Qt::KeyboardModifiers modifiers = {}) const
    {
        const int y = View()->height() / 2;
        QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(fromX, y));
        QTest::mouseMove(View(), QPoint((fromX + toX) / 2, y));
        QTest::mouseMove(View(), QPoint(toX, y));
        QTest::mouseRelease(View(), Qt::LeftButton, modifiers, QPoint(toX, y));
    }

    QString TimesOf(int recNo) const
    {
        return Table().ValueAt(recNo, SrtTable::FieldTimeFrom).Text() + QLatin1Char('-')
               + Table().ValueAt(recNo, SrtTable::FieldTimeTo).Text();
    }
};
} // namespace

class TestWaveformPane : public QObject {
    Q_OBJECT

    QTemporaryDir FCache;

private slots:
    void initTestCase();
    void paneFollowsTheVideo();
    void dragChangesTimesInOneStep_data();
    void dragChangesTimesInOneStep();
    void edgesSnapUnlessShiftIsHeld();
    void edgesSnapToCutsWithinTheDistance_data();
    void edgesSnapToCutsWithinTheDistance();
    void clickMakesCurrentOrSeeks();
    void selectionMakesANewSubtitleOrSetsTheCurrent();
    void heightAndVisibilityAreKept();
    void shortFilmIsShownWholeAlsoFromTheCache();
};

void TestWaveformPane::initTestCase()
{
    // The disk cache goes to a folder of the test's own.
    qputenv("XDG_CACHE_HOME", FCache.path().toUtf8());
}

void TestWaveformPane::paneFollowsTheVideo()
{
    TPaneFixture fixture;
    fixture.Show();
    QVERIFY(!fixture.Pane()->isVisible());
    fixture.Window->close();
    fixture.Window.reset();

    fixture.Open();
    QVERIFY(fixture.Pane()->isVisible());
    QCOMPARE(fixture.Pane()->width(), fixture.Window->centralWidget()->width()); // across the window
    QVERIFY(fixture.Pane()->Loader().Peaks().LengthMs() >= 7990);
    QVERIFY2(fixture.Pane()->StatusText().contains(QStringLiteral("0:08")), qPrintable(fixture.Pane()->StatusText()));
    fixture.Run(A::actCloseVideoFile);
    QVERIFY(!fixture.Pane()->isVisible());
}

void TestWaveformPane::dragChangesTimesInOneStep_data()
{
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("times");
    QTest::newRow("end later") << 200 << 250 << 1 << "00:00:01,000-00:00:02,500";
    QTest::newRow("start earlier") << 100 << 60 << 1 << "00:00:00,600-00:00:02,000";
    QTest::newRow("middle moves both") << 150 << 170 << 1 << "00:00:01,200-00:00:02,200";
    QTest::newRow("start past the end stops there") << 300 << 450 << 2 << "00:00:04,000-00:00:04,000";
    // Moved past its neighbour, the record sorts after it and stays current.
    QTest::newRow("moved past a neighbour") << 150 << 370 << 2 << "00:00:03,200-00:00:04,200";
}

void TestWaveformPane::dragChangesTimesInOneStep()
{
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QFETCH(int, recNo);
    QFETCH(QString, times);
    TPaneFixture fixture;
    fixture.Open();
    const QStringList before{fixture.TimesOf(1), fixture.TimesOf(2), fixture.TimesOf(3)};
    const int stepsBefore = fixture.Steps().size();
    fixture.Drag(fromX, toX, Qt::ShiftModifier); // no snapping: the mouse alone decides
    QVERIFY2(fixture.Dialogs->Boxes.isEmpty(), qPrintable(fixture.Dialogs->Texts().join(QLatin1Char('\n'))));
    QCOMPARE(fixture.TimesOf(recNo), times);
    QCOMPARE(fixture.Table().RecNo(), recNo);
    QCOMPARE(fixture.Steps().size(), stepsBefore + 1);
    QCOMPARE(fixture.Steps().last(), QStringLiteral("拖动调整时间"));
    fixture.Run(A::actUndo);
    QCOMPARE((QStringList{fixture.TimesOf(1), fixture.TimesOf(2), fixture.TimesOf(3)}), before);
}

void TestWaveformPane::edgesSnapUnlessShiftIsHeld()
{
    TPaneFixture fixture;
    fixture.Open();
    // The end of "one" dragged to 2.96 s lands on the start of "two", 40 ms (4 px) away.
    fixture.Drag(200, 296);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,000-00:00:03,000"));
    fixture.Run(A::actUndo);
    fixture.Drag(200, 296, Qt::ShiftModifier);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,000-00:00:02,960"));
    // Far from any edge, without a video there is nothing to snap to.
    fixture.Run(A::actUndo);
    fixture.Drag(200, 237);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,000-00:00:02,370"));
    // A moved box snaps by whichever edge comes near a mark: its start to the end of "two".
    fixture.Run(A::actUndo);
    fixture.Drag(550, 453);
    QCOMPARE(fixture.TimesOf(3), QStringLiteral("00:00:04,000-00:00:05,000"));
    // With a video, edges fall on frame starts (25 frames a second: 40 ms).
    fixture.Run(A::actUndo);
    fixture.View()->SetFrameMs(40);
    fixture.Drag(200, 237);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,000-00:00:02,360"));
}

void TestWaveformPane::edgesSnapToCutsWithinTheDistance_data()
{
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");
    QTest::addColumn<bool>("freely");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("times");
    // A cut at 2.5 s; the sound has no video, so frames are 40 ms: 7 of them reach 280 ms, and
    // an end goes 2 frames (80 ms) before the cut.
    QTest::newRow("end at the distance") << 200 << 222 << false << 1 << "00:00:01,000-00:00:02,420";
    QTest::newRow("end beyond it") << 200 << 221 << false << 1 << "00:00:01,000-00:00:02,210";
    QTest::newRow("end with Shift") << 200 << 222 << true << 1 << "00:00:01,000-00:00:02,220";
    QTest::newRow("start at the distance") << 300 << 278 << false << 2 << "00:00:02,500-00:00:04,000";
    QTest::newRow("start beyond it") << 300 << 279 << false << 2 << "00:00:02,790-00:00:04,000";
    // A moved box whose start comes near the cut lands on it, and sorts before "two".
    QTest::newRow("moved box") << 550 << 312 << false << 2 << "00:00:02,500-00:00:03,500";
}

void TestWaveformPane::edgesSnapToCutsWithinTheDistance()
{
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QFETCH(bool, freely);
    QFETCH(int, recNo);
    QFETCH(QString, times);
    TPaneFixture fixture;
    fixture.Open();
    TShotCutWing &cuts = fixture.Window->ShotCuts();
    if (cuts.Loader().IsRunning()) { // the sound has no picture: detection ends with a message
        QSignalSpy finished(&cuts.Loader(), &TShotLoader::Finished);
        QVERIFY(finished.wait(30000));
    }
    const QString list = fixture.Path(QStringLiteral("cuts.txt"));
    WriteAll(list, "2.5\n");
    cuts.ImportListFile(list);
    QCOMPARE(fixture.View()->ShotCuts().CutsMs(), std::vector<qint64>{2500});
    fixture.Drag(fromX, toX, freely ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(fixture.TimesOf(recNo), times);
}

void TestWaveformPane::clickMakesCurrentOrSeeks()
{
    TPaneFixture fixture;
    fixture.Open();
    const int y = fixture.View()->height() / 2;
    QTest::mouseClick(fixture.View(), Qt::LeftButton, {}, QPoint(350, y));
    QCOMPARE(fixture.Table().RecNo(), 2);
    QCOMPARE(fixture.Window->SubTitleGrid()->currentIndex().row(), 1);
    QCOMPARE(fixture.View()->CurrentRecNo(), 2);
    QCOMPARE(fixture.Steps().last(), QStringLiteral("打开")); // a click changes no times
    QTest::mouseClick(fixture.View(), Qt::LeftButton, {}, QPoint(250, y));
    QCOMPARE(fixture.Player->Seeks.last(), 2.5);
    QCOMPARE(fixture.View()->CursorMs(), 2500.0);
    // The grid moving on moves the highlight.
    fixture.Table().SetRecNo(3);
    QCOMPARE(fixture.View()->CurrentRecNo(), 3);
}

void TestWaveformPane::selectionMakesANewSubtitleOrSetsTheCurrent()
{
    TPaneFixture fixture;
    fixture.Open();
    fixture.Drag(620, 700);
    QVERIFY(fixture.View()->HasSelection());
    QCOMPARE(fixture.View()->SelectionFromMs(), 6200);
    QCOMPARE(fixture.View()->SelectionToMs(), 7000);
    fixture.View()->setFocus();
    QTest::keyClick(fixture.View(), Qt::Key_N);
    QCOMPARE(fixture.Table().RecordCount(), 4);
    QCOMPARE(fixture.Table().RecNo(), 4);
    QCOMPARE(fixture.TimesOf(4), QStringLiteral("00:00:06,200-00:00:07,000"));
    QCOMPARE(fixture.Steps().last(), QStringLiteral("按选区新增字幕"));
    QVERIFY(!fixture.View()->HasSelection());

    // Playing a selection stops at its end.
    fixture.Drag(250, 280);
    fixture.Window->Waveform().PlaySelection();
    QVERIFY(fixture.Player->Playing);
    QCOMPARE(fixture.Player->Seeks.last(), 2.5);
    fixture.Player->Advance(0.31);
    QTRY_VERIFY(!fixture.Player->Playing);

    // The current record takes the selection's times.
    fixture.Table().SetRecNo(1);
    QTest::keyClick(fixture.View(), Qt::Key_T);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:02,500-00:00:02,800"));
    QCOMPARE(fixture.Steps().last(), QStringLiteral("设为选区时间"));
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.TimesOf(1), QStringLiteral("00:00:01,000-00:00:02,000"));
    fixture.Run(A::actUndo);
    QCOMPARE(fixture.Table().RecordCount(), 3);
}

void TestWaveformPane::heightAndVisibilityAreKept()
{
    TPaneFixture fixture;
    fixture.Open();
    fixture.Pane()->SetShowSpectrogram(true);
    fixture.Window->Waveform().ToggleAction()->setChecked(false);
    QVERIFY(!fixture.Pane()->isVisible());
    fixture.Window->close();
    fixture.Window.reset();

    TfrmMain &window = fixture.Show();
    fixture.Dialogs->Files.enqueue(fixture.Film);
    fixture.Run(A::actOpenVideoFile);
    QVERIFY(!fixture.Pane()->isVisible());
    QVERIFY(fixture.View()->ShowsSpectrogram());
    window.Waveform().ToggleAction()->setChecked(true);
    QVERIFY(fixture.Pane()->isVisible());
}

CUEMILL_TEST_MAIN(TestWaveformPane)
#include "tst_waveformpane.moc"

// A short film is shown whole once the pane has its width, also when its peaks come from the
// cache before the new window's pane is laid out.
void TestWaveformPane::shortFilmIsShownWholeAlsoFromTheCache()
{
    const QTemporaryDir films;
    const QString film = films.filePath(QStringLiteral("film.mkv"));
    for (const bool fromCache : {false, true}) {
        TPaneFixture fixture;
        fixture.OpenFilm(film);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(fixture.Pane()->Loader().IsFromCache(), fromCache);
        QTRY_VERIFY(fixture.View()->width() > 500);
        const double shownMs = fixture.View()->MsPerPixel() * fixture.View()->width();
        QVERIFY2(qAbs(shownMs - fixture.View()->LengthMs()) <= fixture.View()->MsPerPixel(),
                 qPrintable(QStringLiteral("%1 ms shown of %2").arg(shownMs).arg(fixture.View()->LengthMs())));
    }
}
