/*
 * Tests the subtitle table's import and export paths: SRT, script and plain-text imports into a
 * TSrtSubTitleDataTable, and exports of chosen records to a file whose format follows its
 * extension. Each test fills a fresh table through the fixture helpers and runs one executer. It
 * then compares the table's records, its current record, post counts and change signals, or the
 * bytes written. Files go into a temporary folder owned by the test object, and init checks that
 * folder and the default legacy code page before each test. The failure cases check that a thrown
 * error leaves both the table and existing files as they were.
 */
#include "SrtFixture.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/SrtFileExportExecuter.h"
#include "operations/SrtFileImportExecuter.h"
#include "operations/SrtFromSsaFileImportExecuter.h"
#include "operations/SrtTextImportExecuter.h"
#include "operations/SrtToSsaFileExportExecuter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ten records ten seconds apart, numbered 1 to 10, texts r1 to r10.
void FillTen(TSrtSubTitleDataTable &table)
{
    QList<TSrtRow> rows;
    // Record i starts at i*5 seconds and ends half a second later, so record 1 runs 00:00:05,000
    // to 00:00:05,500 and record 10 starts at 00:00:50,000; the two-digit padding keeps the
    // leading zero for 05.
    for (int i = 1; i <= 10; ++i)
        rows.append({i, QStringLiteral("00:00:%1,000").arg(i * 5, 2, 10, QLatin1Char('0')),
                     QStringLiteral("00:00:%1,500").arg(i * 5, 2, 10, QLatin1Char('0')), QStringLiteral("r%1").arg(i)});
    FillSrt(table, rows);
}

// Three SRT blocks out of time order (33 s, 1 s, 12 s), the third with two text lines and no blank
// line after it, so an import must sort them and keep multi-line text.
const QByteArray ThreeSubtitles = "1\r\n00:00:33,000 --> 00:00:34,000\r\nlate\r\n\r\n"
                                  "2\r\n00:00:01,000 --> 00:00:02,000\r\nfirst\r\n\r\n"
                                  "3\r\n00:00:12,000 --> 00:00:13,000\r\nmiddle\r\nsecond line\r\n";

// Two dialogue events, the later one first in the file, and a comment, which is not imported.
const QByteArray Script = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\an8}Top\\Nline\r\n"
                          "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,note\r\n"
                          "Dialogue: 0,0:00:01.50,0:00:02.25,Default,,0,0,0,,early\r\n";

// A single SRT block, used where only the choice of reader matters.
const QByteArray OneSubtitle = "1\r\n00:00:01,000 --> 00:00:02,000\r\nhello\r\n";

QString Export(TSrtSubTitleDataTable &table, const QString &fileName, const TRecNoList &recNos)
{
    // The file name picks SRT or script output. Latin-1 maps each byte to one character, so ASCII
    // output compares unchanged, and if the export throws nothing is read back.
    auto executer = CreateFileExportExecuter(fileName, &table);
    executer->SetFileName(fileName);
    executer->SetRecNos(recNos);
    executer->ExportToFile();
    return QString::fromLatin1(ReadAll(fileName));
}

// A script's events, from its events section on; the header before it is the format tests' concern.
QString Events(const QString &script)
{
    // Text that does not start with the script header, such as SRT output, is returned whole, so
    // one comparison serves both formats.
    return script.startsWith(QStringLiteral("[Script Info]")) ? script.sliced(script.indexOf(QStringLiteral("[Events]")))
                                                               : script;
}

} // namespace

// QtTest runs each slot in declaration order with init before it, and each _data slot supplies
// rows for the slot of the same name, which then runs once per row.
class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void srtImportNumbersAfterTheRecordCount();
    void textImportPiecesCanFollowOneAnother();
    void ssaImportNumbersInTimeOrder();
    void importReaderFollowsTheExtension_data();
    void importReaderFollowsTheExtension();
    void importOfNoSubtitlesAddsNothing();
    void unreadableImportChangesNothing_data();
    void unreadableImportChangesNothing();
    void textImportCutsAtSeparator_data();
    void textImportCutsAtSeparator();
    void textImportPiecesStandAtTimeZero();
    void exportNumbersListedRecordsInTimeOrder();
    void exportFormatFollowsTheExtension_data();
    void exportFormatFollowsTheExtension();
    void failedExportLeavesFileAndTable_data();
    void failedExportLeavesFileAndTable();

private:
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // One folder for the whole test object, so files written by earlier tests stay in it and tests
    // use distinct names.
    QTemporaryDir FDir;
};

void TestImportExport::init()
{
    QVERIFY(FDir.isValid());
    // The export failure rows set another code page through TLegacyCodecScope, and this check
    // confirms that each test starts from GB18030.
    QCOMPARE(TTextEncoding::LegacyCodePage(), QByteArray("GB18030"));
}

void TestImportExport::srtImportNumbersAfterTheRecordCount()
{
    TSrtSubTitleDataTable table;
    FillTen(table);
    QVERIFY(WriteAll(Path("three.srt"), ThreeSubtitles));
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    QSignalSpy changes(&table, &TDataTable::DataChanged);

    // Ten records plus three imported gives 13, posted once each, with a single DataChanged signal
    // for the whole import.
    TSrtFileImportExecuter(&table).ImportFromFile(Path("three.srt"));

    QCOMPARE(table.RecordCount(), 13);
    QCOMPARE(posts, 3);
    QCOMPARE(changes.count(), 1);
    const QStringList records = SrtRecords(table);
    // Sorted by start, first (1 s) precedes r1 (5 s), middle (12 s) follows r2 (10 s) at index 3,
    // and late (33 s) sits at index 8 ahead of r7 (35 s); numbers 11 to 13 follow time order, not
    // file order.
    QCOMPARE(records.at(0), QStringLiteral("11|00:00:01,000|00:00:02,000|first"));
    // The two text lines are kept with a CR LF between them, which appears escaped in the record
    // string.
    QCOMPARE(records.at(3), QStringLiteral("12|00:00:12,000|00:00:13,000|middle\\r\\nsecond line"));
    QCOMPARE(records.at(8), QStringLiteral("13|00:00:33,000|00:00:34,000|late"));
    QCOMPARE(records.at(9), QStringLiteral("7|00:00:35,000|00:00:35,500|r7"));
    // RecNo counts positions in time order from 1, so 9 is late at index 8.
    QCOMPARE(table.RecNo(), 9);   // the last record added
    QCOMPARE(table.CurrentContent(), QStringLiteral("late"));
    VerifyBalanced(table);
}

void TestImportExport::ssaImportNumbersInTimeOrder()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:01,200", "a"}, {2, "00:00:05,000", "00:00:06,000", "b"}});
    table.SetRecNo(2);
    QVERIFY(WriteAll(Path("script.ass"), Script));

    // The Comment line is skipped, the {\an8} tag dropped and \N turned into a line break.
    TSrtFromSsaFileImportExecuter(&table).ImportFromFile(Path("script.ass"));

    // The converted records are numbered by file order (Top 1, early 2); the import renumbers
    // them in their time order after the table's records.
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:01,200|a", "3|00:00:01,500|00:00:02,250|early",
                                             "4|00:00:03,000|00:00:04,000|Top\\r\\nline",
                                             "2|00:00:05,000|00:00:06,000|b"}));
    // Position 3 is Top, the highest-numbered new record.
    QCOMPARE(table.RecNo(), 3);
    VerifyBalanced(table);
}

void TestImportExport::importReaderFollowsTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("texts");
    // Only the last extension decides, compared without case: .ass and .ssa go to the script
    // reader, while .txt and a bare name go to the SRT reader. Script texts come in time order,
    // early before Top.
    QTest::newRow("txt read as SRT") << "x.txt" << OneSubtitle << QStringList{"hello"};
    QTest::newRow("no extension read as SRT") << "x" << OneSubtitle << QStringList{"hello"};
    QTest::newRow("upper-case ASS read as script") << "x.ASS" << Script << QStringList{"early", "Top\r\nline"};
    QTest::newRow("ssa read as script") << "x.ssa" << Script << QStringList{"early", "Top\r\nline"};
    QTest::newRow("last extension counts") << "x.ass.srt" << OneSubtitle << QStringList{"hello"};
}

void TestImportExport::importReaderFollowsTheExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, texts);
    QVERIFY(WriteAll(Path(name), bytes));
    TSrtSubTitleDataTable table;
    ImportSubTitleFile(&table, Path(name));
    QCOMPARE(SrtTexts(table), texts);
}

void TestImportExport::importOfNoSubtitlesAddsNothing()
{
    TSrtSubTitleDataTable table;
    FillTen(table);
    table.SetRecNo(4);
    const QStringList before = SrtRecords(table);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    // A few leading bytes and blank lines with no block must leave the records, the current record
    // and the post count untouched.
    QVERIFY(WriteAll(Path("empty.srt"), "\xEF\xBB\xBF\r\n\r\n"));
    TSrtFileImportExecuter(&table).ImportFromFile(Path("empty.srt"));
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 4);
    QCOMPARE(posts, 0);
    VerifyBalanced(table);
}

void TestImportExport::unreadableImportChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing SRT file") << "missing.srt";
    QTest::newRow("missing script") << "missing.ass";
    // A folder named like an SRT file cannot be read and must fail like a missing file.
    QTest::newRow("a folder") << "folder.srt";
}

void TestImportExport::unreadableImportChangesNothing()
{
    QFETCH(QString, name);
    // mkpath also succeeds when the folder already exists, so every row can call it.
    QVERIFY(QDir(FDir.path()).mkpath("folder.srt"));
    TSrtSubTitleDataTable table;
    FillTen(table);
    table.SetRecNo(6);
    const QStringList before = SrtRecords(table);
    try {
        ImportSubTitleFile(&table, Path(name));
        // Reaching this line means no exception was thrown.
        QFAIL("the import did not fail");
    } catch (const EFileError &error) {
        // The message must name the file's path, and on failure QVERIFY2 prints it.
        QVERIFY2(error.Message().contains(Path(name)), qPrintable(error.Message()));
    }
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 6);
    VerifyBalanced(table);
}

void TestImportExport::textImportCutsAtSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("pieces");
    // A trailing separator adds no empty last piece, but a leading or repeated one does, so ||
    // gives two empty pieces, not three. An empty or absent separator keeps the text whole, and
    // empty text gives no pieces.
    QTest::newRow("line breaks") << "a\r\nb" << "\r\n" << QStringList{"a", "b"};
    QTest::newRow("empty line gives empty piece") << "a\r\n\r\nb" << "\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("empty line as separator") << "a\r\n\r\nb" << "\r\n\r\n" << QStringList{"a", "b"};
    QTest::newRow("separator at the end") << "a|b|" << "|" << QStringList{"a", "b"};
    QTest::newRow("separator at the start") << "|a" << "|" << QStringList{"", "a"};
    QTest::newRow("only separators") << "||" << "|" << QStringList{"", ""};
    QTest::newRow("no separator") << "a|b" << "" << QStringList{"a|b"};
    QTest::newRow("separator not found") << "a|b" << "--" << QStringList{"a|b"};
    QTest::newRow("empty text") << "" << "|" << QStringList{};
    QTest::newRow("separator longer than text") << "ab" << "abc" << QStringList{"ab"};
}

void TestImportExport::textImportCutsAtSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, pieces);
    TSrtSubTitleDataTable table;
    TSrtTextImportExecuter executer(&table);
    executer.SetText(text);
    executer.SetSeparator(separator);
    executer.ImportText();
    QCOMPARE(SrtTexts(table), pieces);
    VerifyBalanced(table);
}

void TestImportExport::textImportPiecesStandAtTimeZero()
{
    TSrtSubTitleDataTable table;
    // y already starts at time zero, ahead of x.
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "x"}, {2, "00:00:00,000", "00:00:00,500", "y"}});
    table.SetRecNo(2);
    TSrtTextImportExecuter executer(&table);
    executer.SetText("p|q");
    executer.SetSeparator("|");
    executer.ImportText();
    // Pieces imported without a sequence get zero start and end and numbers 3 and 4 after the
    // existing two, and they sort ahead of y, which also starts at zero.
    QCOMPARE(SrtRecords(table), QStringList({"3|00:00:00,000|00:00:00,000|p", "4|00:00:00,000|00:00:00,000|q",
                                             "2|00:00:00,000|00:00:00,500|y", "1|00:00:01,000|00:00:02,000|x"}));
    QCOMPARE(table.RecNo(), 2);   // the last piece added
    VerifyBalanced(table);
}

void TestImportExport::textImportPiecesCanFollowOneAnother()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "x"}});
    TSrtTextImportExecuter executer(&table);
    executer.SetText("p|q|r");
    executer.SetSeparator("|");
    // Trace: p starts at 5,000 ms and lasts 2,000 to 7,000; q starts 100 ms after that at 7,100
    // and ends at 9,100; r starts at 9,200 and ends at 11,200.
    executer.SetSequence(5000, {2000, 100, 700});
    executer.ImportText();
    QCOMPARE(SrtRecords(table), QStringList({"1|00:00:01,000|00:00:02,000|x", "2|00:00:05,000|00:00:07,000|p",
                                             "3|00:00:07,100|00:00:09,100|q", "4|00:00:09,200|00:00:11,200|r"}));
    VerifyBalanced(table);
}

void TestImportExport::exportNumbersListedRecordsInTimeOrder()
{
    TSrtSubTitleDataTable table;
    FillTen(table);
    table.SetRecNo(4);
    const QStringList before = SrtRecords(table);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });

    // Records 2, 5 and 9 are written in time order whatever the list order and renumbered 1 to 3,
    // with a blank line between blocks and none after the last.
    const QString written = Export(table, Path("out.srt"), {9, 2, 5});

    QCOMPARE(written, QStringLiteral("1\r\n00:00:10,000 --> 00:00:10,500\r\nr2\r\n\r\n"
                                     "2\r\n00:00:25,000 --> 00:00:25,500\r\nr5\r\n\r\n"
                                     "3\r\n00:00:45,000 --> 00:00:45,500\r\nr9\r\n"));
    // Exporting only reads the table: the records, current record and post count stay as before.
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 4);
    QCOMPARE(posts, 0);
    VerifyBalanced(table);

    // An empty list writes an empty SRT file, but a script still gets its events header and Format
    // line.
    QCOMPARE(Export(table, Path("none.srt"), {}), QString());
    QCOMPARE(Events(Export(table, Path("none.ssa"), {})),
             QStringLiteral("[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"));
    QCOMPARE(table.RecNo(), 4);
}

void TestImportExport::exportFormatFollowsTheExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString srt = QStringLiteral("1\r\n00:00:05,000 --> 00:00:05,500\r\nr1\r\n");
    // SRT times use a comma and milliseconds, while the script uses a dot and hundredths, so
    // 00:00:05,500 becomes 0:00:05.50.
    const QString ssa = QStringLiteral("[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                                       "Effect, Text\r\nDialogue: Marked=0,0:00:05.00,0:00:05.50,*Default,RUV,"
                                       "0000,0000,0000,,r1\r\n");
    // .ssa and upper-case .ASS give the script, while .sub and a bare name give SRT.
    QTest::newRow("srt") << "out.srt" << srt;
    QTest::newRow("ssa") << "out.ssa" << ssa;
    QTest::newRow("ass in upper case") << "out.ASS" << ssa;
    QTest::newRow("sub") << "out.sub" << srt;
    QTest::newRow("no extension") << "out" << srt;
}

void TestImportExport::exportFormatFollowsTheExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TSrtSubTitleDataTable table;
    FillTen(table);
    QCOMPARE(Events(Export(table, Path(name), {1})), expected);
}

void TestImportExport::failedExportLeavesFileAndTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<TRecNoList>("recNos");
    // Each row fails a different way: no target folder, record 3's text not encodable in
    // windows-1252 as SRT or as script, and record 11 beyond the ten records.
    QTest::newRow("folder does not exist") << "missing/out.srt" << QByteArray("GB18030") << TRecNoList{1, 3};
    QTest::newRow("code page cannot hold the text") << "old.srt" << QByteArray("windows-1252") << TRecNoList{1, 3};
    QTest::newRow("code page cannot hold the script") << "old.ssa" << QByteArray("windows-1252") << TRecNoList{3};
    QTest::newRow("record number out of range") << "old.srt" << QByteArray("GB18030") << TRecNoList{2, 11};
}

void TestImportExport::failedExportLeavesFileAndTable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, codec);
    QFETCH(TRecNoList, recNos);
    // The legacy code page for this row's export comes from the row's codec.
    const TLegacyCodecScope legacy(codec);
    QTemporaryDir dir;   // of its own, so that a file left behind shows
    // Hides the member Path so that every file of this test lands in dir.
    const auto Path = [&](const QString &file) { return dir.filePath(file); };
    QVERIFY(WriteAll(Path("old.srt"), "old"));
    QVERIFY(WriteAll(Path("old.ssa"), "old"));
    TSrtSubTitleDataTable table;
    FillTen(table);
    table.SetRecNo(3);
    table.Edit();
    // GB18030 can encode this Chinese text but windows-1252 cannot, which is what fails the
    // windows-1252 rows that list record 3.
    table.SetCurrentContent(QString::fromUtf8("中文"));
    table.Post();
    table.SetRecNo(5);
    const QStringList before = SrtRecords(table);

    // The export throws, so Export never reaches its read-back.
    QVERIFY_THROWS_EXCEPTION(ECuemillError, Export(table, Path(name), recNos));

    // Existing files keep their bytes, and the missing folder is not created.
    QCOMPARE(ReadAll(Path("old.srt")), QByteArray("old"));
    QCOMPARE(ReadAll(Path("old.ssa")), QByteArray("old"));
    QVERIFY(!QFile::exists(Path("missing")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.srt", "old.ssa"}));   // no temporary left
    QCOMPARE(SrtRecords(table), before);
    QCOMPARE(table.RecNo(), 5);
    VerifyBalanced(table);
}

CUEMILL_TEST_GUILESS_MAIN(TestImportExport)
#include "tst_importexport.moc"
