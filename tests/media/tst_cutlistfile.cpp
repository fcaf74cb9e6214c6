/*
 * Tests how CutListFile reads shot-cut lists, how it merges them and how it fails. Table rows feed
 * Parse some text and a frame length in ms. Described renders the resulting cuts as "frame@ms" in
 * order, and that string is compared with the expected one. Error rows need a message containing a
 * given fragment and no cuts. Merged and Read of a missing file are checked directly.
 */
#include "media/CutListFile.h"

#include "TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives the cuts as space-separated "frame@ms" pairs, so one string comparison checks frames,
// times and their order together.
QString Described(const QVector<TShotCut> &cuts)
{
    QStringList parts;
    for (const TShotCut &cut : cuts)
        parts << QStringLiteral("%1@%2").arg(cut.Frame).arg(cut.TimeMs);
    return parts.join(QLatin1Char(' '));
}
} // namespace

class TestCutListFile : public QObject {
    Q_OBJECT

private slots:
    void readsEveryForm_data();
    void readsEveryForm();
    void wrongListsAreErrors_data();
    void wrongListsAreErrors();
    void mergesWithDetectedCuts();
    void unreadableFileIsAnError();
};

void TestCutListFile::readsEveryForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("frameMs");
    QTest::addColumn<QString>("cuts");
    // Each frame number becomes frame × frameMs: 30 × 40 = 1200. The header line, "fps 0" and the
    // empty line yield no cuts.
    QTest::newRow("frame numbers with a header") << QByteArray("# keyframe format v1\nfps 0\n30\n60\n\n120\n")
                                                 << 40.0 << "30@1200 60@2400 120@4800";
    // The text has a byte order mark and CRLF line ends. At 1001/24 ms a frame, frame 30 starts at
    // 1251.25 ms and is expected as 1252. The list is sorted, and the repeated 30 is kept once.
    QTest::newRow("frames at 23.976, out of order, repeated") << QByteArray("\xEF\xBB\xBF" "60\r\n30\r\n30\r\n") << 1001.0 / 24
                                                              << "30@1252 60@2503";
    // A time becomes the frame that contains it, reported at that frame's start. 2,41 s is 2410
    // ms, floor(2410 / 40) = 60, so the cut is 60@2400. A comma is also accepted as the decimal
    // mark.
    QTest::newRow("seconds, to the frame's start") << QByteArray("1.2\n2,41\n") << 40.0 << "30@1200 60@2400";
    // With frameMs 0 the frame stays 0 and the time is rounded to whole ms: 1234.5 becomes 1235.
    QTest::newRow("seconds without a film") << QByteArray("1.2345\n") << 0.0 << "0@1235";
    QTest::newRow("clock times") << QByteArray("00:00:01.200\n0:02,4\n1:00:00.000\n") << 40.0
                                 << "30@1200 60@2400 90000@3600000";
    // The last field counts frames: 1 s + 5 × 40 ms = 1200 ms, which is frame 30.
    QTest::newRow("timecode with frames") << QByteArray("00:00:01:05\n") << 40.0 << "30@1200";
    QTest::newRow("ffprobe csv with section names and side data")
        << QByteArray("frame,1.200000,side_data,\n\nframe,2.400000\n") << 40.0 << "30@1200 60@2400";
    QTest::newRow("ffprobe csv without section names") << QByteArray("1.200000,\n\n2.400000\n") << 40.0 << "30@1200 60@2400";
    // 1.215 s is only 15 ms after 1.200 s. That is under half a 40 ms frame, so only one cut is
    // kept.
    QTest::newRow("half a frame apart counts once") << QByteArray("1.200\n1.215\n") << 40.0 << "30@1200";
}

void TestCutListFile::readsEveryForm()
{
    QFETCH(QByteArray, text);
    QFETCH(double, frameMs);
    QFETCH(QString, cuts);
    const CutListFile::TResult result = CutListFile::Parse(text, frameMs);
    QCOMPARE(result.Error, QString());
    QCOMPARE(Described(result.Cuts), cuts);
}

void TestCutListFile::wrongListsAreErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("frameMs");
    QTest::addColumn<QString>("error");
    QTest::newRow("frames without a film") << QByteArray("30\n") << 0.0 << "帧率";
    QTest::newRow("a subtitle file") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHello\n") << 40.0 << "第 2 行";
    QTest::newRow("minutes past 59") << QByteArray("1:75:00\n") << 40.0 << "第 1 行";
}

void TestCutListFile::wrongListsAreErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(double, frameMs);
    QFETCH(QString, error);
    const CutListFile::TResult result = CutListFile::Parse(text, frameMs);
    QVERIFY2(result.Error.contains(error), qPrintable(result.Error));
    // A failed parse keeps none of the cuts read before the bad line.
    QVERIFY(result.Cuts.isEmpty());
}

void TestCutListFile::mergesWithDetectedCuts()
{
    const QVector<TShotCut> detected{{30, 1200}, {60, 2400}};
    const QVector<TShotCut> imported{{61, 2419}, {100, 4000}, {10, 400}};
    // 2419 is within half a frame (20 ms) of the detected 2400: the detected one stays.
    QCOMPARE(Described(CutListFile::Merged(detected, imported, 40.0)), QString("10@400 30@1200 60@2400 100@4000"));
    // With nothing detected, every imported cut is kept, sorted by time.
    QCOMPARE(Described(CutListFile::Merged({}, imported, 40.0)), QString("10@400 61@2419 100@4000"));
}

void TestCutListFile::unreadableFileIsAnError()
{
    QTemporaryDir folder;
    // Reading a path that does not exist gives back a result carrying an error message rather than
    // throwing.
    const CutListFile::TResult result = CutListFile::Read(folder.filePath("none.txt"), 40.0);
    QVERIFY(result.Error.contains(QStringLiteral("无法读取")));
}

CUEMILL_TEST_GUILESS_MAIN(TestCutListFile)
#include "tst_cutlistfile.moc"
