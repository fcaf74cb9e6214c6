/*
 * Exercises TWaveformLoader, which decodes a film's sound into a TPeakPyramid while emitting
 * PeaksChanged, stores the result in a cache folder under a TPeakCache::Key, and reports tracks
 * and problems through Tracks and Message. The last test asks TSpectrogramWorker for one tile.
 * initTestCase makes a 5-second FLAC film of TonesSource at 48 kHz that most tests share. Each
 * test sets a cache folder before Open and calls WaitFinished before it reads results. An Open
 * that hits the cache has its peaks at once.
 */
#include "media/PeakCache.h"
#include "media/SpectrogramWorker.h"
#include "media/WaveformLoader.h"

#include "MediaFixtures.h"
#include "TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestWaveformLoader : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;
    QString FFilm;

    // All tests share one temporary folder, so a subfolder that several tests name cache is the
    // same folder for all of them.
    QString Path(const QString &name) const { return FFolder.filePath(name); }

private slots:
    void initTestCase();
    void FillsInPiecesAndReopensFromTheCache();
    void ChangedFileIsDecodedAgain();
    void UnwritableCacheIsNoError();
    void ListsTracksByLanguageAndTitle();
    void MessageOfAFileWithoutSound();
    void SpectrogramShowsTheTonesFrequency();
};

void TestWaveformLoader::initTestCase()
{
    FFilm = Path("film.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 5), "-c:a", "flac", FFilm}));
}

void TestWaveformLoader::FillsInPiecesAndReopensFromTheCache()
{
    TWaveformLoader loader;
    loader.SetCacheFolder(Path("cache"));
    QSignalSpy changed(&loader, &TWaveformLoader::PeaksChanged);
    loader.Open(FFilm);
    QVERIFY(loader.IsLoading());
    QVERIFY(WaitFinished(loader));
    // No earlier test has cached this film, so the first open decodes.
    QVERIFY(!loader.IsFromCache());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(loader.Message(), QString());
    const TPeakPyramid first = loader.Peaks();
    // A 5-second source must give a length within 1 ms of 5000.
    QVERIFY(qAbs(first.LengthMs() - 5000) <= 1);

    loader.Open(FFilm);
    QVERIFY(loader.IsFromCache());
    QVERIFY(!loader.IsLoading());
    QVERIFY(loader.Peaks() == first); // the whole waveform at once, without waiting
    QVERIFY(WaitFinished(loader));
    // The duration after a cache hit must match the length of the decoded peaks.
    QCOMPARE(loader.DurationMs(), first.LengthMs());
}

void TestWaveformLoader::ChangedFileIsDecodedAgain()
{
    const QString film = Path("changing.flac");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 5), film}));
    TWaveformLoader loader;
    loader.SetCacheFolder(Path("cache"));
    loader.Open(film);
    QVERIFY(WaitFinished(loader));
    const TPeakPyramid before = loader.Peaks();

    // Replaced by another film of the same name: silence, at another length.
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono:d=4", film}));
    loader.Open(film);
    // The cached peaks of the old contents must not be used for the new file of the same name.
    QVERIFY(!loader.IsFromCache());
    QVERIFY(WaitFinished(loader));
    QVERIFY(!(loader.Peaks() == before));
    QVERIFY(qAbs(loader.Peaks().LengthMs() - 4000) <= 1);

    // Same size, other bytes in the middle: the key's content hash tells them apart only at
    // the head and tail, so the modification time must.
    const QByteArray key = TPeakCache::Key(film, -1);
    QFile file(film);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Writing back the four bytes just read leaves size and content as they were; only the
    // modification time, moved 5 s later, differs from when the key was taken.
    file.seek(0);
    const QByteArray head = file.read(4);
    file.seek(0);
    file.write(head);
    file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    QVERIFY(TPeakCache::Key(film, -1) != key);
    // The stream index is part of the key, so track 1 and the default -1 give different keys.
    QVERIFY(TPeakCache::Key(film, 1) != TPeakCache::Key(film, -1));
}

void TestWaveformLoader::UnwritableCacheIsNoError()
{
    QFile blocker(Path("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    TWaveformLoader loader;
    // The cache folder cannot be made under a plain file, yet the loader must still decode and
    // report no message.
    loader.SetCacheFolder(Path("blocker/cache"));
    loader.Open(FFilm);
    QVERIFY(WaitFinished(loader));
    QCOMPARE(loader.Message(), QString());
    QVERIFY(loader.Peaks().LengthMs() > 0);
    loader.Open(FFilm);
    // Nothing could be cached, so the second open decodes again.
    QVERIFY(!loader.IsFromCache());
    QVERIFY(WaitFinished(loader));
}

void TestWaveformLoader::ListsTracksByLanguageAndTitle()
{
    const QString film = Path("tracks.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 2), "-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono:d=2",
                       "-map", "0:a", "-map", "1:a", "-c:a", "flac", "-metadata:s:a:0", "language=chi",
                       "-metadata:s:a:0", "title=国语", "-metadata:s:a:1", "language=eng", film}));
    TWaveformLoader loader;
    loader.SetCacheFolder(QString());
    loader.Open(film, 1); // the second track: silence
    QVERIFY(WaitFinished(loader));
    const auto tracks = loader.Tracks();
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks[0].Language, QStringLiteral("chi"));
    QCOMPARE(tracks[0].Title, QStringLiteral("国语"));
    QCOMPARE(tracks[1].Language, QStringLiteral("eng"));
    // The second input was made with cl=mono, so it has one channel.
    QCOMPARE(tracks[1].Channels, 1);
    QCOMPARE(loader.StreamIndex(), 1);
    // The silent track gives a default TPeak over its first 2000 ms.
    QCOMPARE(loader.Peaks().Range(0, 2000), TPeak());
}

void TestWaveformLoader::MessageOfAFileWithoutSound()
{
    const QString film = Path("picture.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", "testsrc=s=64x48:d=1", "-c:v", "mpeg4", film}));
    TWaveformLoader loader;
    loader.SetCacheFolder(Path("cache"));
    loader.Open(film);
    QVERIFY(WaitFinished(loader));
    QVERIFY2(loader.Message().contains(QStringLiteral("没有音轨")), qPrintable(loader.Message()));
    // A film without sound leaves the peaks empty.
    QCOMPARE(loader.Peaks().LengthMs(), 0);
}

void TestWaveformLoader::SpectrogramShowsTheTonesFrequency()
{
    TSpectrogramWorker worker;
    worker.SetMedia(FFilm, -1);
    QSignalSpy ready(&worker, &TSpectrogramWorker::TileReady);
    // 100 columns of 10 ms from 0.5 s: the tone is in columns 50 to 69.
    worker.Request({7, 500, 10.0, 100});
    QVERIFY(ready.wait(30000));
    QCOMPARE(ready.first().at(0).value<quint64>(), quint64(7));
    const auto tile = ready.first().at(1).value<TSpectrogramTile>();
    QCOMPARE(tile.Columns, 100);
    // Index of the loudest row in a column; on a tie the lower row wins, because only a strictly
    // louder row replaces it.
    auto loudestRow = [&tile](int column) {
        int best = 0;
        for (int row = 1; row < tile.Rows; ++row)
            if (tile.Level(column, row) > tile.Level(column, best))
                best = row;
        return best;
    };
    // 1 kHz at 48 kHz with a 2,048-point FFT: bin 42.7, row 41 or 42 (row r is bin r + 1).
    QVERIFY2(qAbs(loudestRow(60) - 41.7) <= 1.0, qPrintable(QString::number(loudestRow(60))));
    // Column 60 lies at 1.1 s, inside the tone, and column 20 lies at 0.7 s, before it.
    QVERIFY(tile.Level(60, loudestRow(60)) > 200);
    QVERIFY(tile.Level(20, loudestRow(60)) < 20); // silence before the tone
}

CUEMILL_TEST_GUILESS_MAIN(TestWaveformLoader)
#include "tst_waveformloader.moc"
