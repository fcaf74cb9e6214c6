/*
 * Tests how TSrtSubTitleFile loads and saves. The cases cover finding the encoding, byte-exact
 * round trips, keeping line breaks and byte order marks, saving in time order, empty tables and
 * new files, and failures to read, write or encode, which must leave file, table and cursor as
 * they were. Filters, random bytes, and large files read and written in pieces are covered too.
 * Each test writes its input with WriteAll, loads it, compares the table through SrtRecords with
 * "number|from|to|text" strings, and checks saved bytes with ReadAll. init requires GB18030 as the
 * legacy code page, which the unmarked rows and the default for new files expect.
 */
#include "TestFiles.h"
#include "SrtRecords.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "formats/SrtSubTitleFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <random>

namespace {

// Byte order marks for UTF-8, UTF-16LE and UTF-16BE. They are put in front of encoded text to
// build both inputs and expected outputs.
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LEBom("\xFF\xFE");
const QByteArray Utf16BEBom("\xFE\xFF");

// Already in the form the writer produces, so every encoding must give the same bytes back.
const QString Canonical = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,500\r\n你好，世界\r\n第二行\r\n\r\n"
                                            "2\r\n00:00:03,000 --> 00:00:04,000\r\nsecond 字幕\r\n\r\n"
                                            "3\r\n00:01:00,000 --> 00:01:02,000\r\n三\r\n");
// The records Canonical must load as; the inner CR LF of record 1 appears as an escaped \r\n.
const QStringList CanonicalRecords{QString::fromUtf8("1|00:00:01,000|00:00:02,500|你好，世界\\r\\n第二行"),
                                   QString::fromUtf8("2|00:00:03,000|00:00:04,000|second 字幕"),
                                   QString::fromUtf8("3|00:01:00,000|00:01:02,000|三")};

// A file of many times the size the reader reads at once, with records of different lengths
// and two- and three-byte characters, so that pieces end inside characters and lines.
QString LargeText(const QString &lineBreak)
{
    QString text;
    // 9000 records, one second apart, each shown for half a second.
    for (int no = 1; no <= 9000; ++no) {
        // The largest value, for no = 9000, is 9,000,000 ms, which is 02:30:00, so the times stay
        // within one day of QTime.
        const int ms = no * 1000;
        // The text line grows and shrinks with no % 37 and mixes two- and three-byte UTF-8
        // characters.
        text += QString::number(no) + lineBreak
              + QStringLiteral("%1 --> %2").arg(QTime(0, 0).addMSecs(ms).toString("hh:mm:ss,zzz"),
                                                 QTime(0, 0).addMSecs(ms + 500).toString("hh:mm:ss,zzz"))
              + lineBreak + QString::fromUtf8("字幕 ü %1").arg(QString(no % 37, u'x')) + lineBreak;
        // Every third record has a second text line, so records differ in line count as well as
        // length.
        if (no % 3 == 0)
            text += QString::fromUtf8("第二行") + lineBreak;
        text += lineBreak;
    }
    return text;
}

} // namespace

class TestSrtSubTitleFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void canonicalFileRoundTripsByteForByte_data();
    void canonicalFileRoundTripsByteForByte();
    void lineBreaksAreKept_data();
    void lineBreaksAreKept();
    void savedFileReadsBackAsTheSameRecords_data();
    void savedFileReadsBackAsTheSameRecords();
    void newFileIsWrittenWithCrLf();
    void outOfOrderFileIsSavedInTimeOrder();
    void emptyTableSavesOnlyTheByteOrderMark_data();
    void emptyTableSavesOnlyTheByteOrderMark();
    void newFileKeepsTheEncoding_data();
    void newFileKeepsTheEncoding();
    void unreadableFileLeavesEmptyData_data();
    void unreadableFileLeavesEmptyData();
    void unwritableTargetKeepsEverything_data();
    void unwritableTargetKeepsEverything();
    void unencodableTextKeepsTheFileOnDisk();
    void filteredTableSavesVisibleRecordsOnly();
    void randomBytesLoadAndSaveWithoutFailing();
    void largeFileReadsAsWhenReadWhole_data();
    void largeFileReadsAsWhenReadWhole();
    void largeTableSavesAsWhenWrittenWhole_data();
    void largeTableSavesAsWhenWrittenWhole();

private:
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

// init runs before each test. The directory must exist, and the legacy code page must be GB18030,
// which the unmarked rows and the default for new files depend on.
void TestSrtSubTitleFile::init()
{
    QVERIFY(FDir.isValid());
    QCOMPARE(TTextEncoding::LegacyCodePage(), QByteArray("GB18030"));
}

void TestSrtSubTitleFile::canonicalFileRoundTripsByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TTextEncoding>("encoding");
    // Each row pairs bytes with the encoding the loader must report. With no mark, UTF-8 and
    // GB18030 must be told apart from the bytes alone.
    QTest::newRow("UTF-8 with BOM") << Utf8Bom + Canonical.toUtf8() << TTextEncoding(TTextEncoding::Utf8Bom);
    QTest::newRow("UTF-16LE with BOM") << Utf16LEBom + Encoded(Canonical, "UTF-16LE") << TTextEncoding(TTextEncoding::Utf16LE);
    QTest::newRow("UTF-16BE with BOM") << Utf16BEBom + Encoded(Canonical, "UTF-16BE") << TTextEncoding(TTextEncoding::Utf16BE);
    QTest::newRow("UTF-8 without BOM") << Canonical.toUtf8() << TTextEncoding(TTextEncoding::Utf8);
    QTest::newRow("GB18030 without BOM") << Encoded(Canonical, "GB18030") << TTextEncoding::CodePage("GB18030");
}

// The target holds a longer file first, so leftovers of it past the new end would show.
void TestSrtSubTitleFile::canonicalFileRoundTripsByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, encoding);
    const QString source = Path("source.srt");
    const QString target = Path("target.srt");
    QVERIFY(WriteAll(source, bytes));
    QVERIFY(WriteAll(target, QByteArray(4096, 'x')));

    TSrtSubTitleFile file;
    file.LoadFromFile(source);
    // FileName follows the last load; after the save it follows the target.
    QCOMPARE(file.FileName(), source);
    QCOMPARE(file.Data()->TextContent().Encoding(), encoding);
    QCOMPARE(SrtRecords(Table(file)), CanonicalRecords);
    // After a load the cursor is on the first record.
    QCOMPARE(Table(file).RecNo(), 1);
    VerifyBalanced(Table(file));

    file.SaveToFile(target);
    // The saved bytes must equal the bytes read: encoding, byte order mark and CR LF breaks are
    // all kept.
    QCOMPARE(ReadAll(target), bytes);
    QCOMPARE(file.FileName(), target);
    // The text went to the file; no copy of it stays beside the records.
    QCOMPARE(file.Data()->TextContent().Count(), 0);
    VerifyBalanced(Table(file));
}

void TestSrtSubTitleFile::lineBreaksAreKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");
    const QString lf = QString(Canonical).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // cr turns every LF of the LF version into a CR, giving lone-CR breaks throughout.
    const QString cr = QString(lf).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QTest::newRow("LF only") << lf.toUtf8() << lf.toUtf8();
    QTest::newRow("lone CR") << cr.toUtf8() << cr.toUtf8();
    // When the last line has no break, the save adds none.
    QTest::newRow("no break at the end") << lf.chopped(1).toUtf8() << lf.chopped(1).toUtf8();
    QTest::newRow("LF in UTF-16LE") << Utf16LEBom + Encoded(lf, "UTF-16LE") << Utf16LEBom + Encoded(lf, "UTF-16LE");
    QTest::newRow("LF in GB18030") << Encoded(lf, "GB18030") << Encoded(lf, "GB18030");
    // Blank and whitespace-only lines before the first record are dropped on save.
    QTest::newRow("blank lines before the first record") << "\n \r\n\t\n" + lf.toUtf8() << lf.toUtf8();
    // Only the file's first break sets the style. The single LF further on is written as CR LF,
    // like the rest.
    QTest::newRow("the first break decides") << QString(Canonical).replace(QStringLiteral("\r\n2"), QStringLiteral("\n2")).toUtf8()
                                             << Canonical.toUtf8();
}

// An unchanged file is saved byte for byte, whatever its line breaks, so that a diff or version
// control sees no change.
void TestSrtSubTitleFile::lineBreaksAreKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    QVERIFY(WriteAll(Path("source.srt"), bytes));

    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    // Every line-break style must parse to the same records.
    QCOMPARE(SrtRecords(Table(file)), CanonicalRecords);
    file.SaveToFile(Path("target.srt"));

    QCOMPARE(ReadAll(Path("target.srt")), saved);
}

void TestSrtSubTitleFile::savedFileReadsBackAsTheSameRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lastRecord");
    // The last text ends with a blank line, so the writer closes it with an empty line; the
    // file has no break after its last line.
    QTest::newRow("CR LF") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\ntext\r\n \r\n\t")
                           << QStringLiteral("1|00:00:01,000|00:00:02,000|text\\r\\n ");
    QTest::newRow("lone CR") << QByteArray("1\r00:00:01,000 --> 00:00:02,000\rtext\r\r ")
                             << QStringLiteral("1|00:00:01,000|00:00:02,000|text\\r\\n");
    // The bytes beyond ASCII of the first time line are damage that a save drops; those of the
    // text stay, though its line looks like a time line, and decide the encoding both times.
    QTest::newRow("text line that looks like a time line")
        << QByteArray("1\r\n00:00:01,000 --> \xE4\x8C\r\n,-->: \xE5\xAD\x97\xE5\xB9\x95\r\n")
        << QString::fromUtf8("1|00:00:01,000|00:00:00,000|,-->: 字幕");
}

void TestSrtSubTitleFile::savedFileReadsBackAsTheSameRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lastRecord);
    QVERIFY(WriteAll(Path("source.srt"), bytes));
    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    const QStringList records = SrtRecords(Table(file));
    // The last record's text is pinned first, so the round trip below is checked against a known
    // parse.
    QCOMPARE(records.last(), lastRecord);
    file.SaveToFile(Path("target.srt"));

    TSrtSubTitleFile again;
    again.LoadFromFile(Path("target.srt"));
    QCOMPARE(SrtRecords(Table(again)), records);
    // The reloaded file must be taken for the same encoding as the source.
    QCOMPARE(again.Data()->TextContent().Encoding(), file.Data()->TextContent().Encoding());
}

void TestSrtSubTitleFile::newFileIsWrittenWithCrLf()
{
    const QString lf = QString(Canonical).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY(WriteAll(Path("source.srt"), lf.toUtf8()));
    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    // After NewFile the loaded file's LF style is not carried over: the new file is written with
    // CR LF, including a break after its last line.
    file.NewFile();
    AddSrtRecord(Table(file), 1, "00:00:01,000", "00:00:02,000", "new\r\nfile");
    file.SaveToFile(Path("new.srt"));
    QCOMPARE(ReadAll(Path("new.srt")), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nnew\r\nfile\r\n"));
}

void TestSrtSubTitleFile::outOfOrderFileIsSavedInTimeOrder()
{
    QVERIFY(WriteAll(Path("source.srt"), "1\r\n00:00:05,000 --> 00:00:06,000\r\nlater\r\n\r\n"
                                         "2\r\n00:00:01,000 --> 00:00:02,000\r\nearlier\r\n"));

    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    // RecNo 1 is the earlier record, which is shown first, while CurrentNo gives its number in the
    // file, 2.
    QCOMPARE(Table(file).RecNo(), 1);
    QCOMPARE(Table(file).CurrentNo(), 2);
    // Saved with no name, the records go back to the loaded file in time order and keep their
    // numbers.
    file.SaveToFile();

    QCOMPARE(ReadAll(Path("source.srt")), QByteArray("2\r\n00:00:01,000 --> 00:00:02,000\r\nearlier\r\n\r\n"
                                                     "1\r\n00:00:05,000 --> 00:00:06,000\r\nlater\r\n"));
}

void TestSrtSubTitleFile::emptyTableSavesOnlyTheByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("removeRecords");
    QTest::addColumn<QByteArray>("saved");
    // An empty table writes only the loaded byte order mark. That means nothing for an empty or
    // unmarked file, and the mark alone otherwise, even after blank lines.
    QTest::newRow("empty file") << QByteArray() << false << QByteArray();
    QTest::newRow("UTF-8 BOM only") << Utf8Bom << false << Utf8Bom;
    QTest::newRow("UTF-16LE BOM and blank lines") << Utf16LEBom + Encoded("\r\n \r\n", "UTF-16LE") << false
                                                  << Utf16LEBom;
    QTest::newRow("UTF-8 with BOM, records removed") << Utf8Bom + Canonical.toUtf8() << true << Utf8Bom;
    QTest::newRow("UTF-16BE, records removed") << Utf16BEBom + Encoded(Canonical, "UTF-16BE") << true
                                               << Utf16BEBom;
    // GB18030 and plain UTF-8 carry no mark, so saving the emptied table gives a zero-byte file.
    QTest::newRow("GB18030, records removed") << Encoded(Canonical, "GB18030") << true << QByteArray();
    QTest::newRow("UTF-8 without BOM, records removed") << Canonical.toUtf8() << true << QByteArray();
}

void TestSrtSubTitleFile::emptyTableSavesOnlyTheByteOrderMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, removeRecords);
    QFETCH(QByteArray, saved);
    QVERIFY(WriteAll(Path("source.srt"), bytes));

    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    if (removeRecords)
        Table(file).Clear();
    QCOMPARE(Table(file).RecordCount(), 0);
    file.SaveToFile();

    QCOMPARE(ReadAll(Path("source.srt")), saved);
}

void TestSrtSubTitleFile::newFileKeepsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QByteArray>("saved");
    const QString text = QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\n新字幕\r\n");
    QTest::newRow("after UTF-8 with BOM") << Utf8Bom + Canonical.toUtf8() << Utf8Bom + text.toUtf8();
    QTest::newRow("after UTF-16LE") << Utf16LEBom + Encoded(Canonical, "UTF-16LE")
                                    << Utf16LEBom + Encoded(text, "UTF-16LE");
    QTest::newRow("after UTF-8 without BOM") << Canonical.toUtf8() << text.toUtf8();
    // A container that never loaded a file falls back to the legacy code page, GB18030 here, with
    // no mark.
    QTest::newRow("container that never read a file") << QByteArray() << Encoded(text, "GB18030");
}

void TestSrtSubTitleFile::newFileKeepsTheEncoding()
{
    QFETCH(QByteArray, opened);
    QFETCH(QByteArray, saved);
    TSrtSubTitleFile file;
    if (!opened.isEmpty()) {
        QVERIFY(WriteAll(Path("opened.srt"), opened));
        file.LoadFromFile(Path("opened.srt"));
    }

    // NewFile clears the name, the records and the text lines, but keeps the encoding of the last
    // load.
    file.NewFile();
    QVERIFY(file.FileName().isEmpty());
    QCOMPARE(Table(file).RecordCount(), 0);
    QCOMPARE(file.Data()->TextContent().Count(), 0);
    AddSrtRecord(Table(file), 1, "00:00:01,000", "00:00:02,000", QString::fromUtf8("新字幕"));
    file.SaveToFile(Path("new.srt"));

    QCOMPARE(ReadAll(Path("new.srt")), saved);
    if (!opened.isEmpty())
        QCOMPARE(ReadAll(Path("opened.srt")), opened);
}

void TestSrtSubTitleFile::unreadableFileLeavesEmptyData_data()
{
    QTest::addColumn<QString>("relativePath");
    // The name holds non-ASCII characters, and the message must contain it intact.
    QTest::newRow("missing file") << QString::fromUtf8("不存在.srt");
    QTest::newRow("directory") << "folder";
}

void TestSrtSubTitleFile::unreadableFileLeavesEmptyData()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    QVERIFY(WriteAll(Path("good.srt"), Canonical.toUtf8()));
    TSrtSubTitleFile file;
    file.LoadFromFile(Path("good.srt"));
    // The spy starts after the good load, so it counts only signals sent during the failed load.
    QSignalSpy dataChanged(&Table(file), &TDataTable::DataChanged);

    QString message;
    // If no EFileError is thrown, message stays empty and the check below fails.
    try {
        file.LoadFromFile(Path(relativePath));
    } catch (const EFileError &error) {
        message = error.Message();
    }

    // The message must name the path in native separators.
    QVERIFY2(message.contains(QDir::toNativeSeparators(Path(relativePath))), qPrintable(message));
    // The failed load drops the old records and text lines.
    QCOMPARE(Table(file).RecordCount(), 0);
    QCOMPARE(file.Data()->TextContent().Count(), 0);
    VerifyBalanced(Table(file));
    // The grid showed the old records; it must hear that they are gone.
    QVERIFY(dataChanged.count() > 0);
}

void TestSrtSubTitleFile::unwritableTargetKeepsEverything_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("missing directory") << "missing/out.srt";
    QTest::newRow("path is a directory") << "folder";
}

void TestSrtSubTitleFile::unwritableTargetKeepsEverything()
{
    QFETCH(QString, relativePath);
    QVERIFY(QDir(FDir.path()).mkpath("folder"));
    const QString source = Path("source.srt");
    const QByteArray original = Utf8Bom + Canonical.toUtf8();
    QVERIFY(WriteAll(source, original));
    TSrtSubTitleFile file;
    file.LoadFromFile(source);
    // Next moves the cursor to record 2, so the test can see it survive the failed save.
    Table(file).Next();
    const QString target = Path(relativePath);

    QString message;
    bool fileError = false;
    // The base error type is caught, so any other error type fails the fileError check with its
    // message shown.
    try {
        file.SaveToFile(target);
    } catch (const ECuemillError &error) {
        message = error.Message();
        fileError = dynamic_cast<const EFileError *>(&error) != nullptr;
    }

    QVERIFY2(fileError, qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
    // FileName stays on the source: a failed save must not switch the container to the target.
    QCOMPARE(file.FileName(), source);
    QCOMPARE(ReadAll(source), original);
    // The folder must not be replaced, and the missing directory must not be created.
    QVERIFY(QFileInfo(Path("folder")).isDir());
    QVERIFY(!QFileInfo::exists(Path("missing")));
    QCOMPARE(SrtRecords(Table(file)), CanonicalRecords);
    QCOMPARE(Table(file).RecNo(), 2);
    VerifyBalanced(Table(file));
}

// The only failure of a save over an existing file that a test running as root can cause.
void TestSrtSubTitleFile::unencodableTextKeepsTheFileOnDisk()
{
    // Makes Big5 the legacy code page, so the unmarked file below is read in it.
    TLegacyCodecScope codec("Big5");
    const QString source = Path("big5.srt");
    const QByteArray original("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xA4\xA4\xA4\xE5\r\n");   // 中文
    QVERIFY(WriteAll(source, original));
    TSrtSubTitleFile file;
    file.LoadFromFile(source);
    QCOMPARE(SrtRecords(Table(file)), QStringList{QString::fromUtf8("1|00:00:01,000|00:00:02,000|中文")});
    Table(file).Edit();
    // The added emoji has no form in Big5, so the edited text cannot be encoded in the file's
    // encoding.
    Table(file).SetCurrentContent(QString::fromUtf8("中文😀"));
    Table(file).Post();
    const QStringList records = SrtRecords(Table(file));

    // Saving over the source and saving under a new name must both throw EEncodingError.
    QVERIFY_THROWS_EXCEPTION(EEncodingError, file.SaveToFile());
    QVERIFY_THROWS_EXCEPTION(EEncodingError, file.SaveToFile(Path("other.srt")));

    QCOMPARE(ReadAll(source), original);
    // The failed save to a new name must not leave a file behind.
    QVERIFY(!QFileInfo::exists(Path("other.srt")));
    QCOMPARE(file.FileName(), source);
    QCOMPARE(SrtRecords(Table(file)), records);
    VerifyBalanced(Table(file));
}

// Clearing the filter around a save is the caller's business; the file writes the view.
void TestSrtSubTitleFile::filteredTableSavesVisibleRecordsOnly()
{
    QVERIFY(WriteAll(Path("source.srt"), Canonical.toUtf8()));
    TSrtSubTitleFile file;
    file.LoadFromFile(Path("source.srt"));
    // The filter hides record 2, so the save must skip it.
    Table(file).SetFilter("no <> 2");
    Table(file).SetFiltered(true);

    file.SaveToFile(Path("target.srt"));

    // Record 3 keeps its number: the save writes what the view shows, without renumbering.
    QCOMPARE(ReadAll(Path("target.srt")),
             QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,500\r\n你好，世界\r\n第二行\r\n\r\n"
                               "3\r\n00:01:00,000 --> 00:01:02,000\r\n三\r\n").toUtf8());
    // The filter must still be on after the save, with two records visible.
    QVERIFY(Table(file).Filtered());
    QCOMPARE(Table(file).RecordCount(), 2);
}

void TestSrtSubTitleFile::largeFileReadsAsWhenReadWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // lossless says whether the read must report no loss.
    QTest::addColumn<bool>("lossless");
    const QByteArray crLf = LargeText("\r\n").toUtf8();
    QTest::newRow("UTF-8 with BOM, CR LF") << Utf8Bom + crLf << true;
    // A leading space shifts every byte by one, so pieces end at other places within characters
    // and lines.
    QTest::newRow("UTF-8, LF, one byte later") << " " + LargeText("\n").toUtf8() << true;
    QTest::newRow("UTF-8, CR") << LargeText("\r").toUtf8() << true;
    // chopped(4) drops the final two CR LF pairs: the blank line and the break after the last text
    // line.
    QTest::newRow("UTF-8, no break at the end") << Utf8Bom + crLf.chopped(4) << true;
    // Found only after many records were read: the file is then read whole.
    QTest::newRow("a bad byte near the end") << Utf8Bom + crLf.chopped(10) + "\xFF" + crLf.last(10) << false;
    // A NUL byte must be reported as a loss, like the bad byte above.
    QTest::newRow("a NUL near the end") << crLf.chopped(10) + QByteArray(1, '\0') + crLf.last(10) << false;
    // The final character is cut short, so the read is not lossless.
    QTest::newRow("a character cut off by the end") << Utf8Bom + crLf + "\xE5\xAD" << false;
    QTest::newRow("UTF-16") << Utf16LEBom + Encoded(LargeText("\r\n"), "UTF-16LE") << true;
    QTest::newRow("GB18030") << Encoded(LargeText("\r\n"), "GB18030") << true;
}

// Whatever path the reader takes, it must give what reading the whole text gives.
void TestSrtSubTitleFile::largeFileReadsAsWhenReadWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, lossless);
    // The reference: the same bytes decoded in one go into TTextLines and parsed into a separate
    // table.
    TTextLines lines;
    lines.LoadFromBytes(bytes);
    TSrtSubTitleDataTable whole;
    whole.ParseContent(lines);
    QCOMPARE(whole.RecordCount(), 9000);

    const QString path = Path("large.srt");
    QVERIFY(WriteAll(path, bytes));
    TSrtSubTitleFile file;
    file.LoadFromFile(path);

    // Records, encoding and loss report must match the whole read, whichever path the file took.
    QCOMPARE(SrtRecords(Table(file)), SrtRecords(whole));
    const TTextLines &read = file.Data()->TextContent();
    QCOMPARE(read.Encoding(), lines.Encoding());
    QCOMPARE(read.ReadLoss().IsLossless(), lossless);
    // Each loss description is rendered in its own encoding, and the two texts must be equal.
    QCOMPARE(read.ReadLoss().Description(read.Encoding()), lines.ReadLoss().Description(lines.Encoding()));
    // The records hold the text; the lines are not kept beside them.
    QCOMPARE(read.Count(), 0);
    QCOMPARE(Table(file).RecNo(), 1);
    VerifyBalanced(Table(file));
}

void TestSrtSubTitleFile::largeTableSavesAsWhenWrittenWhole_data()
{
    QTest::addColumn<TTextEncoding>("encoding");
    QTest::newRow("UTF-8 with BOM") << TTextEncoding(TTextEncoding::Utf8Bom);
    QTest::newRow("UTF-16BE") << TTextEncoding(TTextEncoding::Utf16BE);
    QTest::newRow("GB18030") << TTextEncoding::CodePage("GB18030");
}

// Saved a few thousand records at a time, the file must hold what the whole text gives,
// breaks inside a subtitle's text written as CR LF like every other.
void TestSrtSubTitleFile::largeTableSavesAsWhenWrittenWhole()
{
    QFETCH(TTextEncoding, encoding);
    TSrtSubTitleFile file;
    // The encoding is set on the container's text lines before parsing, so the save writes in it.
    file.Data()->TextContent().SetEncoding(encoding);
    TLineList lines;
    lines.SetText(LargeText("\r\n"));
    Table(file).ParseContent(lines);
    Table(file).First();
    Table(file).Edit();
    // Puts a lone LF, a lone CR and a CR LF into one text, so the written form of each break is
    // checked.
    Table(file).SetCurrentContent(QString::fromUtf8("一\n二\r三\r\n"));
    Table(file).Post();
    // The cursor is moved to record 5000, so the test can see that the save leaves it there.
    Table(file).SetRecNo(5000);
    const QString path = Path("large-saved.srt");

    file.SaveToFile(path);

    // SerializeContent builds the whole text into the table's own lines. Encoded in one go, that
    // text is the reference the piecewise save must equal byte for byte.
    Table(file).SerializeContent();
    TTextLines whole;
    whole.SetEncoding(encoding);
    whole.SetText(Table(file).TextContent().Text());
    QCOMPARE(ReadAll(path), whole.ToBytes());
    QCOMPARE(Table(file).RecNo(), 5000);
    VerifyBalanced(Table(file));
}

// Whatever the bytes, a file loads (in some encoding, read by the tolerant rules, unless it
// is not text at all), and what was read saves and loads again; with a byte order mark the encoding is beyond doubt, so
// the records come back the same; legacy bytes may happen to read as UTF-8 the second time.
void TestSrtSubTitleFile::randomBytesLoadAndSaveWithoutFailing()
{
    // Fragments that, joined at random, give byte order marks in odd places, partial records, a
    // NUL, a lone CR, non-ASCII byte runs, a stray high byte, a long number and the punctuation of
    // time lines.
    const QByteArray pieces[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "1\r\n", "\r\n\r\n2\n",
                                 "00:00:01,000 --> 00:00:02,000\n", QByteArray("\0", 1), "\r", "\xD6\xD0",
                                 "\xE4\xB8\xAD", "\x80", "99999999999\n", "-->", ",", ":", "x"};
    // A fixed seed makes the same 300 files every run, so a failure repeats.
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        // Up to 39 fragments; a count of zero gives an empty file.
        const int count = int(random() % 40);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random() % std::size(pieces)];
        const QString path = Path(QStringLiteral("random.srt"));
        QVERIFY(WriteAll(path, bytes));
        TSrtSubTitleFile file;
        file.LoadFromFile(path);
        const QStringList records = SrtRecords(Table(file));
        VerifyBalanced(Table(file));
        const QString copy = Path(QStringLiteral("copy.srt"));
        try {
            file.SaveToFile(copy);
        } catch (const EEncodingError &) {
            continue;   // a lone surrogate read from UTF-16 cannot be written as UTF-8 and the like
        }
        TSrtSubTitleFile again;
        again.LoadFromFile(copy);
        const TTextEncoding encoding = file.Data()->TextContent().Encoding();
        // Files read in a legacy code page are not compared.
        if (encoding.Form() != TTextEncoding::Legacy)
            QCOMPARE(SrtRecords(Table(again)), records);
    }
}

CUEMILL_TEST_GUILESS_MAIN(TestSrtSubTitleFile)
#include "tst_srtsubtitlefile.moc"
