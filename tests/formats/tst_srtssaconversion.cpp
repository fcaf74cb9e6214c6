/*
 * Tests the two conversion containers. TSrtFromSsaSubTitleFile reads SSA or ASS scripts into an
 * SRT-style table, and TSrtToSsaSubTitleFile writes such a table out as an SSA or ASS script. Each
 * test writes its input into a temporary directory, loads or saves it, and compares the table
 * through SrtRecords against "number|from|to|text" strings, with CR LF shown as an escaped \r\n.
 * VerifyBalanced then checks the table. init requires GB18030 as the legacy code page, because the
 * unmarked inputs and the byte-exact exports are built in it. One test has ffmpeg, when it is
 * installed, read the exported scripts back.
 */
#include "SrtRecords.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "core/SrtTimeManager.h"
#include "core/SsaTimeManager.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtToSsaSubTitleFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An ASS v4+ header up to and including the Events Format line; the tests append AssDialogue to it
// to make a complete script.
const QString AssHeader = QString::fromUtf8(R"ass([Script Info]
Title: Conversion sample
ScriptType: v4.00+

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,48,&H00FFFFFF,&H000000FF,&H00000000,&H64000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,30,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
)ass");

// Three dialogue lines, out of time order, between two comments.
const QString AssDialogue = QString::fromUtf8(R"ass(Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,Translator notes
Dialogue: 0,0:00:05.00,0:00:06.50,Default,,0,0,0,,{\an8}Top\Nline
Dialogue: 0,0:00:01.50,0:00:03.00,Default,Ann,0,0,0,,你好, {\i1}world{\i0}
Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,skip me
Dialogue: 1,1:02:03.45,10:00:00.00,Default,,0,0,0,,soft\nbreak
)ass");

// The same five events as AssDialogue in SSA v4 form, with Marked= as the first field and
// four-digit margins. The UTF-16LE row therefore must read to the same records as the ASS rows.
const QString ConvertedV4Script = QString::fromUtf8(R"ssa([Script Info]
ScriptType: v4.00

[V4 Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding
Style: Default,Tahoma,24,16777215,65535,65535,-2147483640,-1,0,1,2,3,2,30,30,30,0,134

[Events]
Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Comment: Marked=0,0:00:00.00,0:00:01.00,Default,,0000,0000,0000,,Translator notes
Dialogue: Marked=0,0:00:05.00,0:00:06.50,Default,,0000,0000,0000,,{\an8}Top\Nline
Dialogue: Marked=0,0:00:01.50,0:00:03.00,Default,Ann,0000,0000,0000,,你好, {\i1}world{\i0}
Comment: Marked=0,0:00:03.00,0:00:04.00,Default,,0000,0000,0000,,skip me
Dialogue: Marked=1,1:02:03.45,10:00:00.00,Default,,0000,0000,0000,,soft\nbreak
)ssa");

// Numbered in file order, shown in time order.
const QStringList SampleRecords{QString::fromUtf8("2|00:00:01,500|00:00:03,000|你好, world"),
                                "1|00:00:05,000|00:00:06,500|Top\\r\\nline",
                                "3|01:02:03,450|10:00:00,000|soft\\r\\nbreak"};

// A minimal valid SSA v4 script: its information, the style the events name, then the events.
const QString ExportHeader = QStringLiteral(
    "[Script Info]\r\nScriptType: v4.00\r\n\r\n"
    "[V4 Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, "
    "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\r\n"
    "Style: *Default,Arial,16,16777215,65535,65535,0,0,0,1,2,2,2,10,10,10,0,1\r\n\r\n"
    "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");

// Runs ffmpeg with the arguments; false, with its output in `log`, when it fails.
bool RunFfmpeg(const QStringList &arguments, QString &log)
{
    QProcess ffmpeg;
    // Merging the error channel into standard output lets one readAll gather the whole log for the
    // failure message.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -nostdin keeps ffmpeg from reading the terminal, -y lets it overwrite an existing output,
    // and -loglevel error cuts the log down to errors.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
    // Waits up to 60 seconds; on timeout done is false, so the run counts as failed whatever the
    // process does later.
    const bool done = ffmpeg.waitForFinished(60000);
    log = QString::fromLocal8Bit(ffmpeg.readAll());
    // A crash counts as failure, and so does a normal exit with a nonzero code.
    return done && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// One row to add before an export: start and end in SRT text form, and content with CR LF marking
// its line breaks.
struct TConvertedRecord {
    QString From;
    QString To;
    QString Content;
};

} // namespace

// Registers the list type so it can serve as a QTest data column in
// exportsRecordsAsSsaScript_data.
Q_DECLARE_METATYPE(QList<TConvertedRecord>)

class TestSrtSsaConversion : public QObject {
    Q_OBJECT

private slots:
    void init();

    void opensDialogueAsSrtRecords_data();
    void opensDialogueAsSrtRecords();
    void timesReadAsTheTimeValuesReadThem();
    void unreadableFileLeavesNoRecords();
    void readingContainerCanBeReused();

    void exportsRecordsAsSsaScript_data();
    void exportsRecordsAsSsaScript();
    void exportedTimesAreWrittenAsTheTimeValuesWriteThem();
    void exportedScriptReadsBack();
    void exportedScriptDeclaresItsVersion_data();
    void exportedScriptDeclaresItsVersion();
    void otherProgramsReadEveryExportedRecord_data();
    void otherProgramsReadEveryExportedRecord();
    void exportIsWrittenInTheChosenEncoding();
    void failedExportKeepsFileAndTable_data();
    void failedExportKeepsFileAndTable();

private:
    // Every test uses the same temporary directory and reuses file names, so each test writes its
    // files again before it reads them.
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

void TestSrtSsaConversion::init()
{
    // init runs before each test. The directory must exist, and the legacy code page must be
    // GB18030, because the unmarked GB18030 rows and the byte-exact exports depend on it.
    QVERIFY(FDir.isValid());
    QCOMPARE(TTextEncoding::LegacyCodePage(), QByteArray("GB18030"));
}

void TestSrtSsaConversion::opensDialogueAsSrtRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("records");
    // ass is the full sample script. events is a bare Events section with the ASS Format line,
    // used by the short edge-case scripts below.
    const QString ass = AssHeader + AssDialogue;
    const QString events = QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                                          "MarginV, Effect, Text\n");

    // The same script in several encodings, with and without a byte order mark, must always give
    // SampleRecords. The GB18030 row has no mark, so its encoding has to be found from the bytes.
    QTest::newRow("ASS, UTF-8 with BOM") << "\xEF\xBB\xBF" + ass.toUtf8() << SampleRecords;
    QTest::newRow("SSA v4, UTF-16LE with BOM") << "\xFF\xFE" + Encoded(ConvertedV4Script, "UTF-16LE") << SampleRecords;
    QTest::newRow("ASS, UTF-16BE with BOM") << "\xFE\xFF" + Encoded(ass, "UTF-16BE") << SampleRecords;
    QTest::newRow("ASS, GB18030 without BOM") << Encoded(ass, "GB18030") << SampleRecords;
    // Lone CR breaks, and CR LF with no break after the last line, must split the events the same
    // way LF does.
    QTest::newRow("CR-only line breaks") << QString(ass).replace(u'\n', u'\r').toUtf8() << SampleRecords;
    QTest::newRow("CR LF line breaks, no break at the end")
        << QString(ass).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).chopped(2).toUtf8() << SampleRecords;
    // With no Format line the fields cannot be placed. The Dialogue still makes one record, but
    // with zero times and empty text.
    QTest::newRow("no Format line")
        << QByteArray("[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello\n")
        << QStringList{"1|00:00:00,000|00:00:00,000|"};
    // A script with no Events section, one with only Comment lines, and an empty file all leave
    // the table empty.
    QTest::newRow("no events section") << QByteArray("[Script Info]\nTitle: empty\n") << QStringList{};
    QTest::newRow("comments only") << (events + "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\n").toUtf8()
                                   << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Only well-formed override blocks are dropped. Here "{\b1}" goes, while the stray "}", the
    // unclosed "{" and the plain "{c}" stay in the text.
    QTest::newRow("stray braces")
        << (events + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a}b{c}\n"
                     "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,open {brace\n"
                     "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,{\\b1}{unclosed\n")
               .toUtf8()
        << QStringList{"1|00:00:01,000|00:00:02,000|a}b{c}", "2|00:00:03,000|00:00:04,000|open {brace",
                       "3|00:00:05,000|00:00:06,000|{unclosed"};
    // Bad lines still make records. The short line keeps its times and the text Hello. Unreadable
    // or missing times become zero, so records 2 and 3 sort before record 1 and keep their file
    // numbers.
    QTest::newRow("short lines and unreadable times")
        << (events + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Hello\n"
                     "Dialogue: 0,soon,later,Default,,0,0,0,,whenever\n"
                     "Dialogue:\n")
               .toUtf8()
        << QStringList{"2|00:00:00,000|00:00:00,000|whenever", "3|00:00:00,000|00:00:00,000|",
                       "1|00:00:01,000|00:00:02,000|Hello"};
}

void TestSrtSsaConversion::opensDialogueAsSrtRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, records);
    QVERIFY(WriteAll(Path("script.ass"), bytes));

    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(Path("script.ass"));
    // SrtData, Data and SrtFromSsaData must all return the same object, so the table reached
    // through any of them is the one the load filled.
    QCOMPARE(file.SrtData(), file.SrtFromSsaData());
    QCOMPARE(file.Data(), file.SrtFromSsaData());
    QCOMPARE(SrtRecords(Table(file)), records);
    // After a load the cursor is on the first record shown, or at -1 when the table is empty.
    QCOMPARE(Table(file).RecNo(), records.isEmpty() ? -1 : 1);
    VerifyBalanced(Table(file));
}

// Well-formed times take a shorter way than the others; both must give what reading the
// text as an SSA time and printing it as an SRT time gives.
void TestSrtSsaConversion::timesReadAsTheTimeValuesReadThem()
{
    // Valid times mixed with edge and malformed ones: hours of 10, 99 and 100, a minute or second
    // of 60, one or three fraction digits, padding, a semicolon, letters, a negative hour, no
    // fraction and an empty field.
    const QStringList times{"0:00:00.00", "1:02:03.45", "9:59:59.99", "10:00:00.00", "99:59:59.99",
                            "100:00:00.00", "0:59:60.00", "0:60:00.00", "0:00:01.5", "0:00:01.505",
                            "00:00:01.50", " 0:00:01.50", "0:0:1.5", "1:02:03;45", "1:02:03.4x",
                            "a:02:03.45", "-1:00:00.00", "0:00:00", "", "0:00:01.50 "};
    // The Format line names only Start, End and Text. Each Dialogue puts the time under test in
    // both Start and Text, so the record's content carries the raw text to parse again.
    QString script = QStringLiteral("[Events]\nFormat: Start, End, Text\n");
    for (const QString &time : times)
        script += QStringLiteral("Dialogue: %1,0:00:00.00,%1\n").arg(time);
    QVERIFY(WriteAll(Path("times.ass"), script.toUtf8()));
    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(Path("times.ass"));
    // Every line must make a record, however bad its time, so that records and times pair up one
    // to one.
    QCOMPARE(Table(file).RecordCount(), times.size());

    // Records come out sorted by time rather than in file order, so each one is matched to its
    // time through its own content, not by index.
    for (int recNo = 1; recNo <= Table(file).RecordCount(); ++recNo) {
        const QString time = Table(file).ValueAt(recNo, SrtTable::FieldContent).Text();
        TSsaTimeManager ssa;
        // Padded times are checked against what their trimmed text parses to.
        ssa.Parse(time.trimmed());
        TSrtTimeManager srt;
        srt.Assign(ssa);
        // Parsing as SSA, assigning to an SRT time and printing gives the expected Start,
        // whichever way the reader took.
        QCOMPARE(Table(file).ValueAt(recNo, SrtTable::FieldTimeFrom).Text(), srt.ToString());
    }
}

void TestSrtSsaConversion::unreadableFileLeavesNoRecords()
{
    QVERIFY(WriteAll(Path("script.ass"), (AssHeader + AssDialogue).toUtf8()));
    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(Path("script.ass"));
    // Loading a missing file after a good one must throw EFileError and also drop the earlier
    // records.
    QVERIFY_THROWS_EXCEPTION(EFileError, file.LoadFromFile(Path("missing.ass")));
    QCOMPARE(Table(file).RecordCount(), 0);
    VerifyBalanced(Table(file));
}

// A second script replaces the first one's records, however many more the first had.
void TestSrtSsaConversion::readingContainerCanBeReused()
{
    QVERIFY(WriteAll(Path("first.ass"), (AssHeader + AssDialogue).toUtf8()));
    QVERIFY(WriteAll(Path("second.ssa"),
                     "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                     "Dialogue: Marked=0,0:00:09.00,0:00:10.00,Default,,0000,0000,0000,,only one\n"));
    TSrtFromSsaSubTitleFile file;
    file.LoadFromFile(Path("first.ass"));
    // The one-record script follows a three-record one, and no row of the first may be left over.
    file.LoadFromFile(Path("second.ssa"));
    QCOMPARE(SrtRecords(Table(file)), QStringList{"1|00:00:09,000|00:00:10,000|only one"});
    // Loading the longer script again must bring back all three records in time order.
    file.LoadFromFile(Path("first.ass"));
    QCOMPARE(SrtRecords(Table(file)), SampleRecords);
}

void TestSrtSsaConversion::exportsRecordsAsSsaScript_data()
{
    QTest::addColumn<QList<TConvertedRecord>>("records");
    QTest::addColumn<QString>("events");
    // Each row gives the records, added in order, and the exact event lines expected after
    // ExportHeader. Each event is CR LF ended, styled *Default and named RUV, and a CR LF in the
    // text becomes the two characters \n.
    QTest::newRow("two-line text") << QList<TConvertedRecord>{{"00:00:01,000", "00:00:02,500", "Hello\r\nWorld"}}
                                   << "Dialogue: Marked=0,0:00:01.00,0:00:02.50,*Default,RUV,0000,0000,0000,,"
                                      "Hello\\nWorld\r\n";
    // Milliseconds are cut to hundredths, not rounded: 1,999 becomes 1.99 and 03,456 becomes
    // 03.45. The hour also loses its leading zero, so 01 is written as 1. The comma in the text is
    // kept, since Text is the last field.
    QTest::newRow("comma kept, hundredths cut")
        << QList<TConvertedRecord>{{"00:00:01,999", "01:02:03,456", "one, two"}}
        << "Dialogue: Marked=0,0:00:01.99,1:02:03.45,*Default,RUV,0000,0000,0000,,one, two\r\n";
    // Events follow the order in which rows were added, even though the first is twelve hours
    // later, and braces in the text are written unchanged.
    QTest::newRow("order of adding, not of time")
        << QList<TConvertedRecord>{{"12:00:00,000", "12:00:01,000", QString::fromUtf8("第一")},
                          {"00:00:01,000", "00:00:02,000", "{second}"}}
        << QString::fromUtf8("Dialogue: Marked=0,12:00:00.00,12:00:01.00,*Default,RUV,0000,0000,0000,,第一\r\n"
                             "Dialogue: Marked=0,0:00:01.00,0:00:02.00,*Default,RUV,0000,0000,0000,,{second}\r\n");
    // A lone LF and a trailing lone CR each become \n, just as CR LF does. Empty text leaves the
    // line ending right after the last comma.
    QTest::newRow("lone line feeds, empty text")
        << QList<TConvertedRecord>{{"00:00:01,000", "00:00:02,000", "a\nb\r"}, {"00:00:03,000", "00:00:04,000", ""}}
        << "Dialogue: Marked=0,0:00:01.00,0:00:02.00,*Default,RUV,0000,0000,0000,,a\\nb\\n\r\n"
           "Dialogue: Marked=0,0:00:03.00,0:00:04.00,*Default,RUV,0000,0000,0000,,\r\n";
    // With no records only the header is written.
    QTest::newRow("empty table") << QList<TConvertedRecord>{} << "";
}

// Written through a fresh container, so in the legacy code page without a byte order mark.
void TestSrtSsaConversion::exportsRecordsAsSsaScript()
{
    QFETCH(QList<TConvertedRecord>, records);
    QFETCH(QString, events);
    TSrtToSsaSubTitleFile file;
    // SrtData must return the same object as SrtToSsaData.
    QCOMPARE(file.SrtData(), file.SrtToSsaData());
    int no = 0;
    for (const TConvertedRecord &record : records)
        AddSrtRecord(Table(file), ++no, record.From, record.To, record.Content);
    // First sets a known cursor, so the RecNo check after the save has something to compare
    // against.
    Table(file).First();
    const QStringList before = SrtRecords(Table(file));

    file.SaveToFile(Path("export.ssa"));
    // The whole file must equal the header plus the events, encoded as GB18030 with no byte order
    // mark.
    QCOMPARE(ReadAll(Path("export.ssa")), Encoded(ExportHeader + events, "GB18030"));
    // The export must leave the rows and the cursor as they were.
    QCOMPARE(SrtRecords(Table(file)), before);
    QCOMPARE(Table(file).RecNo(), records.isEmpty() ? -1 : 1);
    VerifyBalanced(Table(file));

    // Saving again writes the same script, not the events of both saves.
    file.SaveToFile();
    // The second save, given no name, goes to the file of the first save and overwrites it.
    QCOMPARE(ReadAll(Path("export.ssa")), Encoded(ExportHeader + events, "GB18030"));
}

// Times in the table's own layout take a shorter way than the others; both must give what
// reading the text as an SRT time and printing it as an SSA time gives.
void TestSrtSsaConversion::exportedTimesAreWrittenAsTheTimeValuesWriteThem()
{
    // SRT times, valid and not: edge values, a 60 in one field, hours of three digits and of one
    // digit, a dot instead of the comma, one fraction digit, a letter in the hour, a word and an
    // empty string.
    const QStringList times{"00:00:00,000", "01:02:03,456", "09:59:59,999", "10:00:00,000", "99:59:59,999",
                            "00:60:00,000", "00:00:60,000", "100:00:00,000", "1:02:03,456", "00:00:01.500",
                            "00:00:01,5", "0a:00:01,000", "garbage", ""};
    TSrtToSsaSubTitleFile file;
    for (const QString &time : times)
        AddSrtRecord(Table(file), 1, time, time, QString());
    file.SaveToFile(Path("times.ssa"));

    // Reading the file as Latin-1 is enough, because only the ASCII time fields are compared.
    const QStringList lines = QString::fromLatin1(ReadAll(Path("times.ssa"))).split(QStringLiteral("\r\n"));
    const qsizetype first = lines.indexOf(QStringLiteral("[Events]")) + 2;   // after the Format line
    QCOMPARE(lines.size(), first + times.size() + 1);   // and a last empty one
    for (int i = 0; i < times.size(); ++i) {
        TSrtTimeManager srt;
        srt.Parse(times[i]);
        TSsaTimeManager ssa;
        ssa.Assign(srt);
        // Field 1 of a Dialogue line split at commas is Start, the field after Marked=0.
        QCOMPARE(lines[first + i].section(u',', 1, 1), ssa.ToString());
    }
}

void TestSrtSsaConversion::exportedScriptReadsBack()
{
    TSrtToSsaSubTitleFile exported;
    AddSrtRecord(Table(exported), 7, "00:00:04,000", "00:00:05,000", QString::fromUtf8("后来, later"));
    // Numbers 7 and 8 are not written. The reader numbers the events 1 and 2 by their file order,
    // and the table lists them by time.
    AddSrtRecord(Table(exported), 8, "00:00:01,234", "00:00:02,345", "first\r\n{\\i1}second");
    exported.SaveToFile(Path("round.ssa"));

    TSrtFromSsaSubTitleFile reopened;
    reopened.LoadFromFile(Path("round.ssa"));
    // The times come back cut to hundredths (1,234 becomes 1,230). The {\i1} block is stripped on
    // reading, the comma in the first text survives, and the CR LF returns from \n.
    QCOMPARE(SrtRecords(Table(reopened)), (QStringList{"2|00:00:01,230|00:00:02,340|first\\r\\nsecond",
                                                       QString::fromUtf8("1|00:00:04,000|00:00:05,000|后来, later")}));
}

void TestSrtSsaConversion::exportedScriptDeclaresItsVersion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scriptType");
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("styleFormatStart");
    // The extension chooses the dialect: .ssa writes v4.00 with TertiaryColour, and the upper-case
    // .ASS still writes v4.00+ with OutlineColour.
    QTest::newRow(".ssa") << "out.ssa" << "ScriptType: v4.00" << "[V4 Styles]"
                          << "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour,";
    QTest::newRow(".ASS") << "out.ASS" << "ScriptType: v4.00+" << "[V4+ Styles]"
                          << "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour,";
}

// The information section comes first, the style section defines the style every event
// names, and the events follow, as many as there are records.
void TestSrtSsaConversion::exportedScriptDeclaresItsVersion()
{
    QFETCH(QString, name);
    QFETCH(QString, scriptType);
    QFETCH(QString, styles);
    QFETCH(QString, styleFormatStart);
    TSrtToSsaSubTitleFile file;
    AddSrtRecord(Table(file), 1, "00:00:01,000", "00:00:02,000", "one");
    AddSrtRecord(Table(file), 2, "00:00:03,000", "00:00:04,000", "two");
    file.SaveToFile(Path(name));

    // Sections are found by name, so only their order and the lines right after them are pinned.
    const QStringList lines = QString::fromLatin1(ReadAll(Path(name))).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("[Script Info]"));
    QCOMPARE(lines.value(1), scriptType);
    const qsizetype styleSection = lines.indexOf(styles);
    const qsizetype events = lines.indexOf(QStringLiteral("[Events]"));
    // The style section must come after the two info lines and before the events.
    QVERIFY(styleSection > 1 && events > styleSection);
    QVERIFY2(lines.value(styleSection + 1).startsWith(styleFormatStart), qPrintable(lines.value(styleSection + 1)));
    // Field 0 of the first line after the style Format line is "Style: " followed by the style
    // name.
    const QString styleName = lines.value(styleSection + 2).section(u',', 0, 0);
    QCOMPARE(styleName, QStringLiteral("Style: ") + TSrtToSsaSubTitleData::DefaultStyle);
    QCOMPARE(lines.filter(QStringLiteral("Dialogue:")).size(), 2);
    for (const QString &event : lines.filter(QStringLiteral("Dialogue:")))
        QCOMPARE(event.section(u',', 3, 3), TSrtToSsaSubTitleData::DefaultStyle);
}

void TestSrtSsaConversion::otherProgramsReadEveryExportedRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("SSA") << "film.ssa";
    QTest::newRow("ASS") << "film.ass";
}

// ffmpeg converts the exported script to SRT: every record comes back with its times (to the
// hundredth the script holds) and its text.
void TestSrtSsaConversion::otherProgramsReadEveryExportedRecord()
{
    QFETCH(QString, name);
    // The test is skipped rather than failed when no ffmpeg executable is found on the search
    // path.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed");
    TSrtToSsaSubTitleFile file;
    AddSrtRecord(Table(file), 1, "00:00:01,000", "00:00:02,500", "Hello\r\nWorld");
    AddSrtRecord(Table(file), 2, "00:00:03,120", "00:00:04,000", "one, two");
    AddSrtRecord(Table(file), 3, "01:02:03,450", "01:02:05,000", "last");
    // The text lines are set to UTF-8 in place of the legacy code page before the export that
    // ffmpeg reads.
    file.SrtData()->TextContent().SetEncoding(TTextEncoding::Utf8);
    file.SaveToFile(Path(name));

    QString log;
    // ffmpeg turns the script into back.srt; if it fails, its log becomes the failure message.
    QVERIFY2(RunFfmpeg({"-i", Path(name), Path("back.srt")}, log), qPrintable(log));
    TSrtSubTitleFile back;
    back.LoadFromFile(Path("back.srt"));
    QStringList texts;
    // The record number is dropped, so only times and text are compared.
    for (const QString &record : SrtRecords(Table(back)))
        texts << record.section(u'|', 1);
    // 3,120 and 3,450 already lie on hundredths, so the export loses nothing and the exact times
    // come back.
    QCOMPARE(texts, (QStringList{"00:00:01,000|00:00:02,500|Hello\\r\\nWorld", "00:00:03,120|00:00:04,000|one, two",
                                 "01:02:03,450|01:02:05,000|last"}));
}

// The hook exports use to write in the document's encoding: the container's lines take it.
void TestSrtSsaConversion::exportIsWrittenInTheChosenEncoding()
{
    TSrtToSsaSubTitleFile file;
    AddSrtRecord(Table(file), 1, "00:00:01,000", "00:00:02,000", QString::fromUtf8("中文"));
    // The container's text lines are set to UTF-8 with a byte order mark and to an LF line style,
    // and the export must follow both.
    file.SrtData()->TextContent().SetEncoding(TTextEncoding::Utf8Bom);
    file.SrtData()->TextContent().SetLineStyle(TLineStyle(TLineStyle::Lf, true));
    file.SaveToFile(Path("utf8.ssa"));
    const QByteArray bytes = ReadAll(Path("utf8.ssa"));
    // The file must begin with the UTF-8 mark, and its first line must end in a bare LF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF[Script Info]\n"));
    // No CR anywhere, so the header breaks follow the chosen style too, not only the events.
    QVERIFY(!bytes.contains('\r'));
    // The last event ends with its text, encoded as UTF-8, and a final LF.
    QVERIFY(bytes.endsWith(QString::fromUtf8(",,中文\n").toUtf8()));
}

void TestSrtSsaConversion::failedExportKeepsFileAndTable_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("codec");
    // One target has a missing folder. In the other, the legacy code page cannot encode the
    // Chinese text. Both saves must fail.
    QTest::newRow("folder does not exist") << "missing/export.ssa" << QByteArray("GB18030");
    QTest::newRow("text the code page cannot hold") << "export.ssa" << QByteArray("windows-1252");
}

void TestSrtSsaConversion::failedExportKeepsFileAndTable()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, codec);
    // Makes the row's codec the legacy code page for this test.
    const TLegacyCodecScope legacy(codec);
    // export.ssa holds "old" beforehand, so the test can see that a failed save leaves it
    // untouched, even when the save targets that very file.
    QVERIFY(WriteAll(Path("export.ssa"), "old"));
    TSrtToSsaSubTitleFile file;
    AddSrtRecord(Table(file), 1, "00:00:05,000", "00:00:06,000", QString::fromUtf8("中文"));
    AddSrtRecord(Table(file), 2, "00:00:01,000", "00:00:02,000", "earlier");
    const QStringList before = SrtRecords(Table(file));
    const int recNo = Table(file).RecNo();

    // QVERIFY_THROWS_EXCEPTION also accepts a type derived from EFileError. After the throw, the
    // old file, the rows and the cursor must be as before.
    QVERIFY_THROWS_EXCEPTION(EFileError, file.SaveToFile(Path(target)));
    QCOMPARE(ReadAll(Path("export.ssa")), QByteArray("old"));
    QCOMPARE(SrtRecords(Table(file)), before);
    QCOMPARE(Table(file).RecNo(), recNo);
    VerifyBalanced(Table(file));
}

CUEMILL_TEST_GUILESS_MAIN(TestSrtSsaConversion)
#include "tst_srtssaconversion.moc"
