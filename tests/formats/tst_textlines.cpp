/*
 * Qt Test cases for TTextLines, which turns file bytes into a list of lines and writes them back.
 * Loading picks an encoding (a byte order mark, UTF-8, or a legacy code page), keeps the file's
 * line-break style and records what decoding lost in a TReadLoss. Saving must give back the very
 * bytes read when nothing was lost, and must leave the file on disk untouched when encoding or
 * writing fails. The cases also cover binary files and files that are not regular, error messages
 * in Chinese, and reading and saving in pieces on a second thread. Each case writes its files into
 * one temporary directory, and the helpers from TestFiles.h read and write whole files there.
 */
#include "TestFiles.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "formats/FileAccess.h"
#include "formats/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps embedded NULs, which a plain const char * constructor would cut off.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 is the literal's length: Bytes("a\0b") gives
    // three bytes, where the const char * form would give one.
    return QByteArray(text, N - 1);
}

// No byte order mark is written, so callers that want one prepend it themselves, as the UTF-16
// rows below do.
QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// The loss as "bad N@L nul N@L cut@L", each part only when it applies; "none" for a lossless read.
QString LossSummary(const TReadLoss &loss)
{
    QStringList parts;
    if (loss.UndecodableLines > 0)
        parts << QStringLiteral("bad %1@%2").arg(loss.UndecodableLines).arg(loss.FirstUndecodableLine);
    if (loss.NulCount > 0)
        parts << QStringLiteral("nul %1@%2").arg(loss.NulCount).arg(loss.FirstNulLine);
    if (loss.TruncatedLine > 0)
        parts << QStringLiteral("cut@%1").arg(loss.TruncatedLine);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(u' ');
}

// A few lines of Chinese subtitle text, long enough for the charset detector to be sure of it.
const QString ChineseText = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n我们明天去看电影吧。\r\n\r\n"
                                              "2\r\n00:00:03,000 --> 00:00:04,000\r\n好的，几点见面？\r\n");

} // namespace

// Test class whose private slots Qt Test runs as test functions; each function named with _data
// supplies the rows for the function of the same name.
class TestTextLines : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function, so these checks run again for each one.
    void init();

    void roundTripIsByteIdentical_data();
    void roundTripIsByteIdentical();
    void lineBreaksAreKept_data();
    void lineBreaksAreKept();
    void readingReportsWhatItLost_data();
    void readingReportsWhatItLost();
    void lossIsDescribedWithItsLine();
    void largeUtf8ReadsAsOneText_data();
    void largeUtf8ReadsAsOneText();
    void chosenEncodingReadsTheBytesAsTold_data();
    void chosenEncodingReadsTheBytesAsTold();
    void binaryFileIsRefused_data();
    void binaryFileIsRefused();
    void subtitleFullOfControlCharactersIsText_data();
    void subtitleFullOfControlCharactersIsText();
    void codePageIsTheOneTheTextReadsIn_data();
    void codePageIsTheOneTheTextReadsIn();
    void takingOutNulsMakesNoByteOrderMark();
    void neverReadListWritesLegacy();
    void legacyGb18030MatchesTheConverter_data();
    void legacyGb18030MatchesTheConverter();
    void clearAndSetTextKeepEncoding();
    void unrepresentableCharacterLeavesFileAlone_data();
    void unrepresentableCharacterLeavesFileAlone();
    void unwritableTargetThrows_data();
    void unwritableTargetThrows();
    void unreadableFileThrowsAndKeepsLines_data();
    void unreadableFileThrowsAndKeepsLines();
    void unknownLegacyCodecIsRejected();
    void targetThatIsNotARegularFileIsRefused();
    void replacedFileKeepsItsPermissions();
    void failedWriteNamesTheCauseAndKeepsTheFile_data();
    void failedWriteNamesTheCauseAndKeepsTheFile();
    void lockedFileIsNamedAsLocked();
    void commonCausesAreNamedInChinese();
    void piecesGiveTheTextOfLosslessUtf8_data();
    void piecesGiveTheTextOfLosslessUtf8();
    void faultsWhileReadingInPiecesReachTheCaller();
    void savingInPiecesWritesWhatSavingWholeWrites();
    void emptyLastLineKeepsItsBreak_data();
    void emptyLastLineKeepsItsBreak();
    void savingInPiecesStopsAtTheFirstFault_data();
    void savingInPiecesStopsAtTheFirstFault();

private:
    // Shared by every test function; each one writes its files here, and QTemporaryDir deletes the
    // directory and its contents when the object is destroyed.
    QTemporaryDir FDir;
};

void TestTextLines::init()
{
    QVERIFY(FDir.isValid());
    // The default legacy code page must be GB18030 at the start of each test, so a test that
    // changes it must restore it; otherwise the next test fails here.
    QCOMPARE(TTextEncoding::LegacyCodePage(), QByteArray("GB18030"));
}

void TestTextLines::roundTripIsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");

    const QString srt = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,500\r\n你好，世界\r\n\r\n");
    const QStringList srtLines { "1", "00:00:01,000 --> 00:00:02,500", QString::fromUtf8("你好，世界"), "" };
    // An ASCII first line, so the bytes only stop being UTF-8 further on.
    const QByteArray gb18030 = Bytes("1\r\n\xD6\xD0\xCE\xC4\r\nA\x94\x39\xFC\x36\r\n");   // 中文, A😀
    const QStringList gb18030Lines { "1", QString::fromUtf8("中文"), QString::fromUtf8("A😀") };

    // Every row reads a file and expects saving it to reproduce the same bytes; the codec column
    // is the legacy code page in force during the read.
    QTest::newRow("UTF-8 with BOM, Chinese") << QByteArray("GB18030") << "\xEF\xBB\xBF" + srt.toUtf8()
                                             << TTextEncoding(TTextEncoding::Utf8Bom) << srtLines;
    QTest::newRow("UTF-16LE with BOM") << QByteArray("GB18030") << "\xFF\xFE" + Utf16(srt, QStringConverter::Utf16LE)
                                       << TTextEncoding(TTextEncoding::Utf16LE) << srtLines;
    QTest::newRow("UTF-16BE with BOM") << QByteArray("GB18030") << "\xFE\xFF" + Utf16(srt, QStringConverter::Utf16BE)
                                       << TTextEncoding(TTextEncoding::Utf16BE) << srtLines;
    QTest::newRow("UTF-8 without BOM") << QByteArray("GB18030") << srt.toUtf8() << TTextEncoding(TTextEncoding::Utf8) << srtLines;
    QTest::newRow("ASCII is UTF-8") << QByteArray("GB18030") << QByteArray("a\r\nb\r\n") << TTextEncoding(TTextEncoding::Utf8)
                                    << QStringList { "a", "b" };
    QTest::newRow("GB18030 without BOM") << QByteArray("GB18030") << gb18030 << TTextEncoding::CodePage("GB18030")
                                         << gb18030Lines;
    // Only the legacy setting differs from the other rows: with Big5 installed, these bytes are
    // expected to be read as Big5.
    QTest::newRow("legacy setting decides") << QByteArray("Big5") << Bytes("\xA4\xA4\xA4\xE5\r\n")
                                            << TTextEncoding::CodePage("Big5") << QStringList { QString::fromUtf8("中文") };
    // Only the first mark counts as a byte order mark; the second one stays in the text as U+FEFF.
    QTest::newRow("second UTF-8 BOM is text") << QByteArray("GB18030") << Bytes("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n")
                                              << TTextEncoding(TTextEncoding::Utf8Bom) << QStringList { QString(QChar(0xFEFF)) + "a" };
    QTest::newRow("U+FEFF opening a later line is text") << QByteArray("GB18030") << Bytes("a\r\n\xEF\xBB\xBF" "b\r\n")
                                                         << TTextEncoding(TTextEncoding::Utf8)
                                                         << QStringList { "a", QString(QChar(0xFEFF)) + "b" };
    // A file that holds nothing but the mark gives no lines, yet keeps the Utf8Bom form, so a save
    // writes the mark back.
    QTest::newRow("UTF-8 BOM only") << QByteArray("GB18030") << Bytes("\xEF\xBB\xBF") << TTextEncoding(TTextEncoding::Utf8Bom)
                                    << QStringList();
    QTest::newRow("UTF-16LE BOM only") << QByteArray("GB18030") << Bytes("\xFF\xFE") << TTextEncoding(TTextEncoding::Utf16LE)
                                       << QStringList();
    // An empty file reads as plain UTF-8 with no lines, and saving it writes nothing.
    QTest::newRow("empty file") << QByteArray("GB18030") << QByteArray() << TTextEncoding(TTextEncoding::Utf8) << QStringList();
}

// Saving over a longer file also shows that the old content does not linger past the new end.
void TestTextLines::roundTripIsByteIdentical()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    // The row's code page is the legacy one for the rest of this run, which the Big5 row relies
    // on.
    TLegacyCodecScope codecScope(codec);
    const QString source = FDir.filePath("source.srt");
    const QString target = FDir.filePath("target.srt");
    QVERIFY(WriteAll(source, bytes));
    // The target starts as 4096 bytes, more than any row's source, so any leftover tail would show
    // up in the final comparison.
    QVERIFY(WriteAll(target, QByteArray(4096, 'x')));

    TTextLines text;
    text.LoadFromFile(source);
    // The detected encoding is checked before the save, because the save writes in whatever
    // encoding was detected.
    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    text.SaveToFile(target);

    QCOMPARE(ReadAll(target), bytes);
}

void TestTextLines::lineBreaksAreKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("LF only") << Bytes("a\nb\n") << TTextEncoding(TTextEncoding::Utf8) << QStringList { "a", "b" }
                             << Bytes("a\nb\n");
    QTest::newRow("lone CR") << Bytes("a\rb\r") << TTextEncoding(TTextEncoding::Utf8) << QStringList { "a", "b" }
                             << Bytes("a\rb\r");
    // A CR right after an LF starts a new break, so "\n\r" is two breaks with an empty line
    // between them; the first break is CR LF, so all breaks are written as CR LF.
    QTest::newRow("mixed, LF CR is two breaks") << Bytes("a\r\n\r\nb\n\rc") << TTextEncoding(TTextEncoding::Utf8)
                                                << QStringList { "a", "", "b", "", "c" }
                                                << Bytes("a\r\n\r\nb\r\n\r\nc");
    // The first break is a lone CR, so the CR LF that follows it is also written as a lone CR,
    // giving two empty lines and "\r\r".
    QTest::newRow("CR then CR LF") << Bytes("\r\r\n") << TTextEncoding(TTextEncoding::Utf8) << QStringList { "", "" }
                                   << Bytes("\r\r");
    QTest::newRow("no final break") << Bytes("a\r\nb") << TTextEncoding(TTextEncoding::Utf8) << QStringList { "a", "b" }
                                    << Bytes("a\r\nb");
    // Two breaks at the end give one empty line, not two, because only the break after the last
    // line is dropped.
    QTest::newRow("only the last break is dropped") << Bytes("a\r\n\r\n") << TTextEncoding(TTextEncoding::Utf8)
                                                    << QStringList { "a", "" } << Bytes("a\r\n\r\n");
    QTest::newRow("single break") << Bytes("\n") << TTextEncoding(TTextEncoding::Utf8) << QStringList { "" } << Bytes("\n");
    QTest::newRow("LF in UTF-16BE") << Bytes("\xFE\xFF\0a\0\n\0b") << TTextEncoding(TTextEncoding::Utf16BE)
                                    << QStringList { "a", "b" } << Bytes("\xFE\xFF\0a\0\n\0b");
    // An incomplete multibyte sequence at the end stops the file from counting as UTF-8, so it
    // falls back to the legacy code page, which reads the same bytes without loss.
    QTest::newRow("UTF-8 sequence cut off at the end is legacy")
        << Bytes("a\xE4\xB8") << TTextEncoding::CodePage("GB18030") << QStringList { QString::fromUtf8("a涓") }
        << Bytes("a\xE4\xB8");
}

// Lines are written with the breaks of the file read: the first break tells which, and a
// last line without one stays without.
void TestTextLines::lineBreaksAreKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, written);

    TTextLines text;
    // LoadFromBytes detects the encoding just as loading a file does, so no file on disk is needed
    // here.
    text.LoadFromBytes(bytes);
    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    // ToBytes gives what a save would write, so the break style can be checked without touching
    // the disk.
    QCOMPARE(text.ToBytes(), written);
}

// Each file is a few bytes; `saved` is what an unchanged save writes. A lossless read saves
// the very bytes it read.
void TestTextLines::readingReportsWhatItLost_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QByteArray>("saved");

    // Splitting on the CR LF that ends the text leaves an empty last element, so taking the first
    // seven parts gives the file's seven lines.
    const QStringList chineseLines = ChineseText.split(QStringLiteral("\r\n")).mid(0, 7);
    const QString arabic = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\nمرحبا بكم في هذا الفيلم الجميل.\r\n");
    const QString french = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\nCafé crème brûlée, naïve façade.\r\n");
    const QByteArray gb = Encoded(ChineseText, "GB18030");
    const QByteArray utf8 = ChineseText.toUtf8();
    const int secondText = int(utf8.indexOf("\r\n\r\n")) - 3;   // inside 吧 of line 3

    QTest::newRow("UTF-32LE with BOM") << Bytes("\xFF\xFE\0\0") + Encoded(ChineseText, "UTF-32LE")
                                       << TTextEncoding(TTextEncoding::Utf32LE) << chineseLines << "none"
                                       << Bytes("\xFF\xFE\0\0") + Encoded(ChineseText, "UTF-32LE");
    QTest::newRow("UTF-32BE with BOM") << Bytes("\0\0\xFE\xFF") + Encoded(ChineseText, "UTF-32BE")
                                       << TTextEncoding(TTextEncoding::Utf32BE) << chineseLines << "none"
                                       << Bytes("\0\0\xFE\xFF") + Encoded(ChineseText, "UTF-32BE");
    QTest::newRow("Windows-1252") << Encoded(french, "windows-1252") << TTextEncoding::CodePage("windows-1252")
                                  << french.split(QStringLiteral("\r\n")).mid(0, 3) << "none"
                                  << Encoded(french, "windows-1252");
    QTest::newRow("Windows-1256") << Encoded(arabic, "windows-1256") << TTextEncoding::CodePage("windows-1256")
                                  << arabic.split(QStringLiteral("\r\n")).mid(0, 3) << "none"
                                  << Encoded(arabic, "windows-1256");
    // A single non-UTF-8 byte, even in a time line, is enough for windows-1252 to be chosen; the
    // line then reads as é with no loss.
    QTest::newRow("only non-UTF-8 byte in a time line")
        << Bytes("1\r\n00:00:01,000 --> 00:00:02\xE9"
                 "000\r\nHello\r\n")
        << TTextEncoding::CodePage("windows-1252")
        << QStringList{"1", QString::fromUtf8("00:00:01,000 --> 00:00:02é000"), "Hello"} << "none"
        << Bytes("1\r\n00:00:01,000 --> 00:00:02\xE9"
                 "000\r\nHello\r\n");

    QByteArray stray = utf8;
    stray.insert(secondText, '\xFF');
    QStringList strayLines = chineseLines;
    strayLines[2].insert(strayLines[2].size() - 1, QChar(QChar::ReplacementCharacter));
    QByteArray straySaved = utf8;
    // The save writes U+FFFD back in UTF-8 in place of the stray byte, so the saved file is three
    // bytes longer than the text, not identical to what was read.
    straySaved.insert(secondText, "\xEF\xBF\xBD");
    QTest::newRow("stray byte in UTF-8 stays UTF-8") << stray << TTextEncoding(TTextEncoding::Utf8) << strayLines
                                                     << "bad 1@3" << straySaved;
    // The two trailing bytes form an incomplete eighth line; it is dropped and reported as
    // "cut@8", and the save writes only the seven whole lines with their final break.
    QTest::newRow("UTF-8 cut off inside a character")
        << utf8 + "\xE4\xB8" << TTextEncoding(TTextEncoding::Utf8) << chineseLines << "cut@8" << utf8;

    QByteArray gbBad = gb;
    gbBad.insert(gb.indexOf("\r\n\r\n") - 2, '\x80');   // before 。
    QByteArray gbBadSaved = gb;
    gbBadSaved.insert(gb.indexOf("\r\n\r\n") - 2, "\x84\x31\xA4\x37");   // U+FFFD in GB18030
    QTest::newRow("invalid byte in GB18030") << gbBad << TTextEncoding::CodePage("GB18030") << strayLines
                                             << "bad 1@3" << gbBadSaved;
    // Any single-byte code page reads the bytes without a loss, but as mojibake; a save writes
    // the time line anew, and the file must open in the same encoding after it as before.
    QByteArray gbRun = gb;
    gbRun.insert(gb.indexOf(",000"), QByteArray(60, '\xFF'));
    QByteArray gbRunSaved = gb;
    // Sixty NUL bytes, each replaced by the four-byte sequence the save writes for U+FFFD, give
    // 240 bytes: one sequence for each of the 60 replacement characters.
    gbRunSaved.insert(gb.indexOf(",000"), QByteArray(60, '\0').replace(QByteArray(1, '\0'), "\x84\x31\xA4\x37"));
    QStringList gbRunLines = chineseLines;
    gbRunLines[1].insert(gbRunLines[1].indexOf(",000"), QString(60, QChar(QChar::ReplacementCharacter)));
    QTest::newRow("bad bytes in a time line of GB18030") << gbRun << TTextEncoding::CodePage("GB18030") << gbRunLines
                                                         << "bad 1@2" << gbRunSaved;
    QTest::newRow("GB18030 cut off inside a character")
        << gb + "\xD6" << TTextEncoding::CodePage("GB18030") << chineseLines << "cut@8" << gb;

    // The NUL is dropped and counted, the text around it stays, and the save writes the line
    // without it.
    QTest::newRow("NUL in the middle keeps the rest") << Bytes("a\r\nb\0c\r\nd") << TTextEncoding(TTextEncoding::Utf8)
                                                      << QStringList{"a", "bc", "d"} << "nul 1@2"
                                                      << Bytes("a\r\nbc\r\nd");
    QTest::newRow("only NULs") << Bytes("\0\0\0") << TTextEncoding(TTextEncoding::Utf8) << QStringList()
                               << "nul 3@1" << QByteArray();
    // In UTF-16LE the NUL is a two-byte unit of zeros; dropping it joins "a" and "b" into one
    // line.
    QTest::newRow("NUL in UTF-16LE") << Bytes("\xFF\xFE" "a\0\0\0b\0") << TTextEncoding(TTextEncoding::Utf16LE)
                                     << QStringList{"ab"} << "nul 1@1" << Bytes("\xFF\xFE" "a\0b\0");
    QTest::newRow("odd byte at the end of UTF-16") << Bytes("\xFF\xFE" "a\0\n\0b") << TTextEncoding(TTextEncoding::Utf16LE)
                                                   << QStringList{"a"} << "cut@2"
                                                   << Bytes("\xFF\xFE" "a\0\n\0");
    // A high surrogate with nothing after it at the end is treated as cut, not as a bad byte, and
    // the save drops it.
    QTest::newRow("lone high surrogate at the end of UTF-16")
        << Bytes("\xFF\xFE" "a\0\0\xD8") << TTextEncoding(TTextEncoding::Utf16LE) << QStringList{"a"} << "cut@1"
        << Bytes("\xFF\xFE" "a\0");
    // The second UTF-32 unit is past U+10FFFF, so it reads as U+FFFD and is saved as that code
    // point in UTF-32LE.
    QTest::newRow("UTF-32 beyond U+10FFFF") << Bytes("\xFF\xFE\0\0" "a\0\0\0\0\0\x11\0") << TTextEncoding(TTextEncoding::Utf32LE)
                                            << QStringList{QStringLiteral("a\uFFFD")} << "bad 1@1"
                                            << Bytes("\xFF\xFE\0\0" "a\0\0\0\xFD\xFF\0\0");
}

void TestTextLines::readingReportsWhatItLost()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    QFETCH(QString, loss);
    QFETCH(QByteArray, saved);
    const QString fileName = FDir.filePath("read.srt");
    QVERIFY(WriteAll(fileName, bytes));

    TTextLines text;
    text.LoadFromFile(fileName);

    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    QCOMPARE(LossSummary(text.ReadLoss()), loss);
    // IsLossless must agree with the summary: it is true exactly for the rows whose summary is
    // "none".
    QCOMPARE(text.ReadLoss().IsLossless(), loss == QLatin1String("none"));
    // Saving over the file it was read from checks that an unchanged save writes the expected
    // bytes.
    text.SaveToFile(fileName);
    QCOMPARE(ReadAll(fileName), saved);
}

// A file of several megabytes is decoded in two halves at once; the text, the encoding and
// the lines a bad byte spoils are those of one reading, wherever the byte stands.
void TestTextLines::largeUtf8ReadsAsOneText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("loss");

    QByteArray lines;
    // Lines are added until the total reaches 6 MiB; each line has a three-byte and a four-byte
    // character besides ASCII.
    for (int line = 1; lines.size() < 6 * 1024 * 1024; ++line)
        lines += QStringLiteral("第 %1 行 text \U0001F600 中文\r\n").arg(line).toUtf8();
    const int lineCount = int(lines.count('\n'));
    QTest::newRow("valid") << lines << "none";
    QByteArray early = lines;
    early.insert(early.indexOf("\r\n") - 1, '\xFF');
    QTest::newRow("a bad byte in the first half") << early << "bad 1@1";
    QByteArray late = lines;
    // size() - 3 is the last byte of the final line's last character, so the bad line is the last
    // one, whose number is the count of line feeds.
    late.insert(late.size() - 3, '\xFF');
    QTest::newRow("a bad byte in the second half") << late << QStringLiteral("bad 1@%1").arg(lineCount);
    // The part up to the last line feed before the first third is kept; 3 MiB of 'x' and a
    // three-byte character follow with no line feed, so the second half has no break to start
    // from.
    QByteArray oneLongLine = lines.first(lines.lastIndexOf('\n', lines.size() / 3) + 1);
    oneLongLine += QByteArray(3 * 1024 * 1024, 'x') + "\xE4\xB8\xAD";
    QTest::newRow("no line feed after the middle") << oneLongLine << "none";
}

void TestTextLines::largeUtf8ReadsAsOneText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, loss);

    TTextLines text;
    text.LoadFromBytes(bytes);
    QCOMPARE(text.Encoding(), TTextEncoding(TTextEncoding::Utf8));
    QCOMPARE(LossSummary(text.ReadLoss()), loss);
    // The expected lines come from Qt's own UTF-8 decoder, so the replacement characters for the
    // bad rows are compared against its output.
    QStringList expected = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (expected.last().isEmpty())
        expected.removeLast();
    QCOMPARE(text.ToStringList(), expected);
}

void TestTextLines::lossIsDescribedWithItsLine()
{
    TTextLines text;
    // Enough good UTF-8 around the three bad places for the file to stay UTF-8.
    const QByteArray chinese = QString(16, QChar(0x4E2D)).toUtf8();
    text.LoadFromBytes(Bytes("a\r\nb\0c\r\n\xFF\xFE" "d\r\n") + chinese + Bytes("\xE4"));
    QCOMPARE(LossSummary(text.ReadLoss()), QStringLiteral("bad 1@3 nul 1@2 cut@4"));
    // The description takes the encoding so it can name the encoding in its text, as the UTF-8
    // wording checked below shows.
    const QString description = text.ReadLoss().Description(text.Encoding());
    QVERIFY2(description.contains(QString::fromUtf8("有 1 行含有不能按 UTF-8 编码原样读取的字节（第一处在第 3 行）")),
             qPrintable(description));
    QVERIFY2(description.contains(QString::fromUtf8("1 个空字符（NUL，第一个在第 2 行）")), qPrintable(description));
    QVERIFY2(description.contains(QString::fromUtf8("文件末尾（第 4 行）有一个不完整的字符")), qPrintable(description));

    text.LoadFromBytes(Bytes("ok\r\n"));
    QVERIFY(text.ReadLoss().IsLossless());
    QVERIFY(text.ReadLoss().Description(text.Encoding()).isEmpty());
    // The NUL would be reported as a loss; Clear must forget it, which the check below shows.
    text.LoadFromBytes(Bytes("a\0"));
    text.Clear();
    QVERIFY2(text.ReadLoss().IsLossless(), "an emptied list still reports the last file's loss");
}

void TestTextLines::chosenEncodingReadsTheBytesAsTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("chosen");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("loss");

    const QByteArray big5 = Encoded(QString::fromUtf8("中文字幕\r\n"), "Big5");
    QTest::newRow("Big5 read as Big5") << big5 << TTextEncoding::CodePage("Big5") << TTextEncoding::CodePage("Big5")
                                       << QStringList{QString::fromUtf8("中文字幕")} << "none";
    // Asking for plain UTF-8 on a file that starts with the mark still yields Utf8Bom, so a save
    // would keep the mark.
    QTest::newRow("UTF-8 chosen for a file with its BOM")
        << Bytes("\xEF\xBB\xBF" "a\r\n") << TTextEncoding(TTextEncoding::Utf8) << TTextEncoding(TTextEncoding::Utf8Bom)
        << QStringList{"a"} << "none";
    // A chosen encoding is not second-guessed: GB18030 bytes forced through UTF-8 become four
    // replacement characters on one bad line.
    QTest::newRow("UTF-8 chosen for GB18030 bytes") << Encoded(QString::fromUtf8("你好\r\n"), "GB18030")
                                                    << TTextEncoding(TTextEncoding::Utf8) << TTextEncoding(TTextEncoding::Utf8)
                                                    << QStringList{QString(4, QChar::ReplacementCharacter)} << "bad 1@1";
    // A chosen UTF-16LE reads bytes that carry no byte order mark.
    QTest::newRow("UTF-16LE without its BOM") << Bytes("a\0\r\0\n\0") << TTextEncoding(TTextEncoding::Utf16LE)
                                              << TTextEncoding(TTextEncoding::Utf16LE) << QStringList{"a"} << "none";
}

void TestTextLines::chosenEncodingReadsTheBytesAsTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, chosen);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QStringList, lines);
    QFETCH(QString, loss);
    const QString fileName = FDir.filePath("chosen.srt");
    QVERIFY(WriteAll(fileName, bytes));

    TTextLines text;
    text.LoadFromFile(fileName, chosen);

    QCOMPARE(text.Encoding(), encoding);
    QCOMPARE(text.ToStringList(), lines);
    QCOMPARE(LossSummary(text.ReadLoss()), loss);
}

void TestTextLines::binaryFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length is given as 33 because the header contains NULs; the loop then adds 64 bytes
    // spread over the whole byte range.
    QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0\0\0\x01\0\x08\x06\0\0\0\x5C\x72\xA8\x66", 33);
    for (int i = 0; i < 64; ++i)
        png += char(i * 37 % 256);
    QTest::newRow("PNG header and data") << png;
    // A UTF-16LE mark followed by 40 pairs of control characters: a valid encoding, yet not text.
    QByteArray utf16(Bytes("\xFF\xFE"));
    for (int i = 0; i < 40; ++i)
        utf16 += Bytes("\x02\0\x03\0");
    QTest::newRow("control characters in UTF-16") << utf16;
}

// The file is refused before anything is read into the list, which keeps what it held.
void TestTextLines::binaryFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    const QString fileName = FDir.filePath("picture.srt");
    QVERIFY(WriteAll(fileName, bytes));
    TTextLines text;
    // The list is filled first, with a byte order mark, so the checks below can show that a
    // refused file changes neither the lines nor the encoding.
    text.LoadFromBytes(Bytes("\xEF\xBB\xBF" "kept\r\n"));

    QString message;
    try {
        text.LoadFromFile(fileName);
    } catch (const EFormatError &error) {
        message = error.Message();
    }

    // The message must name the file in native separators and say it is not a text file.
    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)) && message.contains(QString::fromUtf8("不是文本文件")),
             qPrintable(message));
    QCOMPARE(text.ToStringList(), QStringList{"kept"});
    QCOMPARE(text.Encoding(), TTextEncoding(TTextEncoding::Utf8Bom));
}

void TestTextLines::subtitleFullOfControlCharactersIsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    // What a save writes when records full of BEL sort first, and a script's dialogue likewise.
    QTest::newRow("SRT") << "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + QByteArray(200, '\x07') + "\r\n" << 3;
    // The same record in UTF-16LE with its mark, so the control characters arrive as two-byte
    // units.
    QTest::newRow("SRT in UTF-16LE") << "\xFF\xFE" + Utf16("1\r\n00:00:01,000 --> 00:00:02,000\r\n" + QString(200, u'\x07') + "\r\n",
                                                          QStringConverter::Utf16LE) << 3;
    // Only a section header and one dialogue line carry the file here, with ten BEL bytes at the
    // end of the line.
    QTest::newRow("SSA dialogue") << "[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,*Default,,0,0,0,,"
                                     + QByteArray(10, '\x07') + "\r\n" << 2;
}

// A subtitle file may hold control characters in its texts; its time lines make it text.
void TestTextLines::subtitleFullOfControlCharactersIsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    const QString fileName = FDir.filePath("bells.srt");
    QVERIFY(WriteAll(fileName, bytes));
    TTextLines text;
    text.LoadFromFile(fileName);
    // Reading the file at all shows that it was taken as text; Count checks that the records split
    // into the expected lines.
    QCOMPARE(text.Count(), lines);
}

void TestTextLines::codePageIsTheOneTheTextReadsIn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codePage");

    const QString traditional = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:03,000\r\n我們明天一起去看電影，好嗎？\r\n\r\n"
                                                  "2\r\n00:00:04,000 --> 00:00:06,000\r\n這部電影的導演是誰？聽說很有名。\r\n");
    QTest::newRow("Big5 traditional Chinese") << Encoded(traditional, "Big5") << traditional << QByteArray("Big5");
    // GBK bytes are GB18030 bytes too, so the expected code page is GB18030.
    QTest::newRow("GBK simplified Chinese") << Encoded(ChineseText, "GBK") << ChineseText << QByteArray("GB18030");
    const QString rare = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:03,000\r\n我们去吃𠮷野家的牛肉饭吧。\r\n");
    // The rare character has no GBK code and needs GB18030's four-byte form.
    QTest::newRow("GB18030 with a rare character") << Encoded(rare, "GB18030") << rare << QByteArray("GB18030");
    const QString french = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\nÅWESØM\r\n");
    QTest::newRow("French, two letters") << Encoded(french, "ISO-8859-15") << french << QByteArray("ISO-8859-15");
    QString english;
    // 400 cues with minute and second fields padded to two digits: cue 75 gives "00:01:15,000 -->
    // 00:01:15,900".
    for (int no = 1; no <= 400; ++no)
        english += QStringLiteral("%1\r\n00:%2:%3,000 --> 00:%2:%3,900\r\n%4\r\n\r\n")
                       .arg(no)
                       .arg(no / 60, 2, 10, QLatin1Char('0'))
                       .arg(no % 60, 2, 10, QLatin1Char('0'))
                       .arg(no == 200 ? QString::fromUtf8("Temperature is 84°F") : QStringLiteral("Line %1 of the film.").arg(no));
    QTest::newRow("English, one B0 byte") << Encoded(english, "windows-1252") << english << QByteArray("windows-1252");
    // What a save of a Windows-1252 file may leave: every pair of bytes valid GB18030.
    const QString dessert = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\nCrème brûlée\r\n");
    QTest::newRow("Windows-1252 that GB18030 also reads") << Encoded(dessert, "windows-1252") << dessert
                                                          << QByteArray("windows-1252");
}

// GB18030 reads nearly any bytes without a loss; it is taken only for text that reads as
// simplified Chinese, else the detector's code page is.
void TestTextLines::codePageIsTheOneTheTextReadsIn()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, codePage);
    TTextLines lines;
    lines.LoadFromBytes(bytes);
    QCOMPARE(lines.Text(), text);
    // Every row must come out as a legacy code page, never as a Unicode form.
    QCOMPARE(lines.Encoding().Form(), TTextEncoding::Legacy);
    // Near relatives read these texts alike: Big5-HKSCS for Big5, ISO-8859-1 or Windows-1252 for
    // the Western ones.
    const QByteArray read = lines.Encoding().CodecName().toLower();
    // Only the first four letters are compared in lowercase, so "big5" also accepts big5-hkscs and
    // "gb18" any GB18030 name.
    QVERIFY2(read.startsWith(codePage.toLower().left(4)), read.constData());
    QVERIFY(lines.ReadLoss().IsLossless());
    // The chosen code page must write back exactly the bytes read.
    QCOMPARE(lines.ToBytes(), bytes);
}

// Taking the NUL out of FE 00 FF would leave the mark of UTF-16BE, which the saved file would
// then be read as.
void TestTextLines::takingOutNulsMakesNoByteOrderMark()
{
    TTextLines text;
    // The encoding is forced so that no detection of its own decides how these three bytes are
    // read.
    text.LoadFromBytes(Bytes("\xFE\0\xFF"), TTextEncoding::CodePage("windows-1252"));
    QCOMPARE(text.ReadLoss().NulCount, 1);
    QByteArray saved;
    try {
        saved = text.ToBytes();
    } catch (const EEncodingError &) {
        // Refusing to write is allowed; only a saved file starting with a byte order mark would
        // fail the test.
        return;   // refused, with a message: nothing written that reads as something else
    }
    for (const char *mark : {"\xFE\xFF", "\xFF\xFE", "\xEF\xBB\xBF"})
        QVERIFY2(!saved.startsWith(mark), saved.toHex().constData());
}

void TestTextLines::neverReadListWritesLegacy()
{
    TTextLines text;
    // A list never loaded has no encoding and gives no bytes at all.
    QCOMPARE(text.Encoding(), TTextEncoding::None);
    QCOMPARE(text.ToBytes(), QByteArray());
    text.Assign({ QString::fromUtf8("中文"), "x" });
    // Without a loaded file, the lines are written in the legacy code page (GB18030, as init
    // checks), with CR LF breaks and a break after the last line.
    QCOMPARE(text.ToBytes(), Bytes("\xD6\xD0\xCE\xC4\r\nx\r\n"));
}

void TestTextLines::legacyGb18030MatchesTheConverter_data()
{
    QTest::addColumn<QString>("text");
    QString basicPlane;
    // Every code point from U+0001 to U+FFFF except surrogates, which cannot stand alone in a
    // valid string.
    for (char32_t c = 1; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c))
            basicPlane.append(QChar(char16_t(c)));
    QTest::newRow("every character of the basic plane") << basicPlane;
    QTest::newRow("mixed") << QString::fromUtf8("字幕 subtitle€ÿ") + QChar(0x80) + QChar(0xA000) + QChar(0xFFFF);
    QString runs;
    // Runs of 'a' of each length from 0 to 17 sit between DEL, a Chinese character and U+0080.
    for (int length = 0; length <= 17; ++length)
        runs += QString(length, u'a') + QChar(0x7F) + QString::fromUtf8("字") + QChar(0x80);
    QTest::newRow("ASCII runs of every length between other characters") << runs;
    // The count 5 is the number of code points in the UTF-32 literal; the string then ends with a
    // character from the basic plane.
    QTest::newRow("beyond the basic plane")
        << QString::fromUcs4(U"\U00010000a\U0001F600\U00020000\U0010FFFF", 5) + QString::fromUtf8("中");
}

// The default code page is written by table; it must give the general converter's bytes.
void TestTextLines::legacyGb18030MatchesTheConverter()
{
    QFETCH(QString, text);
    TTextLines lines;
    // A second line is added so that the line break and the final break are also compared.
    lines.Assign({text, "x"});
    QStringEncoder converter("GB18030");
    // The converter encodes the joined text, breaks included, and must report no error, so the
    // expected bytes are its exact answer.
    const QByteArray expected = converter.encode(lines.Text());
    QVERIFY(!converter.hasError());
    QVERIFY(lines.ToBytes() == expected);
}

void TestTextLines::clearAndSetTextKeepEncoding()
{
    TTextLines text;
    text.LoadFromBytes(Bytes("\xEF\xBB\xBF" "old\r\n"));
    text.Clear();
    QCOMPARE(text.Count(), 0);
    // Clear drops the lines but not the encoding, so the bytes are just the UTF-8 byte order mark.
    QCOMPARE(text.ToBytes(), Bytes("\xEF\xBB\xBF"));

    // SetText splits on LF, lone CR and CR LF alike.
    text.SetText(QString::fromUtf8("新\nb\rc\r\n"));
    QCOMPARE(text.ToStringList(), (QStringList { QString::fromUtf8("新"), "b", "c" }));
    // Text() joins with the list's own break style, CR LF from the file read, and ends with a
    // break.
    QCOMPARE(text.Text(), QString::fromUtf8("新\r\nb\r\nc\r\n"));
    QCOMPARE(text.ToBytes(), "\xEF\xBB\xBF" + QString::fromUtf8("新\r\nb\r\nc\r\n").toUtf8());
}

void TestTextLines::unrepresentableCharacterLeavesFileAlone_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("reported");

    QTest::newRow("emoji in Big5") << QByteArray("Big5") << TTextEncoding(TTextEncoding::Legacy)
                                   << QString::fromUtf8("中文😀") << "U+1F600";
    QTest::newRow("Korean in Shift_JIS") << QByteArray("Shift_JIS") << TTextEncoding(TTextEncoding::Legacy)
                                         << QString::fromUtf8("abc한") << "U+D55C";
    QTest::newRow("Chinese in Latin-1") << QByteArray("ISO-8859-1") << TTextEncoding(TTextEncoding::Legacy)
                                        << QString::fromUtf8("café 中") << "U+4E2D";
    // A private-use character has no code here, so the save must refuse rather than write a
    // similar-looking character.
    QTest::newRow("look-alike written for a private use character in Big5-HKSCS")
        << QByteArray("Big5-HKSCS") << TTextEncoding(TTextEncoding::Legacy) << QString::fromUtf8("中") + QChar(0xE000) << "U+E000";
    // A list never read has encoding None and writes in the legacy code page, here Big5, which has
    // no Korean syllables.
    QTest::newRow("never read, Big5") << QByteArray("Big5") << TTextEncoding(TTextEncoding::None)
                                      << QString::fromUtf8("한") << "U+D55C";
    // The lone surrogate is the last character of its line, so nothing follows it to pair with.
    QTest::newRow("lone high surrogate at line end in UTF-8")
        << QByteArray("GB18030") << TTextEncoding(TTextEncoding::Utf8) << "ab" + QString(QChar(0xD800)) << "U+D800";
    QTest::newRow("lone high surrogate in GB18030")
        << QByteArray("GB18030") << TTextEncoding(TTextEncoding::Legacy) << "a" + QString(QChar(0xDBFF)) + "b" << "U+DBFF";
    QTest::newRow("lone low surrogate in UTF-32LE")
        << QByteArray("GB18030") << TTextEncoding(TTextEncoding::Utf32LE) << "a" + QString(QChar(0xDC00)) << "U+DC00";
    QTest::newRow("lone low surrogate in UTF-8 with BOM")
        << QByteArray("GB18030") << TTextEncoding(TTextEncoding::Utf8Bom) << QString(QChar(0xDC00)) + "x" << "U+DC00";
}

void TestTextLines::unrepresentableCharacterLeavesFileAlone()
{
    QFETCH(QByteArray, codec);
    QFETCH(TTextEncoding, encoding);
    QFETCH(QString, badLine);
    QFETCH(QString, reported);
    TLegacyCodecScope codecScope(codec);
    const QString fileName = FDir.filePath("keep.srt");
    const QByteArray original = Bytes("1\r\n00:00:01,000 --> 00:00:02,000\r\nold\r\n");
    QVERIFY(WriteAll(fileName, original));
    // Hidden files are listed too, so a temporary file left behind by the failed save would change
    // the list.
    const QStringList filesBefore = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden);

    TTextLines text;
    // The row sets only the encoding's form; for Legacy the code page is the one installed by the
    // scope.
    text.SetEncoding(encoding);
    text.Assign({ "fine", badLine, "fine" });
    QString message;
    try {
        text.SaveToFile(fileName);
    } catch (const EEncodingError &error) {
        message = error.Message();
    }

    QVERIFY2(!message.isEmpty(), "save did not fail");
    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QVERIFY2(message.contains(reported), qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8("第 2 行")), qPrintable(message));
    // A failed encoding must leave the file's old bytes and the directory's file list as they
    // were.
    QCOMPARE(ReadAll(fileName), original);
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    // ToBytes refuses the same text, so it does not depend on a file being written.
    QVERIFY_THROWS_EXCEPTION(EEncodingError, text.ToBytes());
}

void TestTextLines::unwritableTargetThrows_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("cause");
    // The message must say that the folder the file belongs in does not exist and that no file was
    // made.
    QTest::newRow("missing directory") << "missing/out.srt" << QString::fromUtf8("文件所在的文件夹不存在。文件没有建立。");
    // "folder" is the directory made at the start of the test, so saving to it must fail with the
    // message that it is not a regular file.
    QTest::newRow("path is a directory") << "folder" << QString::fromUtf8("它不是普通文件");
}

void TestTextLines::unwritableTargetThrows()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, cause);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    const QString fileName = FDir.filePath(relativePath);

    TTextLines text;
    text.Assign({ "a" });
    QString message;
    try {
        text.SaveToFile(fileName);
    } catch (const EFileError &error) {
        message = error.Message();
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The failed save must not have removed or replaced the directory.
    QVERIFY(QFileInfo(FDir.filePath("folder")).isDir());
}

void TestTextLines::unreadableFileThrowsAndKeepsLines_data()
{
    QTest::addColumn<QString>("relativePath");
    // A non-ASCII file name shows that the name comes through in the message unchanged.
    QTest::newRow("missing file") << QString::fromUtf8("不存在.srt");
    QTest::newRow("directory") << "folder";
}

void TestTextLines::unreadableFileThrowsAndKeepsLines()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    const QString fileName = FDir.filePath(relativePath);

    TTextLines text;
    // The list is filled with UTF-16LE content first, so the checks below can show that a failed
    // load keeps both the lines and the encoding.
    text.LoadFromBytes(Bytes("\xFF\xFE" "k\0"));
    QString message;
    try {
        text.LoadFromFile(fileName);
    } catch (const EFileError &error) {
        message = error.Message();
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QCOMPARE(text.ToStringList(), QStringList { "k" });
    QCOMPARE(text.Encoding(), TTextEncoding::Utf16LE);
}

void TestTextLines::unknownLegacyCodecIsRejected()
{
    // An unknown name throws and the setting stays GB18030, so init's check holds for the next
    // test.
    QVERIFY_THROWS_EXCEPTION(EEncodingError, TTextEncoding::SetLegacyCodePage("no-such-codepage"));
    QCOMPARE(TTextEncoding::LegacyCodePage(), QByteArray("GB18030"));
}

void TestTextLines::targetThatIsNotARegularFileIsRefused()
{
    const QString fifo = FDir.filePath("pipe.srt");
    // mkfifo makes a named pipe, not a regular file, at the path that is both saved to and loaded
    // from.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    TTextLines text;
    text.Assign({"a"});

    QString saveMessage;
    try {
        text.SaveToFile(fifo);
    } catch (const EFileError &error) {
        saveMessage = error.Message();
    }
    QString loadMessage;
    try {
        text.LoadFromFile(fifo);   // opening a pipe to read would wait for a writer forever
    } catch (const EFileError &error) {
        loadMessage = error.Message();
    }

    // Both messages must name the pipe and say it is not a regular file.
    for (const QString &message : {saveMessage, loadMessage})
        QVERIFY2(message.contains(QDir::toNativeSeparators(fifo)) && message.contains(QString::fromUtf8("不是普通文件")),
                 qPrintable(message));
    struct stat status {};
    QVERIFY(::stat(QFile::encodeName(fifo).constData(), &status) == 0);
    // The pipe must still be there as a pipe: the failed save must not have replaced it with a
    // regular file.
    QVERIFY(S_ISFIFO(status.st_mode));
    // The failed load must leave the lines given to Assign.
    QCOMPARE(text.ToStringList(), QStringList{"a"});
}

void TestTextLines::replacedFileKeepsItsPermissions()
{
    const QString fileName = FDir.filePath("shared.srt");
    QVERIFY(WriteAll(fileName, "old\r\n"));
    const QByteArray path = QFile::encodeName(fileName);
    // 0640 is not the usual default mode, so the check below shows that the mode was carried over
    // and not set anew.
    QVERIFY(::chmod(path.constData(), 0640) == 0);
    // Only a process allowed to give files away can show that the owner carries over.
    const bool root = ::geteuid() == 0;
    // The ids 4321 and 4322 only need to differ from those of the process running the test.
    if (root)
        QVERIFY(::chown(path.constData(), 4321, 4322) == 0);

    TTextLines text;
    text.LoadFromFile(fileName);
    text.Assign({"new"});
    text.SaveToFile(fileName);

    QCOMPARE(ReadAll(fileName), QByteArray("new\r\n"));
    struct stat status {};
    QVERIFY(::stat(path.constData(), &status) == 0);
    // The mask 07777 keeps the permission bits together with set-user-id, set-group-id and sticky,
    // and drops the file type.
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    if (root) {
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(4322));
    }
}

// A file size limit makes the write fail part-way, as a full disk does.
void TestTextLines::failedWriteNamesTheCauseAndKeepsTheFile_data()
{
    QTest::addColumn<bool>("existed");
    QTest::newRow("over a file") << true;
    QTest::newRow("new file") << false;
}

// The disk fills up (a file size limit stands in for it): the message says so in Chinese, the
// system's own words only as a detail, and what became of the file, or that none was made.
void TestTextLines::failedWriteNamesTheCauseAndKeepsTheFile()
{
    QFETCH(bool, existed);
    const QString fileName = FDir.filePath(existed ? "big.srt" : "new.srt");
    if (existed)
        QVERIFY(WriteAll(fileName, "small\r\n"));
    TTextLines text;
    text.Assign({QString(100000, u'x')});
    const QStringList filesBefore = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden);
    QString message;
    {
        // With SIGXFSZ ignored, POSIX makes a write past RLIMIT_FSIZE fail with EFBIG instead of
        // ending the process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit saved {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        struct rlimit limited = saved;
        // A 4096-byte limit is far below the 100000 characters of the single line, so the save
        // fails part-way.
        limited.rlim_cur = 4096;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
        try {
            text.SaveToFile(fileName);
        } catch (const EFileError &error) {
            message = error.Message();
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

    QVERIFY2(message.contains(QDir::toNativeSeparators(fileName)), qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8("文件超出了系统允许的大小")), qPrintable(message));
    // Over an existing file the message must say the original was not changed; for a new file it
    // must say no file was made.
    QCOMPARE(message.contains(QString::fromUtf8("原文件未被改动")), existed);
    QCOMPARE(message.contains(QString::fromUtf8("文件没有建立")), !existed);
    // For a new file the expected content is "<unreadable>", which the test takes as ReadAll's
    // answer when no file exists.
    QCOMPARE(ReadAll(fileName), existed ? QByteArray("small\r\n") : QByteArray("<unreadable>"));
    // Hidden files are listed too, so a leftover temporary file from the failed write would show
    // up here.
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

// An immutable file (chattr +i) refuses even the superuser; the message says the file is locked.
void TestTextLines::lockedFileIsNamedAsLocked()
{
    const QString fileName = FDir.filePath("locked.srt");
    QVERIFY(WriteAll(fileName, "old\r\n"));
    // A nonzero exit status means the file could not be made immutable here, so the test is
    // skipped rather than failed.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), fileName}) != 0)
        QSKIP("chattr +i is not available here");
    // An immutable file cannot be deleted, so the guard clears the flag on every exit, letting
    // QTemporaryDir remove the directory.
    const auto unlock = qScopeGuard([&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), fileName}); });
    TTextLines text;
    text.Assign({"new"});
    QString message;
    try {
        text.SaveToFile(fileName);
    } catch (const EFileError &error) {
        message = error.Message();
    }
    // Only the part before the opening of the system detail is checked, since the system's own
    // words may follow it.
    const QString beforeDetail = message.section(QString::fromUtf8("（系统信息："), 0, 0);
    QVERIFY2(beforeDetail.contains(QString::fromUtf8("锁定")) && beforeDetail.contains(QString::fromUtf8("原文件未被改动")),
             qPrintable(message));
    // The Chinese part must not fall back to the system's English words.
    QVERIFY2(!beforeDetail.contains(QStringLiteral("not")) && !beforeDetail.contains(QStringLiteral("Permission")),
             qPrintable(message));
    QCOMPARE(ReadAll(fileName), QByteArray("old\r\n"));
}

// The causes a save commonly fails for are named in Chinese, never in the system's English.
void TestTextLines::commonCausesAreNamedInChinese()
{
    // Each errno here must have a non-empty text that contains no ASCII letter, so none of it is
    // in English.
    for (int error : {EROFS, EACCES, EPERM, ENOENT, ENOTDIR, ENOSPC, EDQUOT, EFBIG, ETXTBSY, EBUSY, EIO}) {
        const QString text = FileAccess::SystemErrorText(error);
        QVERIFY2(!text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter() && c.unicode() < 128; }),
                 qPrintable(text));
    }
}

void TestTextLines::piecesGiveTheTextOfLosslessUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inPieces");
    // Several times what is read at once; three-byte characters end up cut by the pieces.
    QByteArray text;
    // Each line carries between 0 and 12 'a' characters, so line lengths vary and the three-byte
    // characters fall at changing offsets.
    for (int i = 0; text.size() < 1200 * 1024; ++i)
        text += QString::fromUtf8("行 %1 中文\r\n").arg(QString(i % 13, u'a')).toUtf8();
    QByteArray wide;
    for (int i = 0; wide.size() < 1200 * 1024; ++i)
        wide += QString::fromUtf8("\U0001F600 %1\r\n").arg(QString(i % 7, u'b')).toUtf8();
    QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text << true;
    QTest::newRow("four-byte characters cut by the pieces") << wide << true;
    // A second mark inside the text is read as text, so the file still counts as lossless UTF-8.
    QTest::newRow("UTF-8 with a second mark inside") << "\xEF\xBB\xBF" + text + "\xEF\xBB\xBFx" << true;
    QTest::newRow("UTF-8, no break at the end") << text + "end" << true;
    QTest::newRow("empty") << QByteArray() << true;
    // Rows marked false are files that are not lossless UTF-8; ReadInPieces must answer false and
    // hand over nothing to check.
    QTest::newRow("a bad byte at the end") << text + "\xFF" << false;
    QTest::newRow("a NUL at the end") << text + QByteArray(1, '\0') << false;
    QTest::newRow("a character cut off") << text + "\xE4\xB8" << false;
    QTest::newRow("an overlong form in the middle") << text + "\xC0\xAF" + text << false;
    QTest::newRow("an encoded surrogate in the middle") << text + "\xED\xA0\x80" + text << false;
    QTest::newRow("a code point past U+10FFFF in the middle") << text + "\xF4\x90\x80\x80" + text << false;
    QTest::newRow("a character cut off in the middle") << text + "\xE4\xB8" + text << false;
    // UTF-16 is refused for reading in pieces, even when it decodes without loss.
    QTest::newRow("UTF-16") << "\xFF\xFE" + QByteArray("1\0\r\0\n\0", 6) << false;
}

// Read in pieces or not, a file gives the same text and encoding as when read whole.
void TestTextLines::piecesGiveTheTextOfLosslessUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inPieces);
    const QString path = FDir.filePath("pieces.txt");
    QVERIFY(WriteAll(path, bytes));
    TTextLines whole;
    // The whole read is the reference that the pieces are compared with.
    whole.LoadFromFile(path);

    TTextLines lines;
    QStringList pieces;
    // The taker gets each piece as a view, so the piece is copied into a QString before it is
    // stored.
    QCOMPARE(lines.ReadInPieces(path, [&](QStringView piece) { pieces << piece.toString(); }), inPieces);
    if (!inPieces)
        return;
    TTextLines joined;
    // The joined pieces are split again by SetText, so the comparison covers the lines and not how
    // the pieces were cut.
    joined.SetText(pieces.join(QString()));
    QCOMPARE(joined.ToStringList(), whole.ToStringList());
    // Every piece but the last ends with a line feed, so no piece ends inside a line.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        QVERIFY(pieces[i].endsWith(u'\n'));
    // A file of 512 KiB or more must come in more than two pieces.
    QVERIFY(bytes.size() < 512 * 1024 || pieces.size() > 2);
    QCOMPARE(lines.Encoding(), whole.Encoding());
    QVERIFY(lines.ReadLoss().IsLossless());
    // Reading in pieces hands the text to the taker and leaves this list empty.
    QCOMPARE(lines.Count(), 0);
}

// The file is read on a second thread: what fails there, and what the taker throws, must reach
// the caller, and the reading must stop.
void TestTextLines::faultsWhileReadingInPiecesReachTheCaller()
{
    const QString path = FDir.filePath("long.srt");
    QByteArray text;
    // Lines are added until the file reaches 2 MiB, so it comes in several pieces.
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += QByteArray::number(i) + " line\r\n";
    QVERIFY(WriteAll(path, text));
    TTextLines lines;
    int taken = 0;
    struct TStop {};
    // The taker throws on the second piece; the exception must reach this thread, and no third
    // piece may come after it.
    QVERIFY_THROWS_EXCEPTION(TStop, lines.ReadInPieces(path, [&](QStringView) {
        if (++taken == 2)
            throw TStop();
    }));
    QCOMPARE(taken, 2);

    QByteArray binary;
    // Bytes 1 to 8 repeated 4096 times form a binary file, which must be refused before any piece
    // is handed over.
    for (int i = 0; i < 4096; ++i)
        binary += char(1 + i % 8);
    QVERIFY(WriteAll(path, binary));
    taken = 0;
    QVERIFY_THROWS_EXCEPTION(EFormatError, lines.ReadInPieces(path, [&](QStringView) { ++taken; }));
    QCOMPARE(taken, 0);
    // A missing file gives a file error, not a format error.
    QVERIFY_THROWS_EXCEPTION(EFileError, lines.ReadInPieces(FDir.filePath("missing.srt"), [](QStringView) {}));
}

namespace {

// Hands `count` lists of `linesEach` lines to the writer; the line `badLine` of the whole,
// counted from 0, holds `bad`. Some lines carry breaks of their own.
std::function<void(const TTextLines::TWriteLines &)> Lists(int count, int linesEach, int badLine, const QString &bad,
                                                           int *handed = nullptr)
{
    // The lambda holds its arguments by value, so it can be called again later; the SaveInPieces
    // test below calls it twice.
    return [=](const TTextLines::TWriteLines &write) {
        TLineList lines;
        for (int list = 0; list < count; ++list) {
            for (int i = 0; i < linesEach; ++i) {
                const int line = list * linesEach + i;
                lines.Append(line == badLine ? bad : QStringLiteral("行 %1%2").arg(line).arg(line % 5 ? "" : "\nnext"));
            }
            // Each list is handed over and cleared, so the writer gets linesEach new lines each
            // time, and `handed` counts the lists given so far.
            write(lines);
            lines.Clear();
            if (handed)
                *handed = list + 1;
        }
    };
}

} // namespace

void TestTextLines::savingInPiecesWritesWhatSavingWholeWrites()
{
    for (const TTextEncoding &encoding : {TTextEncoding(TTextEncoding::Utf8Bom), TTextEncoding(TTextEncoding::Legacy)}) {
        const QString inPieces = FDir.filePath("pieces.srt");
        const QString whole = FDir.filePath("whole.srt");
        TTextLines text;
        text.SetEncoding(encoding);
        // 40 lists of 500 lines make 20000 lines; -1 matches no line, so nothing is unencodable.
        QVERIFY(text.SaveInPieces(inPieces, Lists(40, 500, -1, {})));
        TLineList all;
        // The same lists are gathered into one, so the whole save writes the same text.
        Lists(40, 500, -1, {})([&](const TLineList &lines) { all.AppendLines(lines); });
        text.SetText(all.Text());   // split again: a line's own breaks become lines
        text.SaveToFile(whole);
        // Saving in pieces must give byte for byte what saving the whole text writes, in both the
        // UTF-8-with-mark and the legacy encodings.
        QCOMPARE(ReadAll(inPieces), ReadAll(whole));
    }
}

void TestTextLines::emptyLastLineKeepsItsBreak_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("written");
    // The file read uses LF, so the lines are written with LF; the empty last line keeps its
    // break, giving "a\n \n\n".
    QTest::newRow("LF") << Bytes("a\nb") << QStringList{"a", " ", ""} << Bytes("a\n \n\n");
    QTest::newRow("lone CR") << Bytes("a\rb") << QStringList{"a", ""} << Bytes("a\r\r");
    // A list whose only line is empty still writes one break, since without it reading the file
    // again would give no line at all.
    QTest::newRow("CR LF, the empty line alone") << Bytes("a\r\nb") << QStringList{""} << Bytes("\r\n");
    // A last line with text is written without a break, as in the file read.
    QTest::newRow("a last line with text stays without") << Bytes("a\nb") << QStringList{"a", "", "c"} << Bytes("a\n\nc");
}

// A file read without a break after its last line is written back without one; but a break at
// the very end adds no line, so an empty last line (the closing blank line the SRT writer adds)
// must keep its break, or it is gone when the file is read again. Whole and in pieces alike.
void TestTextLines::emptyLastLineKeepsItsBreak()
{
    QFETCH(QByteArray, read);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, written);
    TTextLines text;
    text.LoadFromBytes(read);
    // The read file has no break after its last line, which each row needs in order to test the
    // rule.
    QVERIFY(!text.LineStyle().FinalBreak());
    // SetText is given CR LF breaks, yet the output uses the break style of the file read, as the
    // LF row shows.
    text.SetText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(text.ToBytes(), written);

    const QString fileName = FDir.filePath("pieces.txt");
    // The same rule must hold when the lines come in pieces, so the file saved this way is checked
    // against the same bytes.
    QVERIFY(text.SaveInPieces(fileName, [&](const TTextLines::TWriteLines &write) {
        // The last line comes as a list of its own, after a list that ends with a break.
        TLineList list;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            list.Append(lines[i]);
        if (!list.IsEmpty())
            write(list);
        list.Clear();
        list.Append(lines.last());
        write(list);
    }));
    QCOMPARE(ReadAll(fileName), written);

    TTextLines again;
    // Reading the written bytes again must give back the same lines, empty last line included.
    again.LoadFromBytes(written);
    QCOMPARE(again.ToStringList(), lines);
}

void TestTextLines::savingInPiecesStopsAtTheFirstFault_data()
{
    QTest::addColumn<int>("badLine");
    QTest::addColumn<bool>("sizeLimited");
    QTest::newRow("unencodable in the first list") << 3 << false;
    // 39 * 500 + 7 = 19507 falls in the 40th and last list.
    QTest::newRow("unencodable in the last list") << 39 * 500 + 7 << false;
    // -1 matches no line, so the failure comes from the file size limit alone.
    QTest::newRow("the file may not grow") << -1 << true;
}

// Encoding and writing run on a second thread: a character the encoding lacks makes the save
// answer false and a failed write throws, the file on disk stays as it was either way, and
// the lists are no longer asked for long after the fault.
void TestTextLines::savingInPiecesStopsAtTheFirstFault()
{
    QFETCH(int, badLine);
    QFETCH(bool, sizeLimited);
    // Big5 has no code for the Korean syllable given to the lists, so that line cannot be encoded.
    TLegacyCodecScope codecScope("Big5");
    const QString fileName = FDir.filePath("keep.srt");
    QVERIFY(WriteAll(fileName, "small\r\n"));
    const QStringList filesBefore = QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden);
    TTextLines text;
    text.SetEncoding(TTextEncoding::Legacy);
    int handed = 0;
    const auto produce = Lists(40, 500, badLine, QString::fromUtf8("한"), &handed);
    bool saved = true;
    QString message;
    // The size limit is set as in the whole-file test, with SIGXFSZ ignored so the write fails
    // instead of the process ending.
    if (sizeLimited) {
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limits {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &limits) == 0);
        const rlim_t previous = limits.rlim_cur;
        limits.rlim_cur = 4096;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limits) == 0);
        try {
            text.SaveInPieces(fileName, produce);
        } catch (const EFileError &error) {
            message = error.Message();
        }
        // Only the soft limit was lowered, so putting its old value back restores the limits as
        // they were.
        limits.rlim_cur = previous;
        ::setrlimit(RLIMIT_FSIZE, &limits);
        std::signal(SIGXFSZ, previousHandler);
        // Past the limit, the save throws a file error saying the file exceeded the size the
        // system allows.
        QVERIFY2(message.contains(QString::fromUtf8("文件超出了系统允许的大小")), qPrintable(message));
    } else {
        // An unencodable character makes SaveInPieces answer false instead of throwing.
        saved = text.SaveInPieces(fileName, produce);
        QVERIFY(!saved);
    }
    // The file's old bytes and the directory's file list must be unchanged either way.
    QCOMPARE(ReadAll(fileName), QByteArray("small\r\n"));
    QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    const int faultList = badLine >= 0 ? badLine / 500 : 0;
    QVERIFY2(handed <= faultList + 4, qPrintable(QString::number(handed)));
}

// The moc output included after this line supplies the Qt meta-object code for the Q_OBJECT class
// declared in this file.
CUEMILL_TEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
