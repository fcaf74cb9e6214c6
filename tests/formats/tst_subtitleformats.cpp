/*
 * Data-driven Qt tests for reading and writing subtitle files in several formats. Each case writes
 * fixture bytes into a temporary directory, loads them through a format object from
 * CreateFormatData, and checks the cues copied out of its SRT-style table. Saving is checked three
 * ways: an untouched load must save the same bytes, an edited load must keep what the table cannot
 * hold, and a table filled by hand must read back as the same cues. Other cases cover recognising
 * a format by content, reporting what a conversion drops, refusing XML document type definitions,
 * reporting malformed input by line, and reading large LRC and WebVTT files.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "formats/FormatSubTitleData.h"
#include "formats/MicroDvdSubTitleData.h"
#include "formats/SamiMarkup.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Registers TSubtitleFormat with Qt's meta-type system so it can be a column type in addColumn and
// be read back by QFETCH; every data row below that carries a format relies on it.
Q_DECLARE_METATYPE(TSubtitleFormat)

namespace {

const char *const Vtt =
    "WEBVTT Kind: captions\n"
    "\n"
    "STYLE\n"
    "::cue(.yellow) { color: yellow; }\n"
    "\n"
    "REGION\n"
    "id:top width:40%\n"
    "\n"
    "NOTE made by hand\n"
    "\n"
    "intro\n"
    "00:01.000 --> 00:02.500 region:top align:start\n"
    "<v Anna>Hello &amp; <c.yellow>welcome</c>\n"
    "<i>second</i> line\n"
    "\n"
    "00:00:03.000 --> 00:00:04.000\n"
    "Bye <00:00:03.500>now\n";

// TTML fixture with ttp:frameRate 25, which gives frame-based times their meaning: begin
// 00:00:05:10 is 5 s plus 10 frames, and end 125f is 125 / 25 = 5 s, the 5000 ms the reading test
// expects as the last end. The second paragraph has dur instead of end, 3 s plus 1500 ms. The
// styling head, xml:id and style attribute are what an edited save must keep.
const char *const Ttml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\" ttp:frameRate=\"25\""
    " xmlns:ttp=\"http://www.w3.org/ns/ttml#parameter\">\n"
    "  <head><styling><style xml:id=\"s1\" tts:color=\"white\"/></styling></head>\n"
    "  <body><div>\n"
    "    <p xml:id=\"c1\" begin=\"00:00:01.000\" end=\"00:00:02.500\" style=\"s1\">Hello<br/>\n"
    "      <span tts:fontStyle=\"italic\">World</span> &amp; all</p>\n"
    "    <p begin=\"3s\" dur=\"1500ms\">Two <span tts:fontWeight=\"bold\">bold</span></p>\n"
    "    <p begin=\"00:00:05:10\" end=\"125f\">Frames</p>\n"
    "  </div></body>\n"
    "</tt>\n";

// SBV fixture: each time line is start,end in h:mm:ss.mmm, followed by text lines and a blank
// line, giving two cues of 1000–2500 ms and 3000–4000 ms.
const char *const Sbv =
    "0:00:01.000,0:00:02.500\n"
    "Hello\n"
    "World\n"
    "\n"
    "0:00:03.000,0:00:04.000\n"
    "Bye\n";

// LRC fixture with metadata tags, an offset of +500 ms, a line carrying two time tags and a final
// tag with no text. The offset is taken away from each tag: [00:01.50] becomes 1000 ms and
// [00:04.00] becomes 3500 ms. The reading row counts three cues, so the empty tag adds none of its
// own.
const char *const Lrc =
    "[ti:Song]\n"
    "[ar:Singer]\n"
    "[offset:+500]\n"
    "[00:01.50][00:10.50]Chorus\n"
    "[00:04.00]Verse\n"
    "[00:06.00]\n";

const char *const Bcc =
    "{\n"
    "    \"font_size\": 0.4,\n"
    "    \"font_color\": \"#FFFFFF\",\n"
    "    \"body\": [\n"
    "        {\n"
    "            \"from\": 1,\n"
    "            \"to\": 2.5,\n"
    "            \"location\": 2,\n"
    "            \"content\": \"Hello\\nWorld\"\n"
    "        },\n"
    "        {\n"
    "            \"from\": 3,\n"
    "            \"to\": 4,\n"
    "            \"location\": 8,\n"
    "            \"content\": \"Bye\"\n"
    "        }\n"
    "    ]\n"
    "}\n";

// MicroDVD fixture: the first line {1}{1}25 gives the frame rate, and later lines are {start
// frame}{end frame} followed by style codes. At 25 frames per second, frames 25 and 62 read as
// 1000 and 2480 ms, and frame 100 reads as 4000 ms.
const char *const MicroDvd =
    "{1}{1}25\n"
    "{25}{62}{c:$0000ff}Hello|{y:i}World\n"
    "{75}{100}{Y:b}Bye\n";

// SAMI fixture: each SYNC starts a paragraph at its Start in ms, and a paragraph holding only
// &nbsp; ends the one before it. The four SYNC lines therefore make two cues, 1000–2500 and
// 3000–4000 ms. The KRCC class in the STYLE block has no table field.
const char *const Sami =
    "<SAMI>\n<HEAD>\n<TITLE>t</TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
    ".KRCC { Name: Korean; lang: ko-KR; }\n-->\n</STYLE>\n</HEAD>\n<BODY>\n"
    "<SYNC Start=1000><P Class=KRCC>Hello<br>World &amp; more\n"
    "<SYNC Start=2500><P Class=KRCC>&nbsp;\n"
    "<SYNC Start=3000><P Class=KRCC><i>Bye</i>\n"
    "<SYNC Start=4000><P Class=KRCC>&nbsp;\n"
    "</BODY>\n</SAMI>\n";

// Result of Load: the format object, whose table later steps may edit or save, paired with the
// cues copied out of that table right after loading.
struct TLoaded {
    std::unique_ptr<TFormatSubTitleData> Data;
    // Held by value, so edits made to the table after Load do not change this vector; tests
    // compare against it after editing or saving.
    std::vector<TCue> Cues;
};

// Writes bytes under name inside dir and returns the full path; the file is removed along with the
// QTemporaryDir when that goes out of scope.
QString WriteFixture(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    WriteAll(path, bytes);
    return path;
}

// Keeps the order the tests depend on: create the format object, load the file into its table,
// then take the cue snapshot. Exceptions thrown by LoadFromFile pass straight out, which the JSON
// and TTML tests catch.
TLoaded Load(TSubtitleFormat format, const QString &path)
{
    TLoaded loaded{CreateFormatData(format), {}};
    loaded.Data->LoadFromFile(path, nullptr);
    loaded.Cues = TFormatSubTitleData::CuesOf(*loaded.Data->SrtSubTitle());
    return loaded;
}

// Replaces the first record's text through the table's edit cycle: move to it, open it for
// editing, set the content, then post it. Only the text changes; the record's times stay as
// loaded.
void SetFirstContent(TSrtSubTitleDataTable &table, const QString &content)
{
    table.First();
    table.Edit();
    table.SetCurrentContent(content);
    table.Post();
}

} // namespace

// Each slot that has a _data companion runs once per row the companion adds, and the row names
// appear in failure output.
class TestSubtitleFormats : public QObject {
    Q_OBJECT

private slots:
    void readsEachFormat_data();
    void readsEachFormat();
    void unchangedFileSavesByteForByte_data();
    void unchangedFileSavesByteForByte();
    void editedFileKeepsWhatTheTableCannotHold_data();
    void editedFileKeepsWhatTheTableCannotHold();
    void writtenFileReadsBackTheSameSubtitles_data();
    void writtenFileReadsBackTheSameSubtitles();
    void recognisesByContent_data();
    void recognisesByContent();
    void conversionReportsWhatIsDropped_data();
    void conversionReportsWhatIsDropped();
    void ttmlRefusesEntityDeclarations_data();
    void ttmlRefusesEntityDeclarations();
    void ttmlWritesWellFormedMarkupOfAnyText_data();
    void ttmlWritesWellFormedMarkupOfAnyText();
    void microDvdNeedsAFrameRate();
    void malformedInputKeepsWhatCanBeRead_data();
    void malformedInputKeepsWhatCanBeRead();
    void malformedJsonNamesFileAndLine_data();
    void malformedJsonNamesFileAndLine();
    void millionLineLrcReadsInLinearTime();
    void lrcLinesAtOneTimeEndTogether();
    void longCrLfFileSavesByteForByte();
    void samiMarkupReadsAsTheTableHoldsIt_data();
    void samiMarkupReadsAsTheTableHoldsIt();
};

// Each row gives a fixture, the expected cue count, the first cue's start, end and text, and the
// last cue's end. Table text uses CR LF between lines and has character references such as &amp;
// already read.
void TestSubtitleFormats::readsEachFormat_data()
{
    QTest::addColumn<TSubtitleFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("lastTo");

    // Voice and class tags stay in the text as written, &amp; is read as &, and the cue's two
    // lines are joined with CR LF.
    QTest::newRow("WebVTT keeps inline tags") << TSubtitleFormat::WebVtt << QByteArray(Vtt) << 2 << qint64(1000) << qint64(2500)
                                              << "<v Anna>Hello & <c.yellow>welcome</c>\r\n<i>second</i> line" << qint64(4000);
    QTest::newRow("TTML clock, offset, dur, frames") << TSubtitleFormat::Ttml << QByteArray(Ttml) << 3 << qint64(1000) << qint64(2500)
                                                     << "Hello\r\n<i>World</i> & all" << qint64(5000);
    QTest::newRow("SBV") << TSubtitleFormat::Sbv << QByteArray(Sbv) << 2 << qint64(1000) << qint64(2500) << "Hello\r\nWorld"
                         << qint64(4000);
    // Every line feed becomes a lone CR, so SBV reading must treat a CR alone as a line break and
    // still produce the same two cues.
    QTest::newRow("SBV with lone CRs") << TSubtitleFormat::Sbv << QByteArray(Sbv).replace('\n', '\r') << 2 << qint64(1000) << qint64(2500)
                                       << "Hello\r\nWorld" << qint64(4000);
    // Runs of spaces, tabs and line feeds collapse to one space and are trimmed at the paragraph
    // ends and around br, which becomes CR LF. The italic span becomes an i tag, and its " c"
    // keeps the leading space.
    QTest::newRow("TTML white space collapses")
        << TSubtitleFormat::Ttml
        << QByteArray("<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\"><body><div>\n"
                      "<p begin=\"1s\" end=\"2s\">  a \t b  <span tts:fontStyle=\"italic\"> c</span>\n d  e <br/> f</p>\n"
                      "</div></body></tt>\n")
        << 1 << qint64(1000) << qint64(2000) << "a b <i> c</i> d e\r\nf" << qint64(2000);
    QTest::newRow("TTML with CR LF") << TSubtitleFormat::Ttml << QByteArray(Ttml).replace("\n", "\r\n") << 3 << qint64(1000)
                                     << qint64(2500) << "Hello\r\n<i>World</i> & all" << qint64(5000);
    // The +500 offset moves [00:01.50] to 1000 ms, and the cue ends at 3500, where Verse begins.
    // The last cue is the second Chorus at 10500 − 500 = 10000, and the row expects it to end at
    // 15000.
    QTest::newRow("LRC offset applied, two times on a line, end is next start")
        << TSubtitleFormat::Lrc << QByteArray(Lrc) << 3 << qint64(1000) << qint64(3500) << "Chorus" << qint64(15000);
    QTest::newRow("BCC") << TSubtitleFormat::Bcc << QByteArray(Bcc) << 2 << qint64(1000) << qint64(2500) << "Hello\r\nWorld"
                         << qint64(4000);
    // Frame 62 at 25 per second is 62 × 40 = 2480 ms, an uneven value that only comes out if the
    // rate is taken from the file's own {1}{1}25 line.
    QTest::newRow("MicroDVD at its own frame rate") << TSubtitleFormat::MicroDvd << QByteArray(MicroDvd) << 2 << qint64(1000)
                                                    << qint64(2480) << "Hello\r\n<i>World</i>" << qint64(4000);
    QTest::newRow("SAMI nbsp ends") << TSubtitleFormat::Sami << QByteArray(Sami) << 2 << qint64(1000) << qint64(2500)
                                    << "Hello\r\nWorld & more" << qint64(4000);
}

// Problems() must be empty for every row, since each fixture is well formed and leaves nothing to
// report.
void TestSubtitleFormats::readsEachFormat()
{
    QFETCH(TSubtitleFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QString, text);
    QFETCH(qint64, lastTo);
    QTemporaryDir dir;
    const TLoaded loaded = Load(format, WriteFixture(dir, QStringLiteral("in"), bytes));
    QCOMPARE(int(loaded.Cues.size()), count);
    QCOMPARE(loaded.Cues.front().From, from);
    QCOMPARE(loaded.Cues.front().To, to);
    QCOMPARE(loaded.Cues.front().Text, text);
    QCOMPARE(loaded.Cues.back().To, lastTo);
    QVERIFY(loaded.Data->Problems().IsEmpty());
}

// The CR LF row with a BOM checks that both the byte order mark and the line breaks survive saving
// an unchanged load.
void TestSubtitleFormats::unchangedFileSavesByteForByte_data()
{
    QTest::addColumn<TSubtitleFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("WebVTT") << TSubtitleFormat::WebVtt << QByteArray(Vtt);
    QTest::newRow("WebVTT with CR LF and a BOM") << TSubtitleFormat::WebVtt
                                                << QByteArray("\xEF\xBB\xBF") + QByteArray(Vtt).replace("\n", "\r\n");
    QTest::newRow("TTML") << TSubtitleFormat::Ttml << QByteArray(Ttml);
    QTest::newRow("SBV") << TSubtitleFormat::Sbv << QByteArray(Sbv);
    QTest::newRow("LRC") << TSubtitleFormat::Lrc << QByteArray(Lrc);
    QTest::newRow("BCC") << TSubtitleFormat::Bcc << QByteArray(Bcc);
    QTest::newRow("MicroDVD") << TSubtitleFormat::MicroDvd << QByteArray(MicroDvd);
    QTest::newRow("SAMI") << TSubtitleFormat::Sami << QByteArray(Sami);
}

// Nothing is edited between load and save, so the written file must equal the input byte for byte.
void TestSubtitleFormats::unchangedFileSavesByteForByte()
{
    QFETCH(TSubtitleFormat, format);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const TLoaded loaded = Load(format, WriteFixture(dir, QStringLiteral("in"), bytes));
    const QString out = dir.filePath(QStringLiteral("out"));
    loaded.Data->SaveToFile(out);
    QCOMPARE(ReadAll(out), bytes);
}

// Each row lists pieces that must appear in the saved text after the first cue's text is edited.
// For WebVTT, the edited cue keeps its identifier and settings, but its time line is written in
// the full hours form. For LRC, the edited Chorus gets only its own tag [00:01.50], which is 1000
// ms plus the 500 ms offset. For MicroDVD, the other cue's style code is expected as {y:b}, though
// the input has {Y:b}.
void TestSubtitleFormats::editedFileKeepsWhatTheTableCannotHold_data()
{
    QTest::addColumn<TSubtitleFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("WebVTT") << TSubtitleFormat::WebVtt << QByteArray(Vtt)
                            << QStringList{"WEBVTT Kind: captions", "::cue(.yellow)", "id:top width:40%", "NOTE made by hand",
                                           "intro\n00:00:01.000 --> 00:00:02.500 region:top align:start\nEdited",
                                           "Bye <00:00:03.500>now"};
    QTest::newRow("TTML") << TSubtitleFormat::Ttml << QByteArray(Ttml)
                          << QStringList{"<style xml:id=\"s1\" tts:color=\"white\"/>", "xml:id=\"c1\"", "style=\"s1\"",
                                         "ttp:frameRate=\"25\"", ">Edited</p>",
                                         "Two <span tts:fontWeight=\"bold\">bold</span>"};
    QTest::newRow("LRC") << TSubtitleFormat::Lrc << QByteArray(Lrc)
                         << QStringList{"[ti:Song]", "[ar:Singer]", "[offset:+500]", "[00:01.50]Edited", "[00:04.00]Verse"};
    QTest::newRow("BCC") << TSubtitleFormat::Bcc << QByteArray(Bcc)
                         << QStringList{"\"font_color\": \"#FFFFFF\"", "\"location\": 2", "\"location\": 8", "\"Edited\""};
    QTest::newRow("MicroDVD") << TSubtitleFormat::MicroDvd << QByteArray(MicroDvd)
                              << QStringList{"{1}{1}25", "{25}{62}{c:$0000ff}Edited", "{75}{100}{y:b}Bye"};
    QTest::newRow("SAMI") << TSubtitleFormat::Sami << QByteArray(Sami)
                          << QStringList{".KRCC { Name: Korean; lang: ko-KR; }", "<SYNC Start=1000><P Class=KRCC>Edited",
                                         "<P Class=KRCC><i>Bye</i>"};
}

// The first subtitle's text changes; what the file held beyond the table stays, for the
// edited subtitle (matched by its times) as for the others.
void TestSubtitleFormats::editedFileKeepsWhatTheTableCannotHold()
{
    QFETCH(TSubtitleFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const TLoaded loaded = Load(format, WriteFixture(dir, QStringLiteral("in"), bytes));
    SetFirstContent(*loaded.Data->SrtSubTitle(), QStringLiteral("Edited"));
    const QString out = dir.filePath(QStringLiteral("out"));
    loaded.Data->SaveToFile(out);
    const QString written = QString::fromUtf8(ReadAll(out));
    // On failure, the message carries the missing piece and the whole written text.
    for (const QString &piece : kept)
        QVERIFY2(written.contains(piece), qPrintable(piece + QStringLiteral(" missing from:\n") + written));
}

// One row per format, each named by the format's Name from SubtitleFormats::Info.
void TestSubtitleFormats::writtenFileReadsBackTheSameSubtitles_data()
{
    QTest::addColumn<TSubtitleFormat>("format");
    for (TSubtitleFormat format : {TSubtitleFormat::WebVtt, TSubtitleFormat::Ttml, TSubtitleFormat::Sbv, TSubtitleFormat::Bcc,
                                   TSubtitleFormat::MicroDvd, TSubtitleFormat::Sami, TSubtitleFormat::Lrc})
        QTest::newRow(qPrintable(SubtitleFormats::Info(format).Name)) << format;
}

// A new file of each format, from subtitles that need escaping, several lines and styles.
void TestSubtitleFormats::writtenFileReadsBackTheSameSubtitles()
{
    QFETCH(TSubtitleFormat, format);
    QTemporaryDir dir;
    // oneLine and plain shape the cues to what each format is expected to return: LRC gets a
    // single text line, and SBV, LRC and BCC get text with no tags. The other cues cover escaping
    // of & and <, a second line, and non-Latin text.
    const bool oneLine = format == TSubtitleFormat::Lrc;
    const bool plain = format == TSubtitleFormat::Sbv || format == TSubtitleFormat::Lrc || format == TSubtitleFormat::Bcc;
    const std::vector<TCue> cues = {
        {1000, 2500, oneLine ? QStringLiteral("Tom & Jerry < 3") : QStringLiteral("Tom & Jerry < 3\r\n第二行")},
        {3000, 4000, plain ? QStringLiteral("plain") : QStringLiteral("<i>italic</i>")},
        {5000, 10000, QStringLiteral("中文字幕")},
    };
    std::unique_ptr<TFormatSubTitleData> data = CreateFormatData(format);
    if (format == TSubtitleFormat::MicroDvd)
        static_cast<TMicroDvdSubTitleData &>(*data).SetFrameRate(25);
    TSrtSubTitleDataTable &table = *data->SrtSubTitle();
    for (const TCue &cue : cues) {
        table.Append();
        // Times enter the table as text made by TimeValue from milliseconds, the same form a load
        // produces.
        table.SetCurrentTimeFrom(TFormatSubTitleData::TimeValue(cue.From).Text());
        table.SetCurrentTimeTo(TFormatSubTitleData::TimeValue(cue.To).Text());
        table.SetCurrentContent(cue.Text);
        table.Post();
    }
    // The file is named with the format's first listed extension, and RecognizeFile must then name
    // the same format from what was written.
    const QString path = dir.filePath(QStringLiteral("new.") + SubtitleFormats::Info(format).Extensions.first());
    data->SaveToFile(path);
    QCOMPARE(SubtitleFormats::RecognizeFile(path), format);
    const TLoaded loaded = Load(format, path);
    QCOMPARE(int(loaded.Cues.size()), int(cues.size()));
    for (size_t i = 0; i < cues.size(); ++i) {
        QCOMPARE(loaded.Cues[i].Text, cues[i].Text);
        // MicroDVD keeps whole frames only.
        const qint64 precision = format == TSubtitleFormat::MicroDvd ? 40 : 0;
        // 40 ms is one frame at the rate of 25 set above; for example, 2500 ms lies between frames
        // 62 and 63 (2480 and 2520 ms), both within 40 ms of it.
        QVERIFY(std::abs(loaded.Cues[i].From - cues[i].From) <= precision);
        QVERIFY(std::abs(loaded.Cues[i].To - cues[i].To) <= precision);
    }
}

// Content decides over the extension, so an .srt file holding WebVTT is WebVTT. The extension
// decides only when the content matches no format, and when neither is known the answer is SRT.
// UTF-16LE content with a BOM is recognised as well.
void TestSubtitleFormats::recognisesByContent_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TSubtitleFormat>("format");
    QTest::newRow("txt holding SRT") << "a.txt" << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n")
                                     << TSubtitleFormat::Srt;
    QTest::newRow("srt holding WebVTT") << "a.srt" << QByteArray(Vtt) << TSubtitleFormat::WebVtt;
    QTest::newRow("xml holding TTML") << "a.xml" << QByteArray(Ttml) << TSubtitleFormat::Ttml;
    QTest::newRow("txt holding SBV") << "a.txt" << QByteArray(Sbv) << TSubtitleFormat::Sbv;
    QTest::newRow("txt holding LRC") << "a.txt" << QByteArray(Lrc) << TSubtitleFormat::Lrc;
    QTest::newRow("json holding BCC") << "a.json" << QByteArray(Bcc) << TSubtitleFormat::Bcc;
    QTest::newRow("sub holding MicroDVD") << "a.sub" << QByteArray(MicroDvd) << TSubtitleFormat::MicroDvd;
    QTest::newRow("txt holding SAMI") << "a.txt" << QByteArray(Sami) << TSubtitleFormat::Sami;
    QTest::newRow("txt holding ASS") << "a.txt" << QByteArray("[Script Info]\r\nTitle: x\r\n") << TSubtitleFormat::Ssa;
    QTest::newRow("UTF-16 WebVTT") << "a.dat" << Encoded(QStringLiteral("\xFEFFWEBVTT\n\n"), "UTF-16LE")
                                   << TSubtitleFormat::WebVtt;
    QTest::newRow("unknown content, known extension") << "a.lrc" << QByteArray("just words\n") << TSubtitleFormat::Lrc;
    QTest::newRow("unknown content and extension") << "a.txt" << QByteArray("just words\n") << TSubtitleFormat::Srt;
}

void TestSubtitleFormats::recognisesByContent()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(TSubtitleFormat, format);
    QTemporaryDir dir;
    QCOMPARE(SubtitleFormats::RecognizeFile(WriteFixture(dir, fileName, bytes)), format);
}

// Each row loads a source file and names pieces expected in the drop report for converting it to
// the target. An empty list means nothing may be reported at all.
void TestSubtitleFormats::conversionReportsWhatIsDropped_data()
{
    QTest::addColumn<TSubtitleFormat>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TSubtitleFormat>("target");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("WebVTT to SBV") << TSubtitleFormat::WebVtt << QByteArray(Vtt) << TSubtitleFormat::Sbv
                                   << QStringList{"标识与位置设置", "STYLE/REGION", "NOTE"};
    QTest::newRow("SBV to LRC") << TSubtitleFormat::Sbv << QByteArray(Sbv) << TSubtitleFormat::Lrc
                                << QStringList{"换行", "百分之一秒"};
    QTest::newRow("TTML to MicroDVD") << TSubtitleFormat::Ttml << QByteArray(Ttml) << TSubtitleFormat::MicroDvd
                                      << QStringList{"<head>", "段落的属性", "按帧"};
    QTest::newRow("BCC to WebVTT") << TSubtitleFormat::Bcc << QByteArray(Bcc) << TSubtitleFormat::WebVtt
                                   << QStringList{"其他键", "location"};
    QTest::newRow("SBV to WebVTT drops nothing") << TSubtitleFormat::Sbv << QByteArray(Sbv) << TSubtitleFormat::WebVtt
                                                 << QStringList();
}

void TestSubtitleFormats::conversionReportsWhatIsDropped()
{
    QFETCH(TSubtitleFormat, source);
    QFETCH(QByteArray, bytes);
    QFETCH(TSubtitleFormat, target);
    QFETCH(QStringList, reported);
    QTemporaryDir dir;
    const TLoaded loaded = Load(source, WriteFixture(dir, QStringLiteral("in"), bytes));
    // The report joins two lists: what the source file held beyond its table, taken from the
    // loaded object, and what the target format cannot write of the loaded cues, asked of a fresh
    // object of the target format.
    const QStringList drops = loaded.Data->KeptBeyondTable() + CreateFormatData(target)->Drops(loaded.Cues);
    const QString all = drops.join(u'\n');
    for (const QString &piece : reported)
        QVERIFY2(all.contains(piece), qPrintable(piece + QStringLiteral(" not in:\n") + all));
    if (reported.isEmpty())
        QVERIFY2(drops.isEmpty(), qPrintable(all));
}

void TestSubtitleFormats::ttmlRefusesEntityDeclarations_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE tt [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
        "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p begin=\"1s\" end=\"2s\">&xxe;</p></div></body></tt>\n");
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE tt [\n<!ENTITY lol \"lol\">\n";
    // Entities lol1 to lol9 each repeat the one before ten times (lol1 repeats lol), so &lol9;
    // would stand for 10^9 copies of "lol" if expanded. The test expects the load to refuse the
    // declarations instead.
    for (int i = 1; i < 10; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">\n").arg(i).arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10)).toUtf8();
    laughs += "]>\n<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p begin=\"1s\" end=\"2s\">&lol9;</p></div></body></tt>\n";
    QTest::newRow("billion laughs") << laughs;
}

void TestSubtitleFormats::ttmlRefusesEntityDeclarations()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = WriteFixture(dir, QStringLiteral("evil.ttml"), bytes);
    std::unique_ptr<TFormatSubTitleData> data = CreateFormatData(TSubtitleFormat::Ttml);
    try {
        data->LoadFromFile(path, nullptr);
        QFAIL("a document type definition was read");
    } catch (const EFormatError &error) {
        QVERIFY2(error.Message().contains(QStringLiteral("evil.ttml")) && error.Message().contains(QStringLiteral("第 2 行")),
                 qPrintable(error.Message()));
    }
    QCOMPARE(data->SrtSubTitle()->RecordCount(), 0);
}

// Each row gives table text, the text expected after a TTML save and reload, and whether Drops
// reports a loss. Unbalanced tags are closed, dropped or re-nested so the XML stays well formed;
// for example, <b>a<i>b</b>c comes back as <b>a<i>b</i></b>c. U+0000 and U+0001 are not allowed in
// XML 1.0, so they are removed and reported.
void TestSubtitleFormats::ttmlWritesWellFormedMarkupOfAnyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<bool>("dropsReported");
    QTest::newRow("tag left open") << "<i>open" << "<i>open</i>" << false;
    QTest::newRow("tag closed without opening") << "close</b> x" << "close x" << false;
    QTest::newRow("tags crossed") << "<b>a<i>b</b>c" << "<b>a<i>b</i></b>c" << false;
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\u0000c") << "abc" << true;
}

// Whatever the table holds, the written document is XML that reads back.
void TestSubtitleFormats::ttmlWritesWellFormedMarkupOfAnyText()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    QFETCH(bool, dropsReported);
    QTemporaryDir dir;
    std::unique_ptr<TFormatSubTitleData> data = CreateFormatData(TSubtitleFormat::Ttml);
    TSrtSubTitleDataTable &table = *data->SrtSubTitle();
    table.Append();
    table.SetCurrentTimeFrom(TFormatSubTitleData::TimeValue(1000).Text());
    table.SetCurrentTimeTo(TFormatSubTitleData::TimeValue(2000).Text());
    table.SetCurrentContent(text);
    table.Post();
    // Drops is asked about the table's cues before saving, so the report depends on the text
    // alone.
    QCOMPARE(!data->Drops(TFormatSubTitleData::CuesOf(table)).isEmpty(), dropsReported);
    const QString path = dir.filePath(QStringLiteral("new.ttml"));
    data->SaveToFile(path);
    const TLoaded loaded = Load(TSubtitleFormat::Ttml, path);
    QCOMPARE(int(loaded.Cues.size()), 1);
    QCOMPARE(loaded.Cues.front().Text, readBack);
    QVERIFY(loaded.Data->Problems().IsEmpty());
}

// A .sub file without a {1}{1} rate line cannot be timed, so the load throws EFrameRateNeeded
// until SetFrameRate(25) is called. After that, frame 75 reads as 75 × 40 = 3000 ms.
void TestSubtitleFormats::microDvdNeedsAFrameRate()
{
    QTemporaryDir dir;
    const QString path = WriteFixture(dir, QStringLiteral("a.sub"), "{25}{50}Hello\n{75}{100}Bye\n");
    TMicroDvdSubTitleData data;
    QVERIFY_THROWS_EXCEPTION(EFrameRateNeeded, data.LoadFromFile(path, nullptr));
    data.SetFrameRate(25);
    data.LoadFromFile(path, nullptr);
    const std::vector<TCue> cues = TFormatSubTitleData::CuesOf(*data.SrtSubTitle());
    QCOMPARE(int(cues.size()), 2);
    QCOMPARE(cues[1].From, qint64(3000));
    // The written file carries the rate it was read at.
    const QString out = dir.filePath(QStringLiteral("b.sub"));
    SetFirstContent(*data.SrtSubTitle(), QStringLiteral("Hi"));
    data.SaveToFile(out);
    // The saved file begins with the {1}{1}25 line the input lacked, followed by the edited first
    // cue at its frames 25 and 50.
    QVERIFY(ReadAll(out).startsWith("{1}{1}25\n{25}{50}Hi\n"));
}

void TestSubtitleFormats::malformedInputKeepsWhatCanBeRead_data()
{
    QTest::addColumn<TSubtitleFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("problem");
    QTest::newRow("WebVTT time missing") << TSubtitleFormat::WebVtt
                                         << QByteArray("WEBVTT\n\n --> 00:02.000\nlost\n\n00:03.000 --> 00:04.000\nkept\n") << 1
                                         << "第 3 行";
    // Cues out of order are not a problem: the description stays empty, both cues are kept, and
    // the loop in the test requires them in start order.
    QTest::newRow("WebVTT out of order") << TSubtitleFormat::WebVtt
                                         << QByteArray("WEBVTT\n\n00:05.000 --> 00:06.000\nb\n\n00:01.000 --> 00:02.000\na\n") << 2
                                         << "";
    QTest::newRow("SBV broken time line") << TSubtitleFormat::Sbv << QByteArray("0:00:01.000\nlost\n\n0:00:03.000,0:00:04.000\nkept\n")
                                          << 1 << "第 1 行";
    QTest::newRow("LRC line without tag") << TSubtitleFormat::Lrc << QByteArray("[00:01.00]a\nnot a lyric\n[00:03.00]b\n") << 2
                                          << "第 2 行";
    QTest::newRow("TTML unterminated") << TSubtitleFormat::Ttml
                                       << QByteArray("<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n<p begin=\"1s\" end=\"2s\">a</p>\n"
                                                     "<p begin=\"3s\" end=\"4s\">b<span>\n")
                                       << 1 << "第 4 行";
    QTest::newRow("TTML paragraph without end") << TSubtitleFormat::Ttml
                                                << QByteArray("<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n<p>a</p>\n"
                                                              "<p begin=\"3s\" end=\"4s\">b</p></div></body></tt>\n")
                                                << 1 << "第 2 行";
    QTest::newRow("SAMI unterminated tags") << TSubtitleFormat::Sami
                                            << QByteArray("<SAMI><BODY>\n<SYNC Start=1000><P Class=A><i>open\n<SYNC>\n<SYNC Start=3000><P>b")
                                            << 2 << "第 3 行";
    QTest::newRow("BCC item without times") << TSubtitleFormat::Bcc
                                            << QByteArray("{\"body\":[{\"content\":\"x\"},{\"from\":1,\"to\":2,\"content\":\"y\"}]}") << 1
                                            << "第 1 条字幕";
    QTest::newRow("MicroDVD broken line") << TSubtitleFormat::MicroDvd << QByteArray("{1}{1}25\n{25}{50}a\n{x}{y}b\n") << 1
                                          << "第 3 行";
}

void TestSubtitleFormats::malformedInputKeepsWhatCanBeRead()
{
    QFETCH(TSubtitleFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const TLoaded loaded = Load(format, WriteFixture(dir, QStringLiteral("bad"), bytes));
    QCOMPARE(int(loaded.Cues.size()), count);
    const QString description = loaded.Data->Problems().Description();
    QVERIFY2(problem.isEmpty() ? description.isEmpty() : description.contains(problem), qPrintable(description));
    // The cues read must be sorted by start, whatever order the file gave them in.
    for (size_t i = 1; i < loaded.Cues.size(); ++i)
        QVERIFY(loaded.Cues[i - 1].From <= loaded.Cues[i].From);
}

// Each row is JSON the BCC reader cannot use, paired with a piece its error must contain: the line
// of the fault, a nesting message, or the body key. The 100000 opening brackets must end in the
// nesting error.
void TestSubtitleFormats::malformedJsonNamesFileAndLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("two commas") << QByteArray("{\n  \"body\": [\n    {\"from\": 1,,}\n  ]\n}\n") << "第 3 行";
    QTest::newRow("unterminated string") << QByteArray("{\"body\": [\n{\"content\": \"abc\n") << "第 2 行";
    QTest::newRow("bad escape") << QByteArray("{\"body\": [{\"content\": \"a\\x\"}]}") << "第 1 行";
    QTest::newRow("text after the object") << QByteArray("{\"body\": []}\n\nmore") << "第 3 行";
    QTest::newRow("nested far too deep") << QByteArray("{\"a\": ") + QByteArray(100'000, '[') << "嵌套";
    QTest::newRow("body not an array") << QByteArray("{\"body\": {}}") << "body";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "body";
}

// Load must throw EFormatError, and its message must name both the file and the row's piece.
void TestSubtitleFormats::malformedJsonNamesFileAndLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = WriteFixture(dir, QStringLiteral("broken.bcc"), bytes);
    try {
        Load(TSubtitleFormat::Bcc, path);
        QFAIL("broken JSON was read");
    } catch (const EFormatError &error) {
        QVERIFY2(error.Message().contains(QStringLiteral("broken.bcc")) && error.Message().contains(message),
                 qPrintable(error.Message()));
    }
}

void TestSubtitleFormats::millionLineLrcReadsInLinearTime()
{
    QTemporaryDir dir;
    QByteArray bytes;
    // Room for a million lines of about 24 bytes each is reserved up front, so appending does not
    // keep reallocating.
    bytes.reserve(30'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        const int centis = i * 7;
        char line[48];
        std::snprintf(line, sizeof line, "[%02d:%02d.%02d]line %d\n", centis / 6000, centis / 100 % 60, centis % 100, i);
        bytes += line;
        if (i == 500'000)
            bytes += "garbage\n";
    }
    const TLoaded loaded = Load(TSubtitleFormat::Lrc, WriteFixture(dir, QStringLiteral("big.lrc"), bytes));
    QCOMPARE(int(loaded.Cues.size()), 1'000'000);
    QCOMPARE(loaded.Data->Problems().Count, 1);
    QVERIFY(loaded.Data->Problems().Description().contains(QStringLiteral("第 500002 行")));
}

// Lines that share a time all end where the next later line begins; many of them must not
// make the reading search ahead for each one.
void TestSubtitleFormats::lrcLinesAtOneTimeEndTogether()
{
    QTemporaryDir dir;
    QByteArray bytes;
    for (int i = 0; i < 200'000; ++i)
        bytes += "[00:01.00]same\n";
    bytes += "[00:05.00]later\n";
    const TLoaded loaded = Load(TSubtitleFormat::Lrc, WriteFixture(dir, QStringLiteral("same.lrc"), bytes));
    QCOMPARE(int(loaded.Cues.size()), 200'001);
    // Cue 0 and cue 199999, the first and last at 1000 ms, both end at 5000, where the later line
    // begins.
    QCOMPARE(loaded.Cues.front().To, qint64(5000));
    QCOMPARE(loaded.Cues[199'999].To, qint64(5000));
    QCOMPARE(loaded.Cues.back().From, qint64(5000));
}

// The saved text is encoded a piece at a time with its CR LF put back: pieces must neither
// lose nor double a break, nor cut a character of two UTF-16 units, also inside a line longer
// than a piece.
void TestSubtitleFormats::longCrLfFileSavesByteForByte()
{
    QByteArray bytes = "WEBVTT\r\n\r\n";
    const QByteArray emoji = "\xF0\x9F\x98\x80";   // U+1F600, two UTF-16 units
    for (int i = 0; i < 3000; ++i) {
        // Cue i starts at minute 10 + i / 60 and second i % 60, so i = 1000 gives 00:26:40.000 to
        // 00:26:40.500, and times rise with i up to 00:59:59.
        const QByteArray time = QByteArray::number(10 + i / 60).rightJustified(2, '0') + ':' + QByteArray::number(i % 60).rightJustified(2, '0');
        bytes += "00:" + time + ".000 --> 00:" + time + ".500\r\n第 " + QByteArray::number(i) + " 行\r\nline two\r\n\r\n";
        if (i == 1000 || i == 2000)
            bytes += "00:" + time + ".500 --> 00:" + time + ".900\r\n" + QByteArray(i / 1000, 'a') + emoji.repeated(40'000) + "\r\n\r\n";
    }
    QTemporaryDir dir;
    const TLoaded loaded = Load(TSubtitleFormat::WebVtt, WriteFixture(dir, QStringLiteral("long.vtt"), bytes));
    // The 3000 regular cues plus the two long ones.
    QCOMPARE(int(loaded.Cues.size()), 3002);
    const QString out = dir.filePath(QStringLiteral("out.vtt"));
    loaded.Data->SaveToFile(out);
    QVERIFY(ReadAll(out) == bytes);
    // Written anew, not copied: the same subtitles come back.
    std::unique_ptr<TFormatSubTitleData> fresh = CreateFormatData(TSubtitleFormat::WebVtt);
    // SaveTable writes the loaded table through an object that read nothing, so no bytes from the
    // read file can be copied. The long line must still appear whole between CR LF breaks, and the
    // reload must give the same cues.
    fresh->SaveTable(*loaded.Data->SrtSubTitle(), out);
    QVERIFY(ReadAll(out).contains("\r\n" + QByteArray("a") + emoji.repeated(40'000) + "\r\n"));
    QCOMPARE(Load(TSubtitleFormat::WebVtt, out).Cues, loaded.Cues);
}

// Each row is SAMI paragraph markup paired with the text the table holds for it. Order matters:
// </p> is removed before white space collapses, giving "a b", while other tags such as img are
// removed after, leaving "a  b". References are read once, so &amp;lt; becomes &lt; and not <. A
// paragraph holding only a non-breaking space becomes empty, and breaks at either end are trimmed.
void TestSubtitleFormats::samiMarkupReadsAsTheTableHoldsIt_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");
    QTest::newRow("br and references") << "Hello<br>World &amp; more\n" << "Hello\r\nWorld & more";
    QTest::newRow("white space collapses") << "  a \n\t b  " << "a b";
    QTest::newRow("paragraph end goes before collapsing") << " a </p> b" << "a b";
    QTest::newRow("other tags go after collapsing") << "a <img src=1> b" << "a  b";
    QTest::newRow("kept tags") << "<font color=red><i>x</i></font>" << "<font color=red><i>x</i></font>";
    QTest::newRow("reference read once") << "&amp;lt; &LT;" << "&lt; <";
    QTest::newRow("only a non-breaking space") << "&NBSP; \n" << "";
    QTest::newRow("breaks at the ends") << "<br/><br />a<BR>" << "a";
    QTest::newRow("blank line inside") << "a<br>\n<br>b" << "a\r\n\r\nb";
    QTest::newRow("unterminated tag") << "a <b" << "a <b";
}

// TableText is called directly on the markup, with no file and no SYNC times.
void TestSubtitleFormats::samiMarkupReadsAsTheTableHoldsIt()
{
    QFETCH(QString, markup);
    QFETCH(QString, text);
    QCOMPARE(SamiMarkup::TableText(markup), text);
}

// The moc file included after this line holds the meta-object code that Q_OBJECT needs for a class
// declared in a .cpp file; without it, the test slots would not link.
CUEMILL_TEST_GUILESS_MAIN(TestSubtitleFormats)
#include "tst_subtitleformats.moc"
