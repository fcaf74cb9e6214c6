/*
 * Data-driven Qt tests for how script lines are read and written. The lines are split into
 * INI-like sections and parsed as header or content records. Event tables take their column
 * positions from the first Format line, and dialogue text has its override blocks removed or its
 * line breaks escaped. Each `_data` slot fills rows that the slot of the same name reads back with
 * QFETCH. The small `Lines` helper turns one string into a line list, so multi-line scripts can be
 * written as single literals.
 */
#include "TestMain.h"
#include "formats/IniSections.h"
#include "formats/SsaEventDataTable.h"
#include "formats/SsaSubTitleData.h"

#include <QTest>

namespace {

// Splits the text at "\n" into a line list; parseAsContent depends on this when it reads index 1
// as the line after "first line".
TLineList Lines(const QString &text)
{
    TLineList lines;
    lines.SetText(text);
    return lines;
}

} // namespace

// The rules by which script lines are split into sections, taken apart into values and
// turned into plain text.
class TestSsaLines : public QObject {
    Q_OBJECT

private slots:
    void columnsComeFromTheFirstFormatLine_data();
    void columnsComeFromTheFirstFormatLine();
    void columnIndexListMapsColumnNames();
    void parseAsHeader_data();
    void parseAsHeader();
    void parseAsContent_data();
    void parseAsContent();
    void sectionsAreSplitLikeIniFiles();
    void pureTextContent_data();
    void pureTextContent();
    void pureTextContentOfManyBlocks();
    void toSsaContent_data();
    void toSsaContent();
};

// A position of -1 means the column is absent, and Format always stays at 0; count is the number
// of content columns the table reports.
void TestSsaLines::columnsComeFromTheFirstFormatLine_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("count");
    // Positions of Format, Marked, Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text.
    QTest::addColumn<QList<int>>("positions");
    // Marked uses up the first value slot but is never reported, so its position is -1 and Start
    // lands at 2; the count of 11 is the ten names plus Format.
    QTest::newRow("SSA v4") << QStringLiteral("Format: Marked, Start, End, Style, Name, MarginL, MarginR, "
                                              "MarginV, Effect, Text")
                            << 11 << QList<int>{0, -1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Only the first Format line counts; if the second were read, Text would move to 1 and Start
    // to 2.
    QTest::newRow("ASS, second Format line ignored")
        << QStringLiteral("Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                          "Format: Text, Start")
        << 11 << QList<int>{0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The line "Format, Text, Start" has no colon, so it is not a header and is skipped; "FORMAT :
    // TEXT, start,eNd" then gives Text 1, Start 2, End 3 and a count of 4, with names matched in
    // any case.
    QTest::newRow("names in any letter case, after other lines")
        << QStringLiteral("Dialogue: 0,0:00:01.00\nFormat, Text, Start\nFORMAT : TEXT, start,eNd")
        << 4 << QList<int>{0, -1, -1, 2, 3, -1, -1, -1, -1, -1, -1, 1};
    // A header splits at commas before the colon as well, giving {Format, Text, Start}, so Text is
    // 1, Start is 2 and the count is 3.
    QTest::newRow("comma before the colon") << QStringLiteral("Format, Text: Start") << 3
                                            << QList<int>{0, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1, 1};
    QTest::newRow("none") << QStringLiteral("Dialogue: 0,0:00:01.00") << 0
                          << QList<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

void TestSsaLines::columnsComeFromTheFirstFormatLine()
{
    QFETCH(QString, lines);
    QFETCH(int, count);
    QFETCH(QList<int>, positions);
    TSsaCommentEventDataTable table;
    // Without the reset inside ParseColumnIndex, this stale position 99 for Text would survive
    // into the rows that have no Text column.
    table.ColumnIndex().setColumns(u"Text", 99);   // left over from an earlier script
    table.ParseColumnIndex(Lines(lines));

    QCOMPARE(table.ContentColumnCount(), count);
    QList<int> actual;
    // Walks the columns in the same order as the "positions" data column, so the two lists compare
    // element by element.
    for (int column = 0; column < TSsaEventColumnIndexList::ColumnCount; ++column)
        actual << table.ColumnIndex().Position(column);
    QCOMPARE(actual, positions);
}

// Names are matched without regard to case; "Marked" and "Actor" are not stored and read back as
// -1. That leaves Format, Start and MarginV, hence 3 available columns. Assign copies the
// positions but keeps the copy's own Format value of 7. ResetIndex restores Format 0 with only
// that one column available.
void TestSsaLines::columnIndexListMapsColumnNames()
{
    TSsaEventColumnIndexList list;
    QCOMPARE(list.Format(), 0);
    QCOMPARE(list.AvailableColumnCount(), 1);

    list.setColumns(u"sTaRt", 3);
    list.setColumns(u"Marked", 4);
    list.setColumns(u"Actor", 5);
    list.setColumns(u"MARGINV", 6);
    QCOMPARE(list.TimeStart(), 3);
    QCOMPARE(list.getColumns(u"start"), 3);
    QCOMPARE(list.getColumns(u"marginv"), 6);
    QCOMPARE(list.Marked(), -1);
    QCOMPARE(list.getColumns(u"Marked"), -1);
    QCOMPARE(list.getColumns(u"Actor"), -1);
    QCOMPARE(list.AvailableColumnCount(), 3);

    TSsaEventColumnIndexList copy;
    copy.SetFormat(7);
    copy.Assign(list);
    QCOMPARE(copy.Format(), 7);
    QCOMPARE(copy.TimeStart(), 3);
    QCOMPARE(copy.MarginV(), 6);
    copy.ResetIndex();
    QCOMPARE(copy.Format(), 0);
    QCOMPARE(copy.AvailableColumnCount(), 1);
}

// A header is split at its first colon into a title and comma-separated values, each one trimmed.
// Later colons stay inside a value, and a line without any colon is rejected and gives no values.
void TestSsaLines::parseAsHeader_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("Format line") << " Format: Layer, Start ,End\t" << true << QStringList{"Format", "Layer", "Start", "End"};
    QTest::newRow("only the first colon") << "Title: a: b, c" << true << QStringList{"Title", "a: b", "c"};
    QTest::newRow("nothing after the colon") << "Format:" << true << QStringList{"Format", ""};
    QTest::newRow("comma before the colon") << "Format, Text: x" << true << QStringList{"Format", "Text", "x"};
    QTest::newRow("no colon") << "Format, Layer" << false << QStringList{};
}

void TestSsaLines::parseAsHeader()
{
    QFETCH(QString, line);
    QFETCH(bool, header);
    QFETCH(QStringList, values);
    TSsaDataTableRecord record;
    // Whatever the outcome, Content() must still hold the raw, untrimmed line, and Title() is the
    // first value or empty.
    QCOMPARE(record.ParseAsHeader(line), header);
    QCOMPARE(record.Values(), values);
    QCOMPARE(record.Title(), values.value(0));
    QCOMPARE(record.Content(), line);
}

// The columns count includes the title. The first values are trimmed, and the last one takes
// everything that remains, untrimmed. With too few commas, the empty values come first: "Dialogue:
// a" with 4 columns gives {Dialogue, "", "", " a"}. With 0 columns only the title is kept.
void TestSsaLines::parseAsContent_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("commas stay in the last column")
        << "Dialogue: 0,0:00:01.00,Hello, world" << 4 << "Dialogue"
        << QStringList{"Dialogue", "0", "0:00:01.00", "Hello, world"};
    QTest::newRow("last column untrimmed") << "  Comment :a, b ,c " << 3 << "Comment"
                                           << QStringList{"Comment", "a", " b ,c "};
    QTest::newRow("too few commas") << "Dialogue: a" << 4 << "Dialogue" << QStringList{"Dialogue", "", "", " a"};
    QTest::newRow("more values than columns") << "Sound: a,b,c" << 2 << "Sound" << QStringList{"Sound", " a,b,c"};
    QTest::newRow("no columns") << "Dialogue: a,b" << 0 << "Dialogue" << QStringList{"Dialogue"};
    QTest::newRow("no colon") << "Dialogue a,b" << 3 << "" << QStringList{};
}

void TestSsaLines::parseAsContent()
{
    QFETCH(QString, line);
    QFETCH(int, columns);
    QFETCH(QString, title);
    QFETCH(QStringList, values);
    TSsaDataTableRecord record;
    // A four-column parse done first proves that the next parse replaces every value and the title
    // rather than merging with them.
    record.ParseAsContent(QStringLiteral("Old: x,y,z,w"), 4);   // nothing of it may remain
    QCOMPARE(record.ParseAsContent(line, columns), !values.isEmpty());
    QCOMPARE(record.Title(), title);
    QCOMPARE(record.Values(), values);
    // Asking for the field one past the last value must give an empty string.
    QCOMPARE(record.getFields(values.size()), QString());

    // Reading the line out of a list gives the same values.
    TSsaDataTableRecord fromList;
    const TLineList lines = Lines(QStringLiteral("first line\n") + line);
    // This overload reads the line at index 1 of the list and must give the same result and values
    // as parsing the string directly.
    QCOMPARE(fromList.ParseAsContent(lines, 1, columns), !values.isEmpty());
    QCOMPARE(fromList.Values(), values);
}

// Lines before the first header are dropped. Header names are trimmed and matched in any case, and
// repeated sections merge: both Script Info titles land together. Content lines are trimmed, and
// lines starting with ";" are left out. "V4 Styles+" is not "V4 Styles". A lone "[" or "]" is not
// a header, so it stays as content of Events, giving 3 sections.
void TestSsaLines::sectionsAreSplitLikeIniFiles()
{
    const TIniSections sections(Lines(QStringLiteral("orphan line\n"
                                                     "[ Script Info ]\n"
                                                     "Title: a\n"
                                                     "  ; comment\n"
                                                     "[V4 Styles+]\n"
                                                     "\tStyle: x \n"
                                                     "[events]\n"
                                                     "[\n"
                                                     "]\n"
                                                     "[SCRIPT INFO]\n"
                                                     "Title: b\n")));
    QCOMPARE(sections.Count(), 3);
    QCOMPARE(sections.Lines(u"script info").ToStringList(), (QStringList{"Title: a", "Title: b"}));
    QCOMPARE(sections.Lines(u"V4 Styles+").ToStringList(), QStringList{"Style: x"});
    QCOMPARE(sections.Lines(u"V4 Styles").ToStringList(), QStringList{});
    QCOMPARE(sections.Lines(u"Events").ToStringList(), (QStringList{"[", "]"}));
    QCOMPARE(sections.Lines(u"Fonts").ToStringList(), QStringList{});
}

// A block runs from "{" to the next "}" and is removed. Once a "}" turns up with no "{" open, the
// rest of the text is kept as it is; "a{x}b}c{y}d" loses only {x}. "\n" becomes CRLF, while "\N"
// and "\h" stay. In "a\\\\nb" the first backslash stays and "\n" after it still becomes CRLF.
void TestSsaLines::pureTextContent_data()
{
    QTest::addColumn<QString>("ssa");
    QTest::addColumn<QString>("plain");
    QTest::newRow("override blocks and soft break") << "{\\pos(10,10)}Hello{\\i1} world\\nagain"
                                                    << "Hello world\r\nagain";
    QTest::newRow("} before the first {") << "a}b{c}" << "a}b{c}";
    QTest::newRow("} before the second {") << "a{x}b}c{y}d" << "ab}c{y}d";
    QTest::newRow("unclosed {") << "open {brace" << "open {brace";
    QTest::newRow("nested blocks") << "{a{b}c}" << "c}";
    QTest::newRow("empty and adjacent blocks") << "x{}y{\\b1}{\\i1}z" << "xyz";
    QTest::newRow("hard break is left alone") << "A\\Nb\\h" << "A\\Nb\\h";
    QTest::newRow("backslash before a soft break") << "a\\\\nb\\n" << "a\\\r\nb\r\n";
    QTest::newRow("empty") << "" << "";
}

void TestSsaLines::pureTextContent()
{
    QFETCH(QString, ssa);
    QFETCH(QString, plain);
    QCOMPARE(TSsaSubTitleData::getPureTextContent(ssa), plain);
}

void TestSsaLines::pureTextContentOfManyBlocks()
{
    QString ssa;
    // 200000 blocks, each followed by one letter cycling a to z, check that removal over a long
    // text keeps every letter in order.
    for (int i = 0; i < 200000; ++i)
        ssa += QStringLiteral("{\\i1}%1").arg(QChar(u'a' + i % 26));
    QString plain;
    for (int i = 0; i < 200000; ++i)
        plain += QChar(u'a' + i % 26);
    QCOMPARE(TSsaSubTitleData::getPureTextContent(ssa), plain);
}

// CRLF, a lone LF and a lone CR each become a single "\n" escape, so a blank line gives two;
// commas and braces pass through unchanged.
void TestSsaLines::toSsaContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ssa");
    QTest::newRow("CR LF") << "Hello\r\nWorld" << "Hello\\nWorld";
    QTest::newRow("lone LF and CR") << "a\nb\rc" << "a\\nb\\nc";
    QTest::newRow("blank line") << "a\r\n\r\nb" << "a\\n\\nb";
    QTest::newRow("commas and braces") << "one, {two}" << "one, {two}";
}

void TestSsaLines::toSsaContent()
{
    QFETCH(QString, text);
    QFETCH(QString, ssa);
    QCOMPARE(TSsaSubTitleData::ToSsaContent(text), ssa);
}

CUEMILL_TEST_GUILESS_MAIN(TestSsaLines)
#include "tst_ssalines.moc"
