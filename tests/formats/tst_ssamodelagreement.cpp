/*
 * Checks that the SRT conversions of SSA scripts agree with the SSA model. In the reading
 * direction, TSrtFromSsaSubTitleData parses a script, and ModelRecords parses the same script
 * through TSsaSubTitleData and converts its dialogue events one by one. Both sides become
 * "no|from|to|text" strings that are compared as lists. In the writing direction, Fill builds an
 * SRT table and ModelScript writes the expected events section through the event table. The events
 * section that TSrtToSsaSubTitleData serializes, in memory or saved to a file in FDir, must match
 * it. Walks over the tables switch off their index field names so records come in the order they
 * were added.
 */
#include "SrtRecords.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "core/SrtTimeManager.h"
#include "core/SsaTimeManager.h"
#include "formats/SrtFromSsaSubTitleFile.h"
#include "formats/SrtToSsaSubTitleData.h"
#include "formats/SsaEventsSection.h"
#include "formats/SsaSubTitleData.h"

#include <QTemporaryDir>
#include <QTest>

// The conversions read and write scripts without the SSA model's event tables; whatever the
// input, they must give what the model gives.
namespace {

// Uses the ASS column order, so the ten values that Dialogue writes line up with named columns.
const QString EventsHeader =
    QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");

// Layer 0, Default style, an empty name and effect and zero margins; the text goes last, so it may
// hold commas.
QString Dialogue(const QString &start, const QString &end, const QString &text)
{
    return QStringLiteral("Dialogue: 0,%1,%2,Default,,0,0,0,,%3\n").arg(start, end, text);
}

// Converts through the two time managers, so empty, unreadable or oversized times come out as the
// managers make them.
QString ToSrtTime(const QString &ssa)
{
    TSsaTimeManager ssaTime;
    ssaTime.Parse(ssa);
    TSrtTimeManager srtTime;
    srtTime.Assign(ssaTime);
    return srtTime.ToString();
}

// The reverse of ToSrtTime: parses the SRT form and writes it back out in SSA form.
QString ToSsaTime(const QString &srt)
{
    TSrtTimeManager srtTime;
    srtTime.Parse(srt);
    TSsaTimeManager ssaTime;
    ssaTime.Assign(srtTime);
    return ssaTime.ToString();
}

// Makes CR and LF visible, so "a\r\nb" becomes a\r\nb on one line. That keeps each joined record
// on a single line and lets break differences show in failure output.
QString Spelled(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// The records the script's dialogue events become through the model: the events read into
// the dialogue table, taken in file order, their times and texts converted one by one.
QStringList ModelRecords(const QString &script)
{
    TSsaSubTitleData ssa;
    ssa.TextContent().SetText(script);
    ssa.ParseContent();
    TSsaEventDataTable &events = *ssa.Sections()->EventsSection()->DialogueEvents();
    events.DisableIndexFieldNames();
    QStringList records;
    // Numbers events from 1 in the order they are read, so a dropped or extra event shifts every
    // later number.
    int no = 0;
    for (events.First(); !events.Eof(); events.Next())
        records << QStringList{QString::number(++no), ToSrtTime(events.CurrentTimeStart()),
                               ToSrtTime(events.CurrentTimeEnd()),
                               Spelled(TSsaSubTitleData::getPureTextContent(events.CurrentText()))}
                       .join(u'|');
    return records;
}

// Builds the same "id|from|to|text" layout as ModelRecords, from the records that LoadSubTitles
// returns.
QStringList RecordList(const std::vector<SrtRecord> &records)
{
    QStringList list;
    for (const SrtRecord &record : records)
        list << QStringList{QString::number(record.Id), record.TimeFrom.Text(), record.TimeTo.Text(), Spelled(record.Content)}
                    .join(u'|');
    return list;
}

// Times are kept as raw text, so malformed or oversized values reach the table unchanged.
struct TRecord {
    QString From;
    QString To;
    QString Content;
};

// Each record gets No i+1. The check `i > 0` keeps a single-record list on the plain path. For
// three records, "inserted first" keeps No 3 but sits before record 1 in adding order, so numbers
// and order disagree.
void Fill(TSrtSubTitleDataTable &table, const QList<TRecord> &records, bool lastInsertedFirst)
{
    for (int i = 0; i < records.size(); ++i) {
        const TRecord &record = records[i];
        if (lastInsertedFirst && i > 0 && i == records.size() - 1) {
            // Inserted before the first record in the order of adding.
            table.DisableIndexFieldNames();
            table.First();
            table.Insert();
            // The number is set by hand so that it follows the position in the list, not where the
            // record was inserted.
            table.SetCurrentNo(i + 1);
            table.SetCurrentTimeFrom(record.From);
            table.SetCurrentTimeTo(record.To);
            table.SetCurrentContent(record.Content);
            table.Post();
            table.EnableIndexFieldNames();
            continue;
        }
        AddSrtRecord(table, i + 1, record.From, record.To, record.Content);
    }
}

// The script the model writes for the table: one dialogue event per record in the order
// of adding, the event table written in the order it was filled.
QString ModelScript(TSrtSubTitleDataTable &table)
{
    TSsaSubTitleData ssa;
    TSsaEventDataTable &events = *ssa.Sections()->EventsSection()->DialogueEvents();
    events.DisableIndexFieldNames();
    table.DisableIndexFieldNames();
    for (table.First(); !table.Eof(); table.Next()) {
        events.Append();
        // Every column of the ASS Format line is set explicitly: Marked 0, TSrtToSsaSubTitleData's
        // default style and name, zero margins and an empty effect.
        events.SetCurrentMarked(0);
        events.SetCurrentTimeStart(ToSsaTime(table.CurrentTimeFrom()));
        events.SetCurrentTimeEnd(ToSsaTime(table.CurrentTimeTo()));
        events.SetCurrentStyle(TSrtToSsaSubTitleData::DefaultStyle);
        events.SetCurrentName(TSrtToSsaSubTitleData::DefaultName);
        events.SetCurrentMarginL(0);
        events.SetCurrentMarginR(0);
        events.SetCurrentMarginV(0);
        events.SetCurrentEffect(QString());
        // Line breaks of every kind become "\n" escapes here, so each record stays on one script
        // line.
        events.SetCurrentText(TSsaSubTitleData::ToSsaContent(table.CurrentContent()));
        events.Post();
    }
    table.EnableIndexFieldNames();
    // Writes the whole script, but callers compare only the part starting at "[Events]".
    ssa.SerializeContent();
    return ssa.TextContent().Text();
}

} // namespace

// Needed so QList<TRecord> can be used as a QTest data column.
Q_DECLARE_METATYPE(QList<TRecord>)

class TestSsaModelAgreement : public QObject {
    Q_OBJECT

private slots:
    void readsTheDialogueAsTheModelDoes_data();
    void readsTheDialogueAsTheModelDoes();
    void subTitlesLoadedForImportComeInTableOrder_data();
    void subTitlesLoadedForImportComeInTableOrder();
    void writesTheScriptTheModelWrites_data();
    void writesTheScriptTheModelWrites();
    void savedFileHoldsTheScriptAcrossPieces();

private:
    // Holds the files the file tests write; QTemporaryDir removes it together with the test
    // object.
    QTemporaryDir FDir;
};

void TestSsaModelAgreement::readsTheDialogueAsTheModelDoes_data()
{
    QTest::addColumn<QString>("script");
    // Mixes dialogue before any section, in other sections, after a ";" and in a repeated, padded
    // and differently cased events header.
    QTest::newRow("section rules")
        << "Dialogue: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,before any section\n"
           "[Script Info]\nDialogue: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,in another section\n"
           "  [ events ]  \n; Dialogue: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,commented out\n\n"
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
           + Dialogue("0:00:01.00", "0:00:02.00", "first part")
           + "[V4+ Styles]\nDialogue: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,in the styles\n[EVENTS]\n"
           + Dialogue("0:00:03.00", "0:00:04.00", "second part");
    // The first dialogue comes before any Format line; the Format line has an unknown name and a
    // repeated Start, and a second Format line follows.
    QTest::newRow("columns reordered, unknown and repeated; a later Format line ignored")
        << "[Events]\nDialogue: x,0:00:02.00,y,0:00:01.00,a, b\n"
           "Format: Foo, End, Start, Start, Text\n"
           "Format: Start, End, Text\n"
           "Dialogue: x,0:00:04.00,y,0:00:03.00,c,d\n";
    QTest::newRow("blanks and control characters around lines and values")
        << EventsHeader + "\t Dialogue : 0 , 0:00:01.00 ,\t0:00:02.00,Default,,0,0,0,,  kept inside  \t\x01\n"
                    "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,\t\n";
    QTest::newRow("short lines, long lines, no colon, other letter case")
        << EventsHeader + "Dialogue: 0,0:00:01.00\nDialogue:\nDialogue 0,0:00:01.00,0:00:02.00,,,,,,,no colon\n"
                    "dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,small letters\n"
                    "DIALOGUE: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,capitals\n"
                    "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,comment\n"
                    "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,a,b,c,,d\n";
    // Covers hours beyond two digits, one-digit fractions, minute 60, hour counts too long for any
    // field, and empty, unreadable and signed times.
    QTest::newRow("time fields of every shape")
        << EventsHeader + Dialogue("1:02:03.45", "10:00:00.00", "hours") + Dialogue("99:59:59.99", "100:00:00.00", "long")
               + Dialogue("0:00:01.5", "0:60:00.00", "odd") + Dialogue("00:00:01.50", "0:0:1.5", "padded")
               + Dialogue("00000000000000:00:05.50", "12345678901:00:00.00", "past the field")
               + Dialogue("", "soon", "empty and unreadable") + Dialogue("-1:00:00.00", "a:02:03.45", "signs");
    QTest::newRow("escapes and override blocks")
        << EventsHeader + Dialogue("0:00:01.00", "0:00:02.00", "a\\Nb\\nc") + Dialogue("0:00:02.00", "0:00:03.00", "{\\N}x")
               + Dialogue("0:00:03.00", "0:00:04.00", "\\{x}n and {a\\Nb}c")
               + Dialogue("0:00:04.00", "0:00:05.00", "\\\\N \\\\n} {open")
               + Dialogue("0:00:05.00", "0:00:06.00", QString::fromUtf8("你好{\\i1}, world\\N"));
    // Read in two halves at once; the lines around the middle are of every kind.
    QString large = EventsHeader;
    for (int i = 0; i < 30000; ++i) {
        const QString time = QStringLiteral("0:%1:%2.00")
                                 .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        if (i % 997 == 0 || (i >= 14998 && i <= 15002))
            large += i % 2 ? QStringLiteral("Comment: 0,%1,%1,Default,,0,0,0,,c\n").arg(time)
                           : QStringLiteral("; note\n");
        else
            large += Dialogue(time, "9:00:00.00", QStringLiteral("{\\i1}%1\\N行").arg(i));
    }
    QTest::newRow("large script") << large;
    // These last rows read with no columns, no events section or no text at all.
    QTest::newRow("no Format line") << "[Events]\n" + Dialogue("0:00:01.00", "0:00:02.00", "x");
    QTest::newRow("Format line without columns") << "[Events]\nFormat:\n" + Dialogue("0:00:01.00", "0:00:02.00", "x");
    QTest::newRow("no events section") << "[Script Info]\nTitle: none\n";
    QTest::newRow("empty") << QString();
}

void TestSsaModelAgreement::readsTheDialogueAsTheModelDoes()
{
    QFETCH(QString, script);
    TSrtFromSsaSubTitleData data;
    data.TextContent().SetText(script);
    data.ParseContent();
    TSrtSubTitleDataTable &table = *data.SrtSubTitle();
    // Index names are off while reading, so the table is compared in the order records were added;
    // they are turned back on before VerifyBalanced.
    table.DisableIndexFieldNames();
    QCOMPARE(SrtRecords(table), ModelRecords(script));
    table.EnableIndexFieldNames();
    VerifyBalanced(table);
}

void TestSsaModelAgreement::subTitlesLoadedForImportComeInTableOrder_data()
{
    // Reuses every reading row and adds rows whose events are out of time order, so the order of
    // the loaded table matters.
    readsTheDialogueAsTheModelDoes_data();
    QTest::newRow("equal times in file order, ends deciding equal starts")
        << EventsHeader + Dialogue("0:00:05.00", "0:00:06.00", "c") + Dialogue("0:00:01.00", "0:00:03.00", "b")
               + Dialogue("0:00:05.00", "0:00:06.00", "d") + Dialogue("0:00:01.00", "0:00:02.00", "a")
               + Dialogue("0:00:05.00", "0:00:05.50", "before c");
    QTest::newRow("reversed") << EventsHeader + Dialogue("0:00:04.00", "0:00:05.00", "4") + Dialogue("0:00:03.00", "0:00:04.00", "3")
                                     + Dialogue("0:00:02.00", "0:00:03.00", "2") + Dialogue("0:00:01.00", "0:00:02.00", "1");
    QTest::newRow("times past 99 hours sort as text")
        << EventsHeader + Dialogue("100:00:00.00", "100:00:01.00", "100 h") + Dialogue("99:00:00.00", "99:00:01.00", "99 h")
               + Dialogue("11:00:00.00", "11:00:01.00", "11 h") + Dialogue("9:00:00.00", "9:00:01.00", "9 h");
    QString mostlyInOrder = EventsHeader;
    for (int i = 0; i < 40; ++i) {
        // For i % 9 == 4, that is i = 4, 13, 22 and 31, the second becomes 60 - i; i = 13 starts
        // at 0:00:47.
        const int second = i % 9 == 4 ? 60 - i : i;   // a few out of place
        mostlyInOrder += Dialogue(QStringLiteral("0:00:%1.00").arg(second, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("0:01:00.00"), QString::number(i));
    }
    QTest::newRow("mostly in order") << mostlyInOrder;
}

// The import appends these in the order the loaded file's table shows its records.
void TestSsaModelAgreement::subTitlesLoadedForImportComeInTableOrder()
{
    QFETCH(QString, script);
    QVERIFY(FDir.isValid());
    const QString path = FDir.filePath(QStringLiteral("script.ass"));
    QVERIFY(WriteAll(path, script.toUtf8()));
    TSrtFromSsaSubTitleFile loaded;
    // Loads the whole file into a table whose record order is the reference.
    loaded.LoadFromFile(path);

    TSrtFromSsaSubTitleFile file;
    QCOMPARE(RecordList(file.LoadSubTitles(path)), SrtRecords(*loaded.SrtData()->SrtSubTitle()));
    // LoadSubTitles keeps the file name but leaves its own table empty.
    QCOMPARE(file.FileName(), path);
    QCOMPARE(file.SrtData()->SrtSubTitle()->RecordCount(), 0);
}

void TestSsaModelAgreement::writesTheScriptTheModelWrites_data()
{
    QTest::addColumn<QList<TRecord>>("records");
    QTest::addColumn<bool>("lastInsertedFirst");
    // The hour count 2147483647 is the largest 32-bit int, and "garbage" and "" are unreadable
    // times.
    QTest::newRow("times past ten hours and times out of layout")
        << QList<TRecord>{{"10:00:00,000", "123:04:05,678", "a"}, {"1:02:03,456", "00:60:00,000", "b"},
                          {"garbage", "", "c"}, {"00:00:01.500", "2147483647:59:59,999", "d"},
                          {"99:59:59,999", "00:00:00,009", "e"}}
        << false;
    QTest::newRow("line breaks of every kind and commas")
        << QList<TRecord>{{"00:00:01,000", "00:00:02,000", "a\r\nb\rc\nd"}, {"00:00:02,000", "00:00:03,000", "\r\n\r\n"},
                          {"00:00:03,000", "00:00:04,000", "a\n\rb\r"}, {"00:00:04,000", "00:00:05,000", "x, {y}, \\N"},
                          {"00:00:05,000", "00:00:06,000", QString::fromUtf8("中文\r\n")}}
        << false;
    // The last record is put first while keeping No 3, so writing shows whether the order of
    // adding or the table's position decides the event order.
    QTest::newRow("order of adding, one inserted before the others")
        << QList<TRecord>{{"00:00:05,000", "00:00:06,000", "added first"}, {"00:00:01,000", "00:00:02,000", "second"},
                          {"00:00:09,000", "00:00:10,000", "inserted first"}}
        << true;
    QList<TRecord> outgrowing;   // longer than the usual lines the text is first sized for
    // Each record holds ten LFs and i x's, and the times are oversized.
    for (int i = 0; i < 60; ++i)
        outgrowing.append({"2147483647:59:59,999", "1000:00:00,000", QString(10, u'\n') + QString(i, u'x')});
    QTest::newRow("lone line breaks and long times past the first estimate") << outgrowing << false;
    QTest::newRow("empty table") << QList<TRecord>{} << false;
}

void TestSsaModelAgreement::writesTheScriptTheModelWrites()
{
    QFETCH(QList<TRecord>, records);
    QFETCH(bool, lastInsertedFirst);
    TSrtToSsaSubTitleData data;
    TSrtSubTitleDataTable &table = *data.SrtSubTitle();
    Fill(table, records, lastInsertedFirst);
    const QString expected = ModelScript(table);
    // Moves the cursor to the first record; the RecNo check after serializing shows that writing
    // leaves it there.
    table.First();

    data.SerializeContent();
    // The model writes the events section; the script's information and style come before it.
    const QString written = data.TextContent().Text();
    // The written script ends its lines with CRLF.
    const qsizetype events = written.indexOf(QStringLiteral("[Events]\r\n"));
    QVERIFY(written.startsWith(QStringLiteral("[Script Info]\r\n")) && events > 0);
    QCOMPARE(written.sliced(events), expected);
    // The expected line count is the lines before "[Events]", plus one line per record, plus 2 for
    // the "[Events]" and Format lines; three records after N header lines gives N + 5.
    QCOMPARE(data.TextContent().Count(), written.first(events).count(QStringLiteral("\r\n")) + records.size() + 2);
    // An empty table reports RecNo -1.
    QCOMPARE(table.RecNo(), records.isEmpty() ? -1 : 1);
    VerifyBalanced(table);
}

// A file is written a thousand or so records at a time; the pieces join to the same script.
void TestSsaModelAgreement::savedFileHoldsTheScriptAcrossPieces()
{
    QList<TRecord> records;
    // Every 7th record starts at 1:02:03,456 and every 3rd holds CRLF and CJK text; i = 21 is
    // both.
    for (int i = 0; i < 2500; ++i)
        records.append({i % 7 == 0 ? QStringLiteral("1:02:03,456") : QStringLiteral("00:00:01,000"),
                         QStringLiteral("00:00:02,500"),
                         i % 3 == 0 ? QStringLiteral("第 %1 行\r\nline").arg(i) : QStringLiteral("text %1").arg(i)});
    TSrtToSsaSubTitleData data;
    TSrtSubTitleDataTable &table = *data.SrtSubTitle();
    Fill(table, records, true);
    const QString expected = ModelScript(table);
    // Puts the cursor at record 42 so the check after saving shows that SaveToFile keeps it there.
    table.SetRecNo(42);

    const QString path = FDir.filePath(QStringLiteral("pieces.ssa"));
    data.SaveToFile(path);
    TTextLines saved;
    // Reads the file back with the encoding the data reports, so the text compares character by
    // character.
    saved.LoadFromFile(path, data.TextContent().Encoding());
    const QString text = saved.Text();
    QCOMPARE(text.sliced(text.indexOf(QStringLiteral("[Events]\r\n"))), expected);
    QCOMPARE(table.RecNo(), 42);
    VerifyBalanced(table);
}

CUEMILL_TEST_GUILESS_MAIN(TestSsaModelAgreement)
#include "tst_ssamodelagreement.moc"
