/*
 * Checks how TSrtActionCommander chooses and keeps a subtitle file format when opening, saving,
 * saving as, exporting and reading broken input. Each test writes a small file into its own
 * QTemporaryDir and opens it through the commander. It then compares the written bytes, or the
 * reported format and reader state. EditFirst posts a new text into the first record so that a
 * save has a change to write.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "formats/MicroDvdSubTitleData.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A WebVTT file with a NOTE block, a cue identifier and a cue setting, which a save in the same
// format must reproduce byte for byte.
const QByteArray Vtt = "WEBVTT\n\nNOTE kept\n\nfirst\n00:00:01.000 --> 00:00:02.000 align:start\nOne\n\n"
                       "00:00:03.000 --> 00:00:04.000\nTwo\n";

void EditFirst(TSrtActionCommander &commander, const QString &text)
{
    TSrtSubTitleDataTable &table = *commander.SrtSubTitle();
    // Moves to record 1 before editing, whatever record was current.
    table.First();
    table.Edit();
    table.SetCurrentContent(text);
    table.Post();
}

} // namespace

class TestFormatFiles : public QObject {
    Q_OBJECT

private slots:
    void saveKeepsTheFormatTheFileWasReadIn();
    void saveAsChoosesTheFormatByTheName();
    void dropsAreToldForAnotherFormatOnly();
    void exportWritesTheChosenRecordsInTheNamedFormat();
    void microDvdWithoutRateFailsUntilOneIsGiven();
    void readerProblemsGuardTheFile();
};

void TestFormatFiles::saveKeepsTheFormatTheFileWasReadIn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vtt"));
    QVERIFY(WriteAll(path, Vtt));
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(path);
    QCOMPARE(commander.FileFormat(), TSubtitleFormat::WebVtt);
    QVERIFY(!commander.IsNew());
    // Saving without a change gives back the original bytes.
    commander.ExecuteSaveFile();
    QCOMPARE(ReadAll(path), Vtt);
    EditFirst(commander, QStringLiteral("Uno"));
    commander.ExecuteSaveFile();
    QCOMPARE(ReadAll(path), QByteArray("WEBVTT\n\nNOTE kept\n\nfirst\n00:00:01.000 --> 00:00:02.000 align:start\nUno\n\n"
                                       "00:00:03.000 --> 00:00:04.000\nTwo\n"));
}

void TestFormatFiles::saveAsChoosesTheFormatByTheName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vtt"));
    QVERIFY(WriteAll(path, Vtt));
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(path);
    const QString srt = dir.filePath(QStringLiteral("b.srt"));
    commander.ExecuteSaveFileAs(srt);
    QCOMPARE(commander.FileFormat(), TSubtitleFormat::Srt);
    // Another format keeps the document's line breaks: the WebVTT file had LF.
    QVERIFY(ReadAll(srt).startsWith("1\n00:00:01,000 --> 00:00:02,000\nOne\n"));
    const QString sbv = dir.filePath(QStringLiteral("c.sbv"));
    commander.ExecuteSaveFileAs(sbv);
    QCOMPARE(commander.FileFormat(), TSubtitleFormat::Sbv);
    QCOMPARE(commander.FileName(), sbv);
    EditFirst(commander, QStringLiteral("Again"));
    commander.ExecuteSaveFile();
    // The later plain save goes to the name given to save as, in SBV.
    QVERIFY(ReadAll(sbv).startsWith("0:00:01.000,0:00:02.000\r\nAgain\r\n"));
    // A failed save leaves the format as it was.
    QVERIFY_THROWS_EXCEPTION(EFileError, commander.ExecuteSaveFileAs(dir.filePath(QStringLiteral("no/such/d.vtt"))));
    QCOMPARE(commander.FileFormat(), TSubtitleFormat::Sbv);
}

void TestFormatFiles::dropsAreToldForAnotherFormatOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vtt"));
    QVERIFY(WriteAll(path, Vtt));
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(path);
    // A target in the same format reports nothing lost. An SRT target must list what it cannot
    // hold, the NOTE block among them.
    QVERIFY(commander.ExecuteDropsFor(dir.filePath(QStringLiteral("x.vtt"))).isEmpty());
    const QString drops = commander.ExecuteDropsFor(dir.filePath(QStringLiteral("x.srt"))).join(u'\n');
    QVERIFY2(drops.contains(QStringLiteral("标识与位置设置")) && drops.contains(QStringLiteral("NOTE")), qPrintable(drops));
}

void TestFormatFiles::exportWritesTheChosenRecordsInTheNamedFormat()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vtt"));
    QVERIFY(WriteAll(path, Vtt));
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(path);
    const QString out = dir.filePath(QStringLiteral("e.lrc"));
    // Only record 2 is written, as LRC because of the .lrc name: a timed line at 3 s and an empty
    // line at its end, 4 s. The open document keeps its WebVTT format.
    commander.ExecuteExportFile(out, TRecNoList{2});
    QCOMPARE(ReadAll(out), QByteArray("[00:03.00]Two\r\n[00:04.00]\r\n"));
    QCOMPARE(commander.FileFormat(), TSubtitleFormat::WebVtt);
}

void TestFormatFiles::microDvdWithoutRateFailsUntilOneIsGiven()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sub"));
    QVERIFY(WriteAll(path, "{25}{50}Hello\n"));
    TSrtActionCommander commander;
    // Frame numbers cannot become times without a rate, so opening fails and the commander is
    // still a new file.
    QVERIFY_THROWS_EXCEPTION(EFrameRateNeeded, commander.ExecuteOpenFile(path));
    QVERIFY(commander.IsNew());
    commander.SetFrameRate(25);
    // At 25 frames per second, frame 25 is 1.000 s.
    commander.ExecuteOpenFile(path);
    QCOMPARE(commander.SrtSubTitle()->CurrentTimeFrom(), QStringLiteral("00:00:01,000"));
}

void TestFormatFiles::readerProblemsGuardTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.sbv"));
    QVERIFY(WriteAll(path, "0:00:01.000,0:00:02.000\nok\n\nbroken\nline\n"));
    TSrtActionCommander commander;
    commander.ExecuteOpenFile(path);
    QVERIFY(!commander.Reading().IsComplete());
    QVERIFY2(commander.Reading().Description().contains(QStringLiteral("第 4 行")), qPrintable(commander.Reading().Description()));
    QVERIFY(commander.IsOverwriteGuarded());
}

CUEMILL_TEST_GUILESS_MAIN(TestFormatFiles)
#include "tst_formatfiles.moc"
