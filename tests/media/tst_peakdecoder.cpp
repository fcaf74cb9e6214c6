/*
 * Tests TPeakDecoder and TPeakPyramid on short files that ffmpeg makes in a temporary folder.
 * DecodeAll merges every decoded piece into a pyramid at the piece's first bin and keeps the
 * decoder's end report. LoudRuns then finds the loud spans of level 0 in ms, and these are
 * compared with the times the tones were generated at. Other tests check the error messages for
 * files that cannot be decoded, a cut-off stream, and cancelling from inside the Piece callback.
 * The last one checks that Columns of a pyramid built in two pieces agrees with Range over the
 * bins of the level it reads.
 */
#include "media/MediaError.h"
#include "media/PeakDecoder.h"
#include "media/PeakPyramid.h"

#include "MediaFixtures.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Peaks gathers every piece, End holds the decoder's outcome, and Pieces counts the callback
// calls.
struct TDecoded {
    TPeakPyramid Peaks;
    TPeakDecodeEnd End;
    int Pieces = 0;
};

TDecoded DecodeAll(const QString &fileName)
{
    TDecoded decoded;
    TPeakDecoder::TCallbacks callbacks;
    callbacks.Piece = [&decoded](TPeakPiece piece, qint64) {
        // piece.First is the index of the piece's first finest bin. Merging there makes separate
        // pieces land as if they had been decoded in one go.
        decoded.Peaks.Merge(piece.First, piece.Peaks);
        ++decoded.Pieces;
    };
    // Nothing sets cancel, so the decode runs until the end of the stream, stops early or throws.
    std::atomic<bool> cancel{false};
    decoded.End = TPeakDecoder::Decode(fileName, -1, callbacks, cancel);
    return decoded;
}

bool Loud(TPeak peak)
{
    // A bin counts as loud only when it reaches past ±40. The generated silence is zero, so it
    // never counts.
    return peak.High > 40 || peak.Low < -40;
}

// The [start, end) of each run of loud bins at the finest level, in ms.
QVector<QPair<qint64, qint64>> LoudRuns(const TPeakPyramid &peaks)
{
    QVector<QPair<qint64, qint64>> runs;
    const auto &bins = peaks.Level(0);
    for (qint64 i = 0; i < qint64(bins.size()); ++i) {
        if (!Loud(bins[size_t(i)]))
            continue;
        // A loud bin extends the last run if at most two quiet bins lie between them. With a run
        // ending at 10 (exclusive), a loud bin 12 gives 10 >= 10 and extends it to 13. A loud bin
        // 13 would give 10 >= 11, which is false, so it starts a new run.
        if (!runs.isEmpty() && runs.last().second >= i - 2)
            runs.last().second = i + 1;
        else
            runs.append({i, i + 1});
    }
    return runs;
}

} // namespace

class TestPeakDecoder : public QObject {
    Q_OBJECT

    QTemporaryDir FFolder;

    // Files live in FFolder, which exists as long as the test object does.
    QString Path(const QString &name) const { return FFolder.filePath(name); }

private slots:
    void TonesSitAtTheirTimes_data();
    void TonesSitAtTheirTimes();
    void LateStartAndGapKeepTheFilmsTimeline_data();
    void LateStartAndGapKeepTheFilmsTimeline();
    void UnreadableFilesSaySo_data();
    void UnreadableFilesSaySo();
    void TruncatedStreamSaysWhereItStopped();
    void CancelStopsEarly();
    void ColumnsAgreeWithTheFinestLevel_data();
    void ColumnsAgreeWithTheFinestLevel();
};

void TestPeakDecoder::TonesSitAtTheirTimes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    // 44.1 kHz does not divide into whole samples a millisecond; stereo is mixed down.
    QTest::newRow("wav 48 kHz") << "tones.wav" << QStringList{"-f", "lavfi", "-i", TonesSource(48000)};
    QTest::newRow("flac 44.1 kHz") << "tones.flac" << QStringList{"-f", "lavfi", "-i", TonesSource(44100)};
    QTest::newRow("mkv pcm 22.05 kHz")
        << "tones.mkv" << QStringList{"-f", "lavfi", "-i", TonesSource(22050), "-c:a", "pcm_s16le"};
}

void TestPeakDecoder::TonesSitAtTheirTimes()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    // The output path is appended to the ffmpeg arguments. If ffmpeg fails, the row fails here
    // instead of at the decode.
    QVERIFY(MakeMedia(arguments << Path(name)));
    const TDecoded decoded = DecodeAll(Path(name));
    QCOMPARE(decoded.End.Message, QString());
    // The decoded length must be within 1 ms of the 5 s that was generated.
    QVERIFY(qAbs(decoded.Peaks.LengthMs() - 5000) <= 1);
    const auto runs = LoudRuns(decoded.Peaks);
    // Exactly two runs, matching the tones at [1000, 1200) and [3250, 3400) ms to within 1 ms at
    // every sample rate.
    QCOMPARE(runs.size(), 2);
    QVERIFY2(qAbs(runs[0].first - 1000) <= 1 && qAbs(runs[0].second - 1200) <= 1,
             qPrintable(QStringLiteral("%1-%2").arg(runs[0].first).arg(runs[0].second)));
    QVERIFY2(qAbs(runs[1].first - 3250) <= 1 && qAbs(runs[1].second - 3400) <= 1,
             qPrintable(QStringLiteral("%1-%2").arg(runs[1].first).arg(runs[1].second)));
}

void TestPeakDecoder::LateStartAndGapKeepTheFilmsTimeline_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("firstSoundMs");
    QTest::addColumn<qint64>("toneMs");
    const QString video = QStringLiteral("testsrc=s=64x48:r=25:d=6");
    // The audio's first packet is at 2.5 s of the film; its tone at 1.0 s of its own.
    QTest::newRow("starts at 2.5 s")
        << "late.mkv"
        << QStringList{"-f", "lavfi", "-i", video, "-itsoffset", "2.5", "-f", "lavfi", "-i", TonesSource(48000, 3),
                       "-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "flac"}
        << qint64(2500) << qint64(3500);
    // A second of the stream is cut out and the timestamps after it are kept.
    QTest::newRow("gap 1.5-2.5 s")
        << "gap.mkv"
        << QStringList{"-f", "lavfi", "-i", TonesSource(48000), "-af", "aselect='not(between(t,1.5,2.5))'",
                       "-c:a", "pcm_s16le"}
        << qint64(0) << qint64(3250);
}

void TestPeakDecoder::LateStartAndGapKeepTheFilmsTimeline()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(qint64, firstSoundMs);
    QFETCH(qint64, toneMs);
    QVERIFY(MakeMedia(arguments << Path(name)));
    const TDecoded decoded = DecodeAll(Path(name));
    const auto runs = LoudRuns(decoded.Peaks);
    QVERIFY(!runs.isEmpty());
    // The last run is the tone. With the audio starting at 2.5 s and the tone at 1.0 s of its own,
    // it sits at 3500 ms. In the gap row the tone at 3.25 s stays at 3250, because the timestamps
    // after the gap are kept.
    QVERIFY2(qAbs(runs.last().first - toneMs) <= 1, qPrintable(QString::number(runs.last().first)));
    for (const auto &run : runs)
        QVERIFY(run.first >= firstSoundMs);
}

void TestPeakDecoder::UnreadableFilesSaySo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no audio") << "silent.mkv"
                              << QStringList{"-f", "lavfi", "-i", "testsrc=s=64x48:d=1", "-c:v", "mpeg4"}
                              << "没有音轨";
    QTest::newRow("empty") << "empty.mkv" << QStringList() << "是空的";
    QTest::newRow("not media") << "notes.mkv" << QStringList() << "无法";
    QTest::newRow("missing") << "missing.mkv" << QStringList() << "不存在";
}

void TestPeakDecoder::UnreadableFilesSaySo()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Rows with arguments are made by ffmpeg. Otherwise "empty.mkv" is created with no bytes,
    // "notes.mkv" gets 50 lines of plain text, and "missing.mkv" is never created.
    if (!arguments.isEmpty())
        QVERIFY(MakeMedia(arguments << Path(name)));
    else if (name != QLatin1String("missing.mkv")) {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (name == QLatin1String("notes.mkv"))
            file.write(QByteArray("just some text, not a film\n").repeated(50));
    }
    // Each of these files must make Decode throw EMediaError, whose message holds both the
    // expected fragment and the file's name.
    try {
        DecodeAll(Path(name));
        QFAIL("no error");
    } catch (const EMediaError &error) {
        QVERIFY2(error.Message().contains(message), qPrintable(error.Message()));
        QVERIFY(error.Message().contains(name));
    }
}

void TestPeakDecoder::TruncatedStreamSaysWhereItStopped()
{
    const QString whole = Path("whole.mkv");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 10), "-c:a", "flac", whole}));
    QFile file(whole);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QFile cut(Path("cut.mkv"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Keeping only the first half of the bytes of a 10 s file makes the decode stop partway. It
    // must report a point between 1 s and 8 s, with a message in End rather than an exception.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    const TDecoded decoded = DecodeAll(cut.fileName());
    QVERIFY(decoded.End.DecodedUntilMs > 1000 && decoded.End.DecodedUntilMs < 8000);
    QVERIFY2(decoded.End.Message.contains(QStringLiteral("中断")) || decoded.End.Message.contains(QStringLiteral("停止")),
             qPrintable(decoded.End.Message));
    // What was decoded before the cut is kept: the first tone.
    QVERIFY(!LoudRuns(decoded.Peaks).isEmpty());
}

void TestPeakDecoder::CancelStopsEarly()
{
    const QString name = Path("long.flac");
    QVERIFY(MakeMedia({"-f", "lavfi", "-i", TonesSource(48000, 120), name}));
    std::atomic<bool> cancel{false};
    TPeakDecoder::TCallbacks callbacks;
    // The first piece sets cancel, so decoding stops long before 120 s. End then says Cancelled
    // with an empty Message: a cancelled decode is not an error.
    callbacks.Piece = [&cancel](TPeakPiece, qint64) { cancel = true; };
    const TPeakDecodeEnd end = TPeakDecoder::Decode(name, -1, callbacks, cancel);
    QVERIFY(end.Cancelled);
    QVERIFY(end.DecodedUntilMs < 120000);
    QCOMPARE(end.Message, QString());
}

void TestPeakDecoder::ColumnsAgreeWithTheFinestLevel_data()
{
    QTest::addColumn<double>("startMs");
    QTest::addColumn<double>("msPerPixel");
    QTest::newRow("finer than a bin") << 995.5 << 0.25;
    QTest::newRow("one level up") << 900.0 << 20.0;
    QTest::newRow("whole film") << 0.0 << 5000.0 / 300;
    QTest::newRow("coarsest") << 0.0 << 70000.0;
}

void TestPeakDecoder::ColumnsAgreeWithTheFinestLevel()
{
    QFETCH(double, startMs);
    QFETCH(double, msPerPixel);
    // A ramp of distinct peaks, so a column that reads the wrong bins shows it.
    std::vector<TPeak> finest(5000);
    for (size_t i = 0; i < finest.size(); ++i)
        finest[i] = {qint8(-int(i % 97)), qint8(int(i * 7 % 113))};
    TPeakPyramid built;
    // Merging 2000 bins and then 3000 must give the same pyramid as SetFinest with all 5000 at
    // once.
    built.Merge(0, finest.data(), 2000); // in two pieces, as the decoder hands them
    built.Merge(2000, finest.data() + 2000, 3000);
    TPeakPyramid whole;
    whole.SetFinest(finest);
    QVERIFY(built == whole);
    const auto columns = built.Columns(startMs, msPerPixel, 300);
    qint64 binMs = 1;
    // Levels grow by 16, and binMs becomes the coarsest bin no longer than a pixel, capped at
    // 65536. So 0.25 ms gives 1, both 20 and 16.67 give 16, and 70000 gives 65536.
    while (binMs * 16 <= msPerPixel && binMs < 65536)
        binMs *= 16;
    for (int x = 0; x < 300; ++x) {
        // Each column covers its stretch widened to whole bins of the level it reads.
        const qint64 begin = qint64(std::floor((startMs + x * msPerPixel) / binMs));
        // Column x spans the bins from floor(start / binMs) to floor(end / binMs), but always at
        // least one bin. For the first row, x = 0 covers 995.5 to 995.75 ms, so begin is 995 and
        // end is raised from 995 to 996.
        const qint64 end = std::max(begin + 1, qint64(std::floor((startMs + (x + 1) * msPerPixel) / binMs)));
        // Range takes ms bounds, so the bin indices are multiplied back by binMs.
        QCOMPARE(columns[size_t(x)], built.Range(begin * binMs, end * binMs));
    }
}

CUEMILL_TEST_GUILESS_MAIN(TestPeakDecoder)
#include "tst_peakdecoder.moc"
