/*
 * Tests TSrtSubTitleDataTable's SRT reader and writer, their round trip, the defaults of new
 * records, and the staged ("tmp") times that are later moved into the real time fields.
 * ParseContent reads a TLineList into records sorted by time, and TSrtTextReader does the same
 * from text fed in pieces. SerializeContent writes the visible records into TextContent. Records
 * are compared through SrtRecords as "no|from|to|content" strings, where a break in the content
 * appears as the escaped text \r\n. Helpers build inputs: Pieces cuts text the way a file read in
 * parts arrives, FillFive adds five records, GoToNo and Stage move the cursor and stage times, and
 * GarbageLine makes random near-SRT lines.
 */
#include "SrtRecords.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTextReader.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QString T1 = QStringLiteral("00:00:01,000 --> 00:00:02,500");
const QString T2 = QStringLiteral("00:00:03,000 --> 00:00:04,000");

// Splits by the TLineList rules, so lone CR, lone LF and CR LF all end a line.
TLineList Lines(const QString &text)
{
    TLineList lines;
    lines.SetText(text);
    return lines;
}

// The text cut after every `linesPerPiece` line breaks, as a file read in pieces hands it on:
// a CR LF stays whole.
QStringList Pieces(const QString &text, int linesPerPiece)
{
    QStringList pieces;
    qsizetype start = 0;
    int lines = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A line ends at an LF, or at a CR not followed by LF, so a CR LF pair is counted at its
        // LF and never cut apart.
        const bool lineEnds = text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
        // Lines are counted only at line ends, and a piece is cut after every linesPerPiece of
        // them.
        if (lineEnds && ++lines % linesPerPiece == 0) {
            pieces << text.sliced(start, i + 1 - start);
            start = i + 1;
        }
    }
    // The remainder is always added, so text ending in a break gives an empty last piece.
    pieces << text.sliced(start);
    return pieces;
}

// Five subtitles, numbered in time order, one second long with a second between them.
void FillFive(TSrtSubTitleDataTable &table)
{
    const char *texts[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
        // Record i runs from second 2i+1 to 2i+2: for example the third record (i = 2) runs from
        // 00:00:05,000 to 00:00:06,000.
        const auto time = [](int second) { return QStringLiteral("00:00:%1,000").arg(second, 2, 10, QLatin1Char('0')); };
        AddSrtRecord(table, i + 1, time(2 * i + 1), time(2 * i + 2), QString::fromLatin1(texts[i]));
    }
}

void GoToNo(TSrtSubTitleDataTable &table, int no)
{
    // If no record has that number the walk stops at Eof and the check below records a failure.
    for (table.First(); !table.Eof() && table.CurrentNo() != no;)
        table.Next();
    QVERIFY(table.CurrentNo() == no);
}

// A null time stages nothing for that field.
void Stage(TSrtSubTitleDataTable &table, int no, const QString &from, const QString &to)
{
    GoToNo(table, no);
    // Staging goes through Edit and Post like any other field change, so only the tmp fields
    // change.
    table.Edit();
    if (!from.isNull())
        table.SetCurrentTmpTimeFrom(from);
    if (!to.isNull())
        table.SetCurrentTmpTimeTo(to);
    table.Post();
}


// One line of input for the garbage test: pieces that look like parts of a subtitle file
// mixed with junk, so that the reader's separator and time rules are hit from all sides.
QString GarbageLine(QRandomGenerator &rng)
{
    static const QStringList fragments{
        QStringLiteral("-->"), QStringLiteral(":"), QStringLiteral(","), QStringLiteral("."),
        QStringLiteral("-"), QStringLiteral("+"), QStringLiteral(" "), QStringLiteral("\t"),
        QStringLiteral("99999999999999999999"), QStringLiteral("2147483648"), QStringLiteral("-2147483648"),
        QStringLiteral("00:00:01,000"), QStringLiteral("0x1F"), QStringLiteral("$10"), QString(QChar(0)),
        QStringLiteral("\r"), QStringLiteral("\n"), QString::fromUtf8("字幕"), QString(QChar(0xD800))};
    // A signed 64-bit value shifted right by 0 to 63 bits, so numbers range from tiny to far past
    // 32 bits, negative ones included.
    const auto number = [&rng] { return QString::number(qint64(rng.generate64()) >> rng.bounded(64)); };
    const auto time = [&rng] {
        // Each part goes up to 199, and the fraction goes up to 99999, so out-of-range and
        // overlong fields appear.
        return QStringLiteral("%1:%2:%3,%4 --> %5")
            .arg(rng.bounded(200)).arg(rng.bounded(200)).arg(rng.bounded(200)).arg(rng.bounded(100000))
            .arg(rng.bounded(100000));
    };
    QString line;
    // Nine cases; 6 and 7 fall to default, so fragment mixes come up twice as often as any other
    // case.
    switch (rng.bounded(9)) {
    case 0:
        return number();
    case 1:
        return time();
    case 8:   // a separator, so that garbage also lands in later blocks
        return QLatin1String("\n\n") + number() + QLatin1Char('\n') + time();
    case 2:
        return QString(rng.bounded(4), QLatin1Char(' '));
    case 3:   // any UTF-16 code unit, lone surrogates and NUL included
        for (int n = rng.bounded(40); n > 0; --n)
            line.append(QChar(char16_t(rng.bounded(0x10000))));
        return line;
    case 4: {
        QByteArray bytes;
        for (int n = rng.bounded(40); n > 0; --n)
            bytes.append(char(rng.bounded(256)));
        // The same random bytes are decoded either as UTF-8 or as Latin-1.
        return rng.bounded(2) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    }
    case 5:
        // A very long line, 5000 to 24999 copies of one of six characters.
        return QString(5000 + rng.bounded(20000), QLatin1Char("9:,-> "[rng.bounded(6)]));
    default:
        for (int n = rng.bounded(8); n > 0; --n)
            line.append(fragments[rng.bounded(int(fragments.size()))]);
        return line;
    }
}

// The records counted by walking the view as every caller does.
int WalkedCount(TSrtSubTitleDataTable &table)
{
    // Counts by walking First and Next, so it can be checked against RecordCount.
    int count = 0;
    for (table.First(); !table.Eof(); table.Next())
        ++count;
    return count;
}

} // namespace

class TestSrtSubTitleDataTable : public QObject {
    Q_OBJECT

private slots:
    void readerBuildsRecords_data();
    void readerBuildsRecords();
    // Reuses the rows of the whole-text reader test.
    void readerGivesTheSameRecordsFromPieces_data() { readerBuildsRecords_data(); }
    void readerGivesTheSameRecordsFromPieces();
    void readerKeepsNoLines();
    void writerWritesCanonicalLines();
    void writerReproducesCanonicalText_data();
    void writerReproducesCanonicalText();
    void writerOfEmptyTableWritesNothing();
    void writtenTextReadsBackAsTheSameRecords_data();
    void writtenTextReadsBackAsTheSameRecords();
    void writerSeesOnlyTheView();
    void newRecordGetsDefaults_data();
    void newRecordGetsDefaults();
    void stagedTimesMoveEvenWhenFilteredOut_data();
    void stagedTimesMoveEvenWhenFilteredOut();
    void startAndEndTimesMoveSeparately();
    void moveWithNothingStagedChangesNothing();
    void stagingListedRecordsInOnePass();
    void garbageNeverBreaksTheReader();
};

void TestSrtSubTitleDataTable::readerBuildsRecords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");

    const QStringList twoRecords{"1|00:00:01,000|00:00:02,500|first text", "2|00:00:03,000|00:00:04,000|second text"};
    QTest::newRow("two records") << "1\n" + T1 + "\nfirst text\n\n2\n" + T2 + "\nsecond text\n" << twoRecords;
    QTest::newRow("leading blank lines, blanks and controls")
        << "\n\n\n \t\x01 1\n" + T1 + "\nfirst text\n\n2\n" + T2 + "\nsecond text" << twoRecords;
    // The lone CR after "first text" and the CR before "2" make the blank separator line.
    QTest::newRow("mixed line breaks") << "1\r" + T1 + "\r\nfirst text\r\r2\n" + T2 + "\rsecond text\r\n"
                                       << twoRecords;
    // A separator made of blanks counts as blank, and leading spaces before a later number are
    // accepted.
    QTest::newRow("separator of blanks, number with leading blanks")
        << "1\n" + T1 + "\nfirst text\n \t\n  2\n" + T2 + "\nsecond text" << twoRecords;

    // The text lines of one record are joined with CR LF in the content.
    QTest::newRow("several text lines") << "1\n" + T1 + "\nline one\nline two\n\n2\n" + T2 + "\nB"
                                        << QStringList{"1|00:00:01,000|00:00:02,500|line one\\r\\nline two",
                                                       "2|00:00:03,000|00:00:04,000|B"};
    QTest::newRow("text keeps its blanks and controls") << "1\n" + T1 + "\n  indented\t\nA"
                                                        << QStringList{"1|00:00:01,000|00:00:02,500|  indented\t\\r\\nA"};
    // Of two blank lines, the first becomes part of record 1's text ("A\r\n") and the second
    // separates the records.
    QTest::newRow("two blank lines: the first stays in the text")
        << "1\n" + T1 + "\nA\n\n\n2\n" + T2 + "\nB"
        << QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n", "2|00:00:03,000|00:00:04,000|B"};
    QTest::newRow("blank line inside a text") << "1\n" + T1 + "\nA\n\nB\n\n2\n" + T2 + "\nC"
                                              << QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n\\r\\nB",
                                                             "2|00:00:03,000|00:00:04,000|C"};

    // Lines that almost start a record are text of the record before them.
    const QString swallowed = "1|00:00:01,000|00:00:02,500|A\\r\\n\\r\\n%1\\r\\n%2\\r\\nB";
    QTest::newRow("number with a trailing blank") << "1\n" + T1 + "\nA\n\n12 \n" + T2 + "\nB"
                                                  << QStringList{swallowed.arg(QStringLiteral("12 "), T2)};
    QTest::newRow("tab before a number") << "1\n" + T1 + "\nA\n\n\t2\n" + T2 + "\nB"
                                         << QStringList{swallowed.arg(QStringLiteral("\t2"), T2)};
    // Both of these numbers exceed the signed 32-bit range, so the line does not start a record.
    QTest::newRow("number beyond 32 bits") << "1\n" + T1 + "\nA\n\n4294967297\n" + T2 + "\nB"
                                           << QStringList{swallowed.arg(QStringLiteral("4294967297"), T2)};
    QTest::newRow("number one above 32 bits") << "1\n" + T1 + "\nA\n\n2147483648\n" + T2 + "\nB"
                                              << QStringList{swallowed.arg(QStringLiteral("2147483648"), T2)};
    QTest::newRow("time line without fraction separator") << "1\n" + T1 + "\nA\n\n2\n00:00:03 --> 00:00:04\nB"
                                                          << QStringList{swallowed.arg(QStringLiteral("2"), QStringLiteral("00:00:03 --> 00:00:04"))};
    QTest::newRow("time line without arrow") << "1\n" + T1 + "\nA\n\n2\n00:00:03,000 -> 00:00:04,000\nB"
                                             << QStringList{swallowed.arg(QStringLiteral("2"), QStringLiteral("00:00:03,000 -> 00:00:04,000"))};
    // Without a blank line before them, a valid number and time line are just more text.
    QTest::newRow("number and time without a blank line before them")
        << "1\n" + T1 + "\nA\n2\n" + T2 + "\nB"
        << QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n2\\r\\n" + T2 + "\\r\\nB"};
    // Both signed 32-bit limits are accepted, and the plus sign is dropped from the number.
    QTest::newRow("signed numbers at the 32-bit limits")
        << "1\n" + T1 + "\nA\n\n-2147483648\n" + T2 + "\nB\n\n+2147483647\n00:00:05,000 --> 00:00:06,000\nC"
        << QStringList{"1|00:00:01,000|00:00:02,500|A", "-2147483648|00:00:03,000|00:00:04,000|B",
                       "2147483647|00:00:05,000|00:00:06,000|C"};

    // A dot is accepted as the fraction separator; ".5" is half a second, written back as ",500".
    QTest::newRow("dot as fraction separator") << "1\n00:00:01.250 --> 00:00:02.5\nA"
                                               << QStringList{"1|00:00:01,250|00:00:02,500|A"};
    QTest::newRow("arrow without blanks") << "1\n10:00:01,000-->10:00:02,000\nA"
                                          << QStringList{"1|10:00:01,000|10:00:02,000|A"};
    QTest::newRow("times trimmed of blanks and tabs") << "1\n\t 00:00:01,000\t-->  00:00:02,000 \t\nA"
                                                      << QStringList{"1|00:00:01,000|00:00:02,000|A"};
    // "abc" reads as zero and "0:0:1,5" as 00:00:01,500; 75 minutes carries to 01:15:00 and 60
    // seconds to 00:01:00; record 2 sorts first because its start is zero.
    QTest::newRow("unreadable and loose times are normalised")
        << "1\n" + T1 + "\nA\n\n2\nabc --> 0:0:1,5\nB\n\n3\n00:75:00,000 --> 00:00:60,000\nC"
        << QStringList{"2|00:00:00,000|00:00:01,500|B", "1|00:00:01,000|00:00:02,500|A",
                       "3|01:15:00,000|00:01:00,000|C"};
    // In the first block a time line without "-->" still gives a record: the start is zero, and
    // the end shown is read.
    QTest::newRow("first block without an arrow") << "1\n=> 00:00:02,500\nA"
                                                  << QStringList{"1|00:00:00,000|00:00:02,500|A"};
    // Here "stray" is taken as the first number (0) and "1" as its time line (zero times), so T1
    // and A become text.
    QTest::newRow("stray line joined to the first record")
        << "stray\n1\n" + T1 + "\nA"
        << QStringList{"0|00:00:00,000|00:00:00,000|" + T1 + "\\r\\nA"};
    // An unreadable number in the first block gives 0 instead of turning the block into text,
    // unlike later blocks.
    QTest::newRow("unreadable first number is 0") << "x1\n" + T1 + "\nA"
                                                  << QStringList{"0|00:00:01,000|00:00:02,500|A"};
    QTest::newRow("first number beyond 32 bits is 0") << "99999999999\n" + T1 + "\nA"
                                                      << QStringList{"0|00:00:01,000|00:00:02,500|A"};

    // Equal starts are ordered by end (D ends at 1,500 and comes before B at 2,000); C and E are
    // fully equal and keep file order.
    QTest::newRow("out of time order: sorted, numbers kept, equal times in file order")
        << "1\n00:00:05,000 --> 00:00:06,000\nA\n\n2\n00:00:01,000 --> 00:00:02,000\nB\n\n"
           "3\n00:00:03,000 --> 00:00:04,000\nC\n\n4\n00:00:01,000 --> 00:00:01,500\nD\n\n"
           "9\n00:00:03,000 --> 00:00:04,000\nE"
        << QStringList{"4|00:00:01,000|00:00:01,500|D", "2|00:00:01,000|00:00:02,000|B",
                       "3|00:00:03,000|00:00:04,000|C", "9|00:00:03,000|00:00:04,000|E",
                       "1|00:00:05,000|00:00:06,000|A"};

    // A time line followed straight by a blank line, or by nothing, gives empty content.
    QTest::newRow("empty contents") << "1\n" + T1 + "\n\n2\n" + T2 + "\nB\n\n3\n00:00:05,000 --> 00:00:06,000\n"
                                    << QStringList{"1|00:00:01,000|00:00:02,500|", "2|00:00:03,000|00:00:04,000|B",
                                                   "3|00:00:05,000|00:00:06,000|"};
    // Unlike the joined stray line above, a stray line followed by a blank line is dropped.
    QTest::newRow("stray line before the first record is dropped") << "stray\n\n1\n" + T1 + "\nA"
                                                                   << QStringList{"1|00:00:01,000|00:00:02,500|A"};
    QTest::newRow("one blank line at the end is not text") << "1\n" + T1 + "\nA\n\t \n"
                                                           << QStringList{"1|00:00:01,000|00:00:02,500|A"};
    // Of several, the others are the record's own, as the writer writes such a record last.
    QTest::newRow("blank lines at the end above the last") << "1\n" + T1 + "\nA\n\n \n\t\n"
                                                           << QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n\\r\\n "};
    // A number followed only by blank lines still makes a record, with zero times and empty
    // content.
    QTest::newRow("blank lines never take a record's first two lines") << "7\n\n\n\n"
                                                                       << QStringList{"7|00:00:00,000|00:00:00,000|"};
    // "\x01" is not blank, so it takes the time-line place of the record numbered 0 and reads as
    // zero times.
    QTest::newRow("a control character is not blank") << "junk\n\x01\n\n"
                                                       << QStringList{"0|00:00:00,000|00:00:00,000|"};
    // The control-character line stays in the text; only the final blank line is dropped.
    QTest::newRow("a line of a control character is text") << "1\n" + T1 + "\nA\n\x07\n\n"
                                                           << QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n\x07"};
    // Blank lines right after the last time line give that record empty content.
    QTest::newRow("blank lines after the last time line") << "1\n" + T1 + "\nA\n\n2\n" + T2 + "\n\n\n"
                                                          << QStringList{"1|00:00:01,000|00:00:02,500|A",
                                                                         "2|00:00:03,000|00:00:04,000|"};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("only blank lines") << "\n  \n\t\n" << QStringList{};
    // Neither a single line nor a single number line makes a record, while the number followed by
    // blank lines above does.
    QTest::newRow("single line") << "hello" << QStringList{};
    QTest::newRow("single number line") << "1" << QStringList{};
}

// Reading back what the writer wrote must give the same records for every case here too.
void TestSrtSubTitleDataTable::readerBuildsRecords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);

    TSrtSubTitleDataTable table;
    // This record must not survive: ParseContent replaces what the table held.
    AddSrtRecord(table, 77, "00:00:00,000", "00:00:09,000", "replaced");
    table.ParseContent(Lines(text));
    QCOMPARE(SrtRecords(table), records);
    VerifyBalanced(table);

    // The written lines are parsed again and must give the same records for every row.
    table.SerializeContent();
    TSrtSubTitleDataTable reread;
    reread.ParseContent(table.TextContent());
    QCOMPARE(SrtRecords(reread), records);
}

void TestSrtSubTitleDataTable::readerGivesTheSameRecordsFromPieces()
{
    QFETCH(QString, text);
    QFETCH(QStringList, records);

    // Pieces of one, two and three lines, so cuts fall at every position within a record.
    for (int linesPerPiece : {1, 2, 3}) {
        TSrtSubTitleDataTable table;
        AddSrtRecord(table, 77, "00:00:00,000", "00:00:09,000", "replaced");
        {
            TSrtTextReader reader(table);
            for (const QString &piece : Pieces(text, linesPerPiece))
                reader.Read(piece);
            // Finish is called once, after the last piece.
            reader.Finish();
        }
        QCOMPARE(SrtRecords(table), records);
        VerifyBalanced(table);
    }
}

void TestSrtSubTitleDataTable::readerKeepsNoLines()
{
    TSrtSubTitleDataTable table;
    table.ParseContent(Lines("\n\n  1\r\n" + T1 + "\rA\n\nB"));
    QCOMPARE(SrtRecords(table), (QStringList{"1|00:00:01,000|00:00:02,500|A\\r\\n\\r\\nB"}));
    // After reading, TextContent holds no lines.
    QCOMPARE(table.TextContent().Count(), 0);
}

void TestSrtSubTitleDataTable::writerWritesCanonicalLines()
{
    TSrtSubTitleDataTable table;
    // Records are added out of time order and with a CR LF inside one text, to check the writer's
    // order and that the text stays one entry.
    AddSrtRecord(table, 2, "00:00:03,000", "00:00:04,000", "second\r\nline two");
    AddSrtRecord(table, 1, "00:00:01,000", "00:00:02,500", "first text");
    // The last record's empty content is written as an empty line, and no separator follows it.
    AddSrtRecord(table, 7, "00:00:05,000", "00:00:06,000", "");
    // The cursor is placed on record 2 so the test can check that writing leaves it there.
    GoToNo(table, 2);

    table.SerializeContent();

    // A text of several lines stays one entry until the file container splits it.
    QCOMPARE(table.TextContent().ToStringList(),
             (QStringList{"1", "00:00:01,000 --> 00:00:02,500", "first text", "",
                          "2", "00:00:03,000 --> 00:00:04,000", "second\r\nline two", "",
                          "7", "00:00:05,000 --> 00:00:06,000", ""}));
    QCOMPARE(table.RecNo(), 2);
    QCOMPARE(table.CurrentNo(), 2);
    VerifyBalanced(table);
}

void TestSrtSubTitleDataTable::writerReproducesCanonicalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two records") << "1\r\n" + T1 + "\r\nfirst text\r\n\r\n2\r\n" + T2 + "\r\nsecond text\r\n";
    // The first of the two blank lines belongs to record 1's text, and writing must put it back.
    QTest::newRow("two blank lines between records") << "1\r\n" + T1 + "\r\nA\r\n\r\n\r\n2\r\n" + T2 + "\r\nB\r\n";
    QTest::newRow("blank line inside a text") << "1\r\n" + T1 + "\r\nA\r\n\r\nB\r\nC\r\n\r\n2\r\n" + T2 + "\r\nD\r\n";
    QTest::newRow("empty content in the middle") << "1\r\n" + T1 + "\r\n\r\n\r\n2\r\n" + T2 + "\r\nB\r\n";
    QTest::newRow("empty content last") << "1\r\n" + T1 + "\r\nA\r\n\r\n2\r\n" + T2 + "\r\n\r\n";
    QTest::newRow("last text ends with a blank line") << "1\r\n" + T1 + "\r\nA\r\n\r\n\r\n";
}

void TestSrtSubTitleDataTable::writerReproducesCanonicalText()
{
    QFETCH(QString, text);
    TSrtSubTitleDataTable table;
    table.ParseContent(Lines(text));
    table.SerializeContent();
    QCOMPARE(table.TextContent().Text(), text);
}

void TestSrtSubTitleDataTable::writtenTextReadsBackAsTheSameRecords_data()
{
    QTest::addColumn<QString>("text");
    // Record 1 ends with a blank line of its own and is last by time, not in the file.
    QTest::newRow("blank line of a record that becomes last") << "1\n" + T2 + "\nB\n\n\n2\n" + T1 + "\nA\n";
    QTest::newRow("text of blank lines only, last") << "1\n" + T1 + "\n\n\n\n";
    QTest::newRow("text of blanks, last") << "1\n" + T1 + "\n \t\n\n";
    QTest::newRow("control characters at the end") << "1\n" + T1 + "\n\x07\x07\n\x01\n";
    QTest::newRow("short last record") << "1\n" + T1 + "\nA\n\n7\n\n\n";
}

void TestSrtSubTitleDataTable::writtenTextReadsBackAsTheSameRecords()
{
    QFETCH(QString, text);
    TSrtSubTitleDataTable table;
    table.ParseContent(Lines(text));
    const QStringList records = SrtRecords(table);
    table.SerializeContent();

    TSrtSubTitleDataTable again;
    // The written lines go through plain text and are split again, as when a file is saved and
    // reopened.
    again.ParseContent(Lines(table.TextContent().Text()));
    QCOMPARE(SrtRecords(again), records);
}

void TestSrtSubTitleDataTable::writerOfEmptyTableWritesNothing()
{
    TSrtSubTitleDataTable table;
    table.ParseContent(Lines("1\n" + T1 + "\nA"));
    table.SerializeContent();
    // One record gives three lines: number, time and text, with no trailing blank line.
    QCOMPARE(table.TextContent().Count(), 3);

    // After Clear, writing gives no lines and a null text.
    table.Clear();
    table.SerializeContent();
    QCOMPARE(table.TextContent().Count(), 0);
    QCOMPARE(table.TextContent().Text(), QString());
    VerifyBalanced(table);
}

void TestSrtSubTitleDataTable::writerSeesOnlyTheView()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    // The writer must write only the records the filter lets through, and leave the filter set
    // afterwards.
    table.SetFilter("no = 2 OR no = 4");
    table.SetFiltered(true);

    table.SerializeContent();

    QCOMPARE(table.TextContent().ToStringList(),
             (QStringList{"2", "00:00:03,000 --> 00:00:04,000", "b", "", "4", "00:00:07,000 --> 00:00:08,000", "d"}));
    QVERIFY(table.Filtered());
    QCOMPARE(table.Filter(), QStringLiteral("no = 2 OR no = 4"));
    QCOMPARE(table.RecordCount(), 2);
}

void TestSrtSubTitleDataTable::newRecordGetsDefaults_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("no");
    // A new record's number is the visible record count plus one: 0+1, 5+1, and 2+1 with the
    // filter below.
    QTest::newRow("Append on an empty table") << false << QString() << false << 1;
    QTest::newRow("Insert after five") << true << QString() << true << 6;
    // The number counts the view, not the table.
    QTest::newRow("Append with two of five visible") << true << QStringLiteral("no > 3") << false << 3;
}

void TestSrtSubTitleDataTable::newRecordGetsDefaults()
{
    QFETCH(bool, filled);
    QFETCH(QString, filter);
    QFETCH(bool, insert);
    QFETCH(int, no);
    TSrtSubTitleDataTable table;
    if (filled)
        FillFive(table);
    if (!filter.isEmpty()) {
        table.SetFilter(filter);
        table.SetFiltered(true);
    }

    // Insert and Append must both leave the table in dsInsert with zero times and null content and
    // staged times.
    insert ? table.Insert() : table.Append();

    QCOMPARE(table.State(), TDataSetState::dsInsert);
    QCOMPARE(table.CurrentNo(), no);
    QCOMPARE(table.CurrentTimeFrom(), SrtTable::ZeroTime);
    QCOMPARE(table.CurrentTimeTo(), SrtTable::ZeroTime);
    QVERIFY(table.Fields(SrtTable::FieldContent).IsNull());
    QVERIFY(table.Fields(SrtTable::FieldTmpTimeFrom).IsNull());
    QVERIFY(table.Fields(SrtTable::FieldTmpTimeTo).IsNull());
    QCOMPARE(table.CurrentContentLength(), 0);
}

void TestSrtSubTitleDataTable::stagedTimesMoveEvenWhenFilteredOut_data()
{
    QTest::addColumn<int>("currentNo");
    QTest::addColumn<int>("recNoAfter");
    // Record 3 is staged to 20 seconds, so it becomes last of the visible 1, 5, 3 and RecNo is 3.
    QTest::newRow("current record staged, moves to the end") << 3 << 3;
    // Record 5 is not staged and lands second among 1, 5, 3.
    QTest::newRow("current record not staged") << 5 << 2;
    // Record 1's start is unchanged, so it stays first.
    QTest::newRow("current record with only its end staged") << 1 << 1;
}

// Records 2 and 4 are staged but hidden by the user's filter when the times are moved.
void TestSrtSubTitleDataTable::stagedTimesMoveEvenWhenFilteredOut()
{
    QFETCH(int, currentNo);
    QFETCH(int, recNoAfter);
    TSrtSubTitleDataTable table;
    FillFive(table);
    // A null start stages only record 1's end, from 2,000 to 2,500.
    Stage(table, 1, QString(), "00:00:02,500");
    Stage(table, 2, "00:00:11,000", "00:00:12,000");
    Stage(table, 3, "00:00:20,000", "00:00:21,000");
    // Only record 4's start is staged, to 0,500; its end stays at 8,000.
    Stage(table, 4, "00:00:00,500", QString());
    const QString userFilter = QStringLiteral("no <> 2 AND no <> 4");
    // Case-insensitive filter options are set only to check that the move keeps them.
    table.SetFilterOptions(TFilterOption::foCaseInsensitive);
    table.SetFilter(userFilter);
    table.SetFiltered(true);
    GoToNo(table, currentNo);

    // The move must reach records 2 and 4 even though the filter hides them, and keep the filter,
    // its options and the current record.
    table.MoveTmpTimeToTime();

    QCOMPARE(table.Filter(), userFilter);
    QVERIFY(table.Filtered());
    QCOMPARE(table.FilterOptions(), TFilterOptions(TFilterOption::foCaseInsensitive));
    QCOMPARE(SrtRecords(table), (QStringList{"1|00:00:01,000|00:00:02,500|a", "5|00:00:09,000|00:00:10,000|e",
                                             "3|00:00:20,000|00:00:21,000|c"}));
    QCOMPARE(table.CurrentNo(), currentNo);
    QCOMPARE(table.RecNo(), recNoAfter);
    VerifyBalanced(table);

    // Without the filter, record 4 (start 0,500) comes first and record 2 sits between 5 and 3.
    table.SetFiltered(false);
    QCOMPARE(SrtRecords(table), (QStringList{"4|00:00:00,500|00:00:08,000|d", "1|00:00:01,000|00:00:02,500|a",
                                             "5|00:00:09,000|00:00:10,000|e", "2|00:00:11,000|00:00:12,000|b",
                                             "3|00:00:20,000|00:00:21,000|c"}));
    // After the move, every record's staged fields are null; ValueAt takes positions from 1 to
    // RecordCount.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        QVERIFY(table.ValueAt(recNo, SrtTable::FieldTmpTimeFrom).IsNull());
        QVERIFY(table.ValueAt(recNo, SrtTable::FieldTmpTimeTo).IsNull());
    }
}

void TestSrtSubTitleDataTable::startAndEndTimesMoveSeparately()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    Stage(table, 2, "00:00:00,100", "00:00:00,900");
    GoToNo(table, 4);

    // Only starts move: record 2 starts at 0,100 and becomes first, while its staged end 0,900
    // remains staged.
    table.MoveTmpTimeFromToTimeFrom();
    QCOMPARE(SrtRecords(table).first(), QStringLiteral("2|00:00:00,100|00:00:04,000|b"));
    QCOMPARE(table.ValueAt(1, SrtTable::FieldTmpTimeTo).Text(), QStringLiteral("00:00:00,900"));
    QCOMPARE(table.CurrentNo(), 4);

    // Moving the ends applies 0,900 and clears the staged end.
    table.MoveTmpTimeToToTimeTo();
    QCOMPARE(SrtRecords(table).first(), QStringLiteral("2|00:00:00,100|00:00:00,900|b"));
    QVERIFY(table.ValueAt(1, SrtTable::FieldTmpTimeTo).IsNull());
    QCOMPARE(table.CurrentNo(), 4);
    VerifyBalanced(table);
}

void TestSrtSubTitleDataTable::moveWithNothingStagedChangesNothing()
{
    TSrtSubTitleDataTable empty;
    // With no records, moving does nothing and does not fail.
    empty.MoveTmpTimeToTime();
    QCOMPARE(empty.RecordCount(), 0);
    VerifyBalanced(empty);

    TSrtSubTitleDataTable table;
    FillFive(table);
    const QStringList before = SrtRecords(table);
    GoToNo(table, 3);
    table.MoveTmpTimeToTime();
    QCOMPARE(SrtRecords(table), before);
    // With nothing staged, the records and the cursor position stay as they were.
    QCOMPARE(table.RecNo(), 3);
    VerifyBalanced(table);
}

void TestSrtSubTitleDataTable::stagingListedRecordsInOnePass()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    GoToNo(table, 4);
    int posts = 0;
    // Each staged record posts once, so the counter shows how many records were staged.
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    const auto laterStart = [](qint32 hours) {
        // The callback gets the record's field values and a time manager to fill; here it takes
        // the record's start and adds the given hours.
        return [hours](const TFieldValue *values, TSrtTimeManager &staged) {
            staged.SetTotalMilliSeconds(values[SrtTable::FieldTimeFrom].TimeMs());
            staged.AddHours(hours);
        };
    };

    // A number listed twice is staged twice from the same time; the cursor stays.
    table.StageTimes({2, 5, 2}, SrtTable::FieldTmpTimeFrom, laterStart(1));
    QCOMPARE(posts, 3);
    QCOMPARE(table.CurrentNo(), 4);
    QCOMPARE(table.ValueAt(2, SrtTable::FieldTmpTimeFrom).Text(), QStringLiteral("01:00:03,000"));
    QCOMPARE(table.ValueAt(5, SrtTable::FieldTmpTimeFrom).Text(), QStringLiteral("01:00:09,000"));
    QVERIFY(table.ValueAt(1, SrtTable::FieldTmpTimeFrom).IsNull());
    QVERIFY(table.ValueAt(2, SrtTable::FieldTmpTimeTo).IsNull());

    // A time past the short form is stored as writing its text stores it: cut to the field.
    table.StageTimes({1}, SrtTable::FieldTmpTimeFrom, laterStart(100));
    TSrtSubTitleDataTable written;
    FillFive(written);
    // Staging by writing the text "100:00:01,000" is the yardstick for the value the callback
    // stored.
    Stage(written, 1, QStringLiteral("100:00:01,000"), QString());
    QCOMPARE(table.ValueAt(1, SrtTable::FieldTmpTimeFrom).Text(), written.ValueAt(1, SrtTable::FieldTmpTimeFrom).Text());

    // A number out of range fails before any record is staged.
    table.DiscardTmpTimes();
    // 6 is past the five records, so the call throws and record 3, listed before it, stays
    // unstaged.
    QVERIFY_THROWS_EXCEPTION(EDataTableError, table.StageTimes({3, 6}, SrtTable::FieldTmpTimeFrom, laterStart(1)));
    QVERIFY(table.ValueAt(3, SrtTable::FieldTmpTimeFrom).IsNull());

    table.StageTimes({3}, SrtTable::FieldTmpTimeFrom, laterStart(1));
    table.MoveTmpTimeFromToTimeFrom();
    // Record 3 now starts at 01:00:05,000 and sorts last, while its end stays at 00:00:06,000.
    QCOMPARE(SrtRecords(table).last(), QStringLiteral("3|01:00:05,000|00:00:06,000|c"));
    VerifyBalanced(table);
}

void TestSrtSubTitleDataTable::garbageNeverBreaksTheReader()
{
    // A fixed seed gives the same 300 texts on every run.
    QRandomGenerator rng(20240611);
    // An empty break lets two garbage lines run together, and "\n\n" makes blank lines.
    static const char *const breaks[] = {"\n", "\r", "\r\n", "\n\n", ""};
    for (int round = 0; round < 300; ++round) {
        QString text;
        for (int n = rng.bounded(60); n > 0; --n)
            text += GarbageLine(rng) + QLatin1String(breaks[rng.bounded(5)]);

        TSrtSubTitleDataTable table;
        table.ParseContent(Lines(text));
        // Walking the records must find as many as RecordCount reports.
        QCOMPARE(WalkedCount(table), table.RecordCount());
        VerifyBalanced(table);

        // The writer's output for garbage records is read again and must stay just as walkable.
        table.SerializeContent();
        TSrtSubTitleDataTable reread;
        reread.ParseContent(table.TextContent());
        QCOMPARE(WalkedCount(reread), reread.RecordCount());
    }
}

CUEMILL_TEST_GUILESS_MAIN(TestSrtSubTitleDataTable)
#include "tst_srtsubtitledatatable.moc"
