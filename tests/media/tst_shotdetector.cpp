#include "media/MediaError.h"
#include "media/PeakCache.h"
#include "media/ShotCache.h"
#include "media/ShotDetector.h"
#include "media/ShotLoader.h"

#include "MediaFixtures.h"
#include "TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// 180 frames at 25 fps in six shots of 30: moving test pattern | zooming fractal (cut at 30) |
// colour bars fading out over their last 6 frames (cut at 60) | pattern fading in from black,
// with a white flash on frames 108 and 109 (no cut at 90: black meets black) | colour test
// (cut at 120) | a fast pan of 40 pixels a frame (cut at 150).
const QString ShotsFilter = QStringLiteral(
    "testsrc2=s=320x180:r=25:d=1.2[a];"
    "mandelbrot=s=320x180:r=25,trim=end_frame=30,setpts=PTS-STARTPTS[b];"
    "smptebars=s=320x180:r=25:d=1.2,fade=out:st=0.96:d=0.24[c];"
    "testsrc=s=320x180:r=25:d=1.2,fade=in:st=0:d=0.24,"
    "drawbox=x=0:y=0:w=iw:h=ih:color=white:t=fill:enable='between(n,18,19)'[d];"
    "rgbtestsrc=s=320x180:r=25:d=1.2[e];"
    "testsrc=s=1600x180:r=25:d=1.2,crop=320:180:'n*40':0[f];"
    "[a][b][c][d][e][f]concat=n=6:v=1:a=0,format=yuv420p%1[v]");
const QVector<qint64> ShotsCutFrames{30, 60, 120, 150};

QVector<qint64> Frames(const TShotList &list)
{
    QVector<qint64> frames;
    for (const TShotCut &cut : list.Cuts)
        frames.append(cut.Frame);
    return frames;
}
} // namespace

class TestShotDetector : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QString FFilm;

    QString Path(const QString &name) const { return FFolder.filePath(name); }

private slots:
    void initTestCase();
    void FindsCutsAtTheirFramesButNotFadesFlashesOrPans_data();
    void FindsCutsAtTheirFramesButNotFadesFlashesOrPans();
    void CutsAmongUndecodedFramesAreFoundAtTheirFrame_data();
    void CutsAmongUndecodedFramesAreFoundAtTheirFrame();
    void CutTimesFollowTheTimestamps();
    void CutsIntoAndOutOfABusyTextureAreFound();
    void FileWithoutVideoIsAnError();
    void LoaderReportsProgressAndReopensFromTheCache();
    void ChangedFileIsDetectedAgain();
    void CancelledRunKeepsNothing();
};

void TestShotDetector::initTestCase()
{
    FFilm = Path("film.mkv");
    QVERIFY(MakeMedia({"-filter_complex", ShotsFilter.arg(""), "-map", "[v]", "-c:v", "libx264", "-preset", "ultrafast",
                       FFilm}));
}

void TestShotDetector::FindsCutsAtTheirFramesButNotFadesFlashesOrPans_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QStringList>("encoding");
    QTest::addColumn<QString>("name");
    QTest::newRow("h264") << "" << QStringList{"-c:v", "libx264", "-preset", "ultrafast"} << "h264.mkv";
    // B-frames come out of the decoder in another order than they are stored.
    QTest::newRow("h264 b-frames") << "" << QStringList{"-c:v", "libx264", "-preset", "medium", "-bf", "3"}
                                   << "bframes.mp4";
    QTest::newRow("mpeg4 low quality") << "" << QStringList{"-c:v", "mpeg4", "-q:v", "12"} << "mpeg4.avi";
    QTest::newRow("1080p") << ",scale=1920:1080" << QStringList{"-c:v", "libx264", "-preset", "ultrafast"}
                           << "big.mkv";
}

void TestShotDetector::FindsCutsAtTheirFramesButNotFadesFlashesOrPans()
{
    QFETCH(QString, filters);
    QFETCH(QStringList, encoding);
    QFETCH(QString, name);
    const QString film = Path(name);
    QVERIFY(MakeMedia(QStringList{"-filter_complex", ShotsFilter.arg(filters), "-map", "[v]"} + encoding
                      + QStringList{film}));
    std::atomic<bool> cancel{false};
    const TShotList list = TShotDetector::Detect(film, {}, cancel);
    QCOMPARE(Frames(list), ShotsCutFrames);
    QCOMPARE(list.Message, QString());
    QCOMPARE(list.FrameMs, 40.0);
    QCOMPARE(list.DurationMs, qint64(7200));
}

void TestShotDetector::CutsAmongUndecodedFramesAreFoundAtTheirFrame_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVector<qint64>>("cuts");
    QTest::addColumn<bool>("secondLook");
    // No key frames at cuts, and B-frames in a fixed pattern: of every four frames from frame 1
    // on, the 1st and 3rd are referred to by none and so are left out wherever the picture is
    // still.
    const QString stillThenMoving = QStringLiteral(
        "smptebars=s=320x180:r=25,trim=end_frame=%1,setpts=PTS-STARTPTS[a];testsrc2=s=320x180:r=25:d=2[b];"
        "[a][b]concat=n=2:v=1:a=0,format=yuv420p[v]");
    // After a still shot, the frames before the cut were left out and are decoded again.
    QTest::newRow("on a B-frame none refers to") << stillThenMoving.arg(41) << QVector<qint64>{41} << true;
    QTest::newRow("on a B-frame others refer to") << stillThenMoving.arg(42) << QVector<qint64>{42} << true;
    QTest::newRow("on a P-frame") << stillThenMoving.arg(44) << QVector<qint64>{44} << true;
    QTest::newRow("fades, flash and pan, cuts on B-frames none refers to")
        << ShotsFilter.arg(",trim=start_frame=1,setpts=PTS-STARTPTS") << QVector<qint64>{29, 59, 119, 149} << false;
}

void TestShotDetector::CutsAmongUndecodedFramesAreFoundAtTheirFrame()
{
    QFETCH(QString, filter);
    QFETCH(QVector<qint64>, cuts);
    QFETCH(bool, secondLook);
    const QString film = Path(QStringLiteral("pyramid-%1.mkv").arg(QTest::currentDataTag()).replace(' ', '-'));
    QVERIFY(MakeMedia({"-filter_complex", filter, "-map", "[v]", "-c:v", "libx264", "-preset", "veryfast",
                       "-x264-params", "scenecut=0:b-adapt=0:bframes=3:b-pyramid=normal", film}));
    std::atomic<bool> cancel{false};
    TShotDetector::TWork work;
    QCOMPARE(Frames(TShotDetector::Detect(film, {}, cancel, &work)), cuts);
    QVERIFY2(work.Decoded < work.Frames, qPrintable(QStringLiteral("%1 of %2").arg(work.Decoded).arg(work.Frames)));
    if (secondLook)
        QVERIFY(work.SecondLooks > 0);
}

void TestShotDetector::CutTimesFollowTheTimestamps()
{
    // At 23.976 fps frame 30 shows from 1251.25 ms: a subtitle from 1252 ms starts with it.
    // A film whose video starts 0.5 s late counts its frames from its first one, its times from 0.
    const QString ntsc = Path("ntsc.mp4"); // its time base keeps the exact 1251.25 ms
    QVERIFY(MakeMedia({"-filter_complex", ShotsFilter.arg(",setpts=N*1001/(24000*TB)"), "-map", "[v]", "-r",
                       "24000/1001", "-c:v", "libx264", "-preset", "ultrafast", ntsc}));
    std::atomic<bool> cancel{false};
    TShotList list = TShotDetector::Detect(ntsc, {}, cancel);
    QCOMPARE(Frames(list), ShotsCutFrames);
    QCOMPARE(list.Cuts.first().TimeMs, qint64(1252));

    const QString late = Path("late.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono", "-itsoffset", "0.5", "-i", FFilm, "-map", "0:a",
                       "-map", "1:v", "-c:v", "copy", "-c:a", "flac", "-t", "7", late}));
    list = TShotDetector::Detect(late, {}, cancel);
    QCOMPARE(Frames(list), ShotsCutFrames);
    QCOMPARE(list.Cuts.first().TimeMs, qint64(1700));
}

void TestShotDetector::CutsIntoAndOutOfABusyTextureAreFound()
{
    // A scrolling cellular automaton changes the small picture by about 20 grey levels a frame;
    // a cut to a plain grey about 35 levels brighter than its mean stands out only in the
    // block means, where the texture evens out.
    const QString film = Path("texture.mkv");
    QVERIFY(MakeMedia({"-filter_complex",
                       "cellauto=s=320x180:r=25:rule=30:seed=17,trim=end_frame=30,setpts=PTS-STARTPTS[a];"
                       "color=c=0xa4a4a4:s=320x180:r=25:d=1.2[b];"
                       "cellauto=s=320x180:r=25:rule=30:seed=5,trim=end_frame=30,setpts=PTS-STARTPTS[c];"
                       "[a][b][c]concat=n=3:v=1:a=0,format=yuv420p[v]",
                       "-map", "[v]", "-c:v", "libx264", "-preset", "ultrafast", film}));
    std::atomic<bool> cancel{false};
    QCOMPARE(Frames(TShotDetector::Detect(film, {}, cancel)), (QVector<qint64>{30, 60}));
}

void TestShotDetector::FileWithoutVideoIsAnError()
{
    const QString sound = Path("sound.flac");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 1), sound}));
    std::atomic<bool> cancel{false};
    try {
        TShotDetector::Detect(sound, {}, cancel);
        QFAIL("a file without video gave cuts");
    } catch (const EMediaError &error) {
        QVERIFY2(error.Message().contains(QStringLiteral("没有视频")), qPrintable(error.Message()));
    }
    TShotLoader loader;
    loader.SetCacheFolder(QString());
    loader.Open(Path("missing.mkv"));
    QVERIFY(WaitFinished(loader));
    QVERIFY(loader.Shots().Cuts.isEmpty());
    QVERIFY(loader.Shots().Message.contains(QStringLiteral("不存在")));
}

void TestShotDetector::LoaderReportsProgressAndReopensFromTheCache()
{
    TShotLoader loader;
    loader.SetCacheFolder(Path("cache"));
    loader.Open(FFilm);
    QVERIFY(loader.IsRunning());
    QVERIFY(WaitFinished(loader));
    QVERIFY(!loader.IsRunning());
    QVERIFY(!loader.IsFromCache());
    QCOMPARE(Frames(loader.Shots()), ShotsCutFrames);
    QCOMPARE(loader.Shots().Cuts.last().TimeMs, qint64(6000));
    QVERIFY(QFile::exists(TShotCache(Path("cache")).EntryPath(TShotCache::Key(FFilm))));

    TShotLoader again;
    again.SetCacheFolder(Path("cache"));
    again.Open(FFilm);
    QVERIFY(again.IsFromCache());
    QVERIFY(!again.IsRunning());
    QCOMPARE(again.Shots().Cuts, loader.Shots().Cuts);
    QCOMPARE(again.Shots().FrameMs, 40.0);
    QVERIFY(WaitFinished(again)); // the window learns of it the same way as of a run

    // A cut-off entry is no entry: the film is read again.
    const QString entry = TShotCache(Path("cache")).EntryPath(TShotCache::Key(FFilm));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() - 3));
    file.close();
    QVERIFY(!TShotCache(Path("cache")).Load(TShotCache::Key(FFilm)));
}

void TestShotDetector::ChangedFileIsDetectedAgain()
{
    const QString film = Path("changing.mkv");
    QVERIFY(QFile::copy(FFilm, film));
    TShotCache cache(Path("cache2"));
    TShotList stored;
    stored.Cuts = {{5, 200}};
    QVERIFY(cache.Store(TShotCache::Key(film), stored));
    QCOMPARE(cache.Load(TShotCache::Key(film))->Cuts, stored.Cuts);
    // The waveform's peaks of the same file live under another key.
    QVERIFY(TShotCache::Key(film) != TPeakCache::Key(film, -1));

    QFile::remove(film);
    QVERIFY(MakeMedia({"-filter_complex", ShotsFilter.arg(""), "-map", "[v]", "-c:v", "mpeg4", film}));
    QVERIFY(!cache.Load(TShotCache::Key(film)));
    TShotLoader loader;
    loader.SetCacheFolder(Path("cache2"));
    loader.Open(film);
    QVERIFY(!loader.IsFromCache());
    QVERIFY(WaitFinished(loader));
    QCOMPARE(Frames(loader.Shots()), ShotsCutFrames);
}

void TestShotDetector::CancelledRunKeepsNothing()
{
    const QString longFilm = Path("long.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=60", "-c:v", "libx264", "-preset",
                       "ultrafast", longFilm}));
    TShotLoader loader;
    loader.SetCacheFolder(Path("cache3"));
    QSignalSpy progress(&loader, &TShotLoader::Progress);
    loader.Open(longFilm);
    QVERIFY(progress.wait(30000));
    QCOMPARE(progress.first().at(1).toLongLong(), qint64(60000));
    QSignalSpy finished(&loader, &TShotLoader::Finished);
    loader.Cancel();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!loader.IsRunning());
    QVERIFY(loader.Shots().Cuts.isEmpty());
    QVERIFY(!loader.Shots().Message.isEmpty());
    QVERIFY(!QFile::exists(TShotCache(Path("cache3")).EntryPath(TShotCache::Key(longFilm))));
    QVERIFY(!finished.wait(300)); // nothing of the stopped run arrives later
}

CUEMILL_TEST_GUILESS_MAIN(TestShotDetector)
#include "tst_shotdetector.moc"
