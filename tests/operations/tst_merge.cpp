/*
 * Tests the three merge executers, which pair each subtitle in an SRT or ASS file with a record of
 * the table by order, by number or by equal start time. Each test fills FTable and writes an
 * import file into a fresh temporary folder with WriteImport. Merge then builds the chosen
 * executer through MakeExecuter, sets the time mode, separator, position and unmatched flag, then
 * the file name, and calls Merge(). Results are compared as "no|from|to|text" strings. Most tests
 * also check that the current record, the filter and the staged edits end as they began. init
 * clears the table and its filter before every test, so no test sees another's records.
 */
#include "SrtFixture.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "core/Errors.h"
#include "operations/SrtFileNoMergeExecuter.h"
#include "operations/SrtFileSequenceMergeExecuter.h"
#include "operations/SrtFileTimeFromMergeExecuter.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Selects the executer class MakeExecuter builds; it is registered as a metatype further down so
// it can serve as a QTest data column.
enum TPairing { pBySequence, pByNo, pByTimeFrom };

// Tests pass brace lists that fill these fields in declaration order, so any trailing fields they
// omit keep the defaults here: editing times, a line break, append after and no unmatched import.
struct TMergeSettings {
    TSrtTimeMergeMode TimeMode = tgmEditingTime;
    QString Separator = SrtTable::LineBreak;
    MergePosition Position = mpAppendAfter;
    bool ImportUnmatched = false;
};

std::unique_ptr<TFileMergeExecuterBase> MakeExecuter(TPairing pairing, TSrtSubTitleDataTable *table)
{
    switch (pairing) {
    case pBySequence: return std::make_unique<TFileSequenceMergeExecuter>(table);
    case pByNo: return std::make_unique<TFileNoMergeExecuter>(table);
    case pByTimeFrom: return std::make_unique<TFileTimeFromMergeExecuter>(table);
    }
    return nullptr;
}

// Seconds as an SRT time: "2.5" is 00:00:02,500.
QString Sec(double seconds)
{
    TSrtTimeManager time;
    // qRound takes the nearest millisecond, so Sec(1.001) is 1001 ms and Sec(0.5) is 500 ms.
    time.SetTotalMilliSeconds(qRound(seconds * 1000));
    return time.ToString();
}

// Builds SRT text with CRLF line ends: "no", then "from --> to", then the text, with one blank
// line between blocks. Numbers are written exactly as given, so tests can use unordered or
// repeated numbers. An empty list gives an empty file.
QByteArray SrtText(const QList<TSrtRow> &rows)
{
    QStringList blocks;
    for (const TSrtRow &row : rows)
        blocks << QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n").arg(row.No).arg(row.From, row.To, row.Text);
    return blocks.join(QStringLiteral("\r\n")).toUtf8();
}

// The records of the whole table, filter or not, as "no|from|to|text".
QStringList AllRecords(TSrtSubTitleDataTable &table)
{
    TFilterBackedUp filter(table);
    // With filtering off, SrtRecords also lists the records the filter hides.
    table.SetFiltered(false);
    return SrtRecords(table);
}

} // namespace

Q_DECLARE_METATYPE(TPairing)

class TestMerge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pairsTextsAndTimes_data();
    void pairsTextsAndTimes();
    void midTimeRoundsHalvesToEven_data();
    void midTimeRoundsHalvesToEven();
    void importedTimesApplyAfterTheWalk();
    void byNumberReachesRecordsTheFilterHides();
    void byNumberAppendsOnceAndMergesLaterOnesIntoIt();
    void byTimeFromStartsAtTheCurrentRecord();
    void byTimeFromAppendsFromWhereTheWalkStopped();
    void textsLeavingTheFilterDoNotShiftThePairs();
    void mergesTheDialogueOfAnAssScript();
    void unreadableFileChangesNothing();

private:
    QString WriteImport(const QList<TSrtRow> &rows, const QString &name = QStringLiteral("import.srt"));
    void Merge(TPairing pairing, const QString &fileName, const TMergeSettings &settings = {});

    // Held by pointer so that init can replace it for every test; the previous folder is deleted
    // with its files when the old QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> FDir;
    // Shared by all test functions and reset in init.
    TSrtSubTitleDataTable FTable;
};

void TestMerge::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    // Both the records and the filter are cleared, because a filter set by an earlier test would
    // hide records from the next one.
    FTable.Clear();
    FTable.ClearFilter();
}

QString TestMerge::WriteImport(const QList<TSrtRow> &rows, const QString &name)
{
    const QString fileName = FDir->filePath(name);
    // qFatal stops the whole run, because QVERIFY cannot be used in a function that returns a
    // value.
    if (!WriteAll(fileName, SrtText(rows)))
        qFatal("cannot write %s", qPrintable(fileName));
    return fileName;
}

void TestMerge::Merge(TPairing pairing, const QString &fileName, const TMergeSettings &settings)
{
    // The executer lives only for this call. Every setting is applied before the import file is
    // named and Merge runs.
    auto executer = MakeExecuter(pairing, &FTable);
    executer->SetTimeMergeMode(settings.TimeMode);
    executer->SetSeparator(settings.Separator);
    executer->SetMergePosition(settings.Position);
    executer->SetImportUnmatched(settings.ImportUnmatched);
    executer->SetImportFileName(fileName);
    executer->Merge();
}

void TestMerge::pairsTextsAndTimes_data()
{
    QTest::addColumn<TPairing>("pairing");
    QTest::addColumn<int>("timeMode");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("importUnmatched");
    QTest::addColumn<QList<TSrtRow>>("imported");
    QTest::addColumn<QStringList>("expected");

    // The editing table of every row: A, B and C, one second each, numbered 1 to 3.
    const QList<TSrtRow> ab = {{1, Sec(1.5), Sec(2), "a"}, {2, Sec(2.5), Sec(3), "b"}};
    // Sequence pairing starts at the first record even though the current record is B. Editing
    // times keep A's 1–2 s. The expected strings show a stored line break as the four characters
    // \r\n.
    QTest::newRow("sequence, after, line break")
        << pBySequence << int(tgmEditingTime) << QStringLiteral("\r\n") << int(mpAppendAfter) << false << ab
        << QStringList{"1|00:00:01,000|00:00:02,000|A\\r\\na", "2|00:00:02,000|00:00:03,000|B\\r\\nb",
                       "3|00:00:03,000|00:00:04,000|C"};
    QTest::newRow("sequence, before, no separator")
        << pBySequence << int(tgmEditingTime) << QString() << int(mpInsertBefore) << false << ab
        << QStringList{"1|00:00:01,000|00:00:02,000|aA", "2|00:00:02,000|00:00:03,000|bB",
                       "3|00:00:03,000|00:00:04,000|C"};
    // The imported rows are taken by start time: x 0.5, z 2.5, y 10, w 20. So A gets x, B gets z
    // and C gets y, and w, left over, is appended with its own number 5 and times.
    QTest::newRow("sequence, more imported, unmatched appended")
        << pBySequence << int(tgmEditingTime) << QStringLiteral("+") << int(mpAppendAfter) << true
        << QList<TSrtRow>{{7, Sec(0.5), Sec(1), "x"}, {8, Sec(10), Sec(11), "y"}, {9, Sec(2.5), Sec(2.7), "z"},
                          {5, Sec(20), Sec(21), "w"}}
        << QStringList{"1|00:00:01,000|00:00:02,000|A+x", "2|00:00:02,000|00:00:03,000|B+z",
                       "3|00:00:03,000|00:00:04,000|C+y", "5|00:00:20,000|00:00:21,000|w"};
    // With importing times, A to C take x, y and z's times (5–6, 7–8 and 9–10 s). The leftover w
    // is dropped because unmatched records are not imported.
    QTest::newRow("sequence, unmatched not appended")
        << pBySequence << int(tgmImportingTime) << QStringLiteral("+") << int(mpAppendAfter) << false
        << QList<TSrtRow>{{7, Sec(5), Sec(6), "x"}, {8, Sec(7), Sec(8), "y"}, {9, Sec(9), Sec(10), "z"},
                          {5, Sec(20), Sec(21), "w"}}
        << QStringList{"1|00:00:05,000|00:00:06,000|A+x", "2|00:00:07,000|00:00:08,000|B+y",
                       "3|00:00:09,000|00:00:10,000|C+z"};
    // Mid time averages each bound: record 1 gets (1+0)/2 = 0.5 s to (2+1)/2 = 1.5 s, and record 3
    // gets 3.5–4.5 s. B has no imported number 2 and stays as it is.
    QTest::newRow("number, midpoint")
        << pByNo << int(tgmMidTime) << QStringLiteral("/") << int(mpInsertBefore) << false
        << QList<TSrtRow>{{3, Sec(4), Sec(5), "c"}, {1, Sec(0), Sec(1), "a"}}
        << QStringList{"1|00:00:00,500|00:00:01,500|a/A", "2|00:00:02,000|00:00:03,000|B",
                       "3|00:00:03,500|00:00:04,500|c/C"};
    // Number 2 merges into B but keeps B's times. Number 4 has no partner and is appended, and
    // since the view is ordered by start time, its 0.2 s puts it first.
    QTest::newRow("number, unmatched appended with its number")
        << pByNo << int(tgmEditingTime) << QStringLiteral("/") << int(mpAppendAfter) << true
        << QList<TSrtRow>{{2, Sec(9), Sec(9.5), "b"}, {4, Sec(0.2), Sec(0.4), "d"}}
        << QStringList{"4|00:00:00,200|00:00:00,400|d", "1|00:00:01,000|00:00:02,000|A",
                       "2|00:00:02,000|00:00:03,000|B/b", "3|00:00:03,000|00:00:04,000|C"};
    // The walk starts at A (1 s), which has no partner. B (2 s) takes b with b's times, "skipped"
    // at 2.5 s matches nothing, and C takes c at 3 s. The walk stops on c, so c is appended again
    // while "skipped" is not.
    QTest::newRow("start time, imported times")
        << pByTimeFrom << int(tgmImportingTime) << QStringLiteral("/") << int(mpAppendAfter) << true
        << QList<TSrtRow>{{1, Sec(2), Sec(2.4), "b"}, {2, Sec(2.5), Sec(2.6), "skipped"}, {3, Sec(3), Sec(9), "c"}}
        << QStringList{"1|00:00:01,000|00:00:02,000|A", "2|00:00:02,000|00:00:02,400|B/b",
                       "3|00:00:03,000|00:00:09,000|C/c", "3|00:00:03,000|00:00:09,000|c"};
    // Start times must be equal to the millisecond: 1.001 s never pairs with A's 1.000 s, so
    // nothing changes.
    QTest::newRow("start time, nothing equal")
        << pByTimeFrom << int(tgmMidTime) << QStringLiteral("/") << int(mpAppendAfter) << false
        << QList<TSrtRow>{{1, Sec(1.001), Sec(2), "a"}}
        << QStringList{"1|00:00:01,000|00:00:02,000|A", "2|00:00:02,000|00:00:03,000|B",
                       "3|00:00:03,000|00:00:04,000|C"};
    // The first imported text is empty, yet A still gains the separator. The two equal start times
    // keep their file order, so b goes to B.
    QTest::newRow("empty existing text keeps the separator")
        << pBySequence << int(tgmEditingTime) << QStringLiteral("\r\n") << int(mpAppendAfter) << false
        << QList<TSrtRow>{{1, Sec(0), Sec(1), ""}, {2, Sec(0), Sec(1), "b"}}
        << QStringList{"1|00:00:01,000|00:00:02,000|A\\r\\n", "2|00:00:02,000|00:00:03,000|B\\r\\nb",
                       "3|00:00:03,000|00:00:04,000|C"};
    // An empty file changes nothing, even with unmatched import on.
    QTest::newRow("empty import file")
        << pBySequence << int(tgmImportingTime) << QStringLiteral("+") << int(mpAppendAfter) << true
        << QList<TSrtRow>{}
        << QStringList{"1|00:00:01,000|00:00:02,000|A", "2|00:00:02,000|00:00:03,000|B",
                       "3|00:00:03,000|00:00:04,000|C"};
}

void TestMerge::pairsTextsAndTimes()
{
    QFETCH(TPairing, pairing);
    QFETCH(int, timeMode);
    QFETCH(QString, separator);
    QFETCH(int, position);
    QFETCH(bool, importUnmatched);
    QFETCH(QList<TSrtRow>, imported);
    QFETCH(QStringList, expected);

    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}, {3, Sec(3), Sec(4), "C"}});
    // Sequence and number pairing are shown not to start at record 2. Start-time pairing begins at
    // the current record, so it is moved back to the first.
    FTable.SetRecNo(2);
    if (pairing == pByTimeFrom)
        FTable.First();
    // Merge must leave the cursor where it found it.
    const int recNo = FTable.RecNo();
    Merge(pairing, WriteImport(imported),
          {TSrtTimeMergeMode(timeMode), separator, MergePosition(position), importUnmatched});

    QCOMPARE(SrtRecords(FTable), expected);
    QCOMPARE(FTable.RecNo(), recNo);
    // No edit may be left pending once Merge returns.
    QVERIFY(NothingStaged(FTable));
    VerifyBalanced(FTable);
}

void TestMerge::midTimeRoundsHalvesToEven_data()
{
    QTest::addColumn<QString>("editing");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("expected");
    // 1000 and 1001 ms average to 1000.5, which rounds to the even 1000. Likewise 3000 and 3003
    // give 3001.5, which rounds to 3002.
    QTest::newRow("1000.5 down to even") << "00:00:01,000" << "00:00:01,001" << "00:00:01,000";
    QTest::newRow("3001.5 up to even") << "00:00:03,000" << "00:00:03,003" << "00:00:03,002";
    QTest::newRow("whole") << "00:00:01,000" << "00:00:03,000" << "00:00:02,000";
    QTest::newRow("0.5 down to even") << "00:00:00,000" << "00:00:00,001" << "00:00:00,000";
    // 3599999 and 3600002 ms average to 3600000.5, which rounds to 3600000, exactly one hour.
    QTest::newRow("across an hour") << "00:59:59,999" << "01:00:00,002" << "01:00:00,000";
}

void TestMerge::midTimeRoundsHalvesToEven()
{
    QFETCH(QString, editing);
    QFETCH(QString, imported);
    QFETCH(QString, expected);
    FillSrt(FTable, {{1, editing, "02:00:00,000", "A"}});
    // Both records end at 02:00:00,000, so only the start time can differ.
    Merge(pBySequence, WriteImport({{1, imported, "02:00:00,000", "a"}}), {tgmMidTime});
    QCOMPARE(FTable.ValueAt(1, SrtTable::FieldTimeFrom).Text(), expected);
}

// Were the imported times applied at once, the first record would jump behind the others and
// the walk would pair it again or lose the rest.
void TestMerge::importedTimesApplyAfterTheWalk()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}, {3, Sec(3), Sec(4), "C"}});
    // Sorted by start time, the rows x (5 s), y (7 s) and z (9 s) pair with A, B and C in that
    // order.
    Merge(pBySequence, WriteImport({{1, Sec(9), Sec(9.5), "z"}, {2, Sec(7), Sec(7.5), "y"}, {3, Sec(5), Sec(5.5), "x"}}),
          {tgmImportingTime, QStringLiteral("+")});
    QCOMPARE(SrtRecords(FTable), (QStringList{"1|00:00:05,000|00:00:05,500|A+x", "2|00:00:07,000|00:00:07,500|B+y",
                                              "3|00:00:09,000|00:00:09,500|C+z"}));
}

void TestMerge::byNumberReachesRecordsTheFilterHides()
{
    // Two records share number 2, and the filter shows only texts starting with "t": two and
    // three.
    FillSrt(FTable, {{1, Sec(1), Sec(2), "one"}, {2, Sec(2), Sec(3), "two"}, {2, Sec(3), Sec(4), "deux"},
                     {3, Sec(4), Sec(5), "three"}});
    const QString filter = QStringLiteral("content LIKE 't%'");
    FTable.SetFilter(filter);
    FTable.SetFiltered(true);
    FTable.SetRecNo(2);
    // Number 2 is merged into both records numbered 2, including the hidden "deux". "vier" is
    // appended, but the filter hides it because it does not start with "t".
    Merge(pByNo, WriteImport({{2, Sec(8), Sec(9), "zwei"}, {4, Sec(0), Sec(0.5), "vier"}}),
          {tgmEditingTime, QStringLiteral("/"), mpAppendAfter, true});

    // The filter, its on state and the current record must all be as they were before the merge.
    QCOMPARE(FTable.Filter(), filter);
    QVERIFY(FTable.Filtered());
    QCOMPARE(SrtRecords(FTable), (QStringList{"2|00:00:02,000|00:00:03,000|two/zwei", "3|00:00:04,000|00:00:05,000|three"}));
    QCOMPARE(FTable.RecNo(), 2);
    QCOMPARE(AllRecords(FTable),
             (QStringList{"4|00:00:00,000|00:00:00,500|vier", "1|00:00:01,000|00:00:02,000|one",
                          "2|00:00:02,000|00:00:03,000|two/zwei", "2|00:00:03,000|00:00:04,000|deux/zwei",
                          "3|00:00:04,000|00:00:05,000|three"}));
    VerifyBalanced(FTable);
}

// Imported numbers that repeat: the editing record takes each in turn (the last one's times),
// and an unmatched number is appended once, the later ones merging into the appended record.
void TestMerge::byNumberAppendsOnceAndMergesLaterOnesIntoIt()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}});
    // B takes x, then y, and ends with y's 6–7 s. Number 4 is appended from p (7–8 s), then q is
    // merged into it, giving p/q at 8–9 s. n is appended and sorts first at 0 s.
    Merge(pByNo,
          WriteImport({{2, Sec(5), Sec(6), "x"}, {4, Sec(7), Sec(8), "p"}, {2, Sec(6), Sec(7), "y"},
                       {4, Sec(8), Sec(9), "q"}, {9, Sec(0), Sec(0.5), "n"}}),
          {tgmImportingTime, QStringLiteral("/"), mpAppendAfter, true});
    QCOMPARE(SrtRecords(FTable),
             (QStringList{"9|00:00:00,000|00:00:00,500|n", "1|00:00:01,000|00:00:02,000|A",
                          "2|00:00:06,000|00:00:07,000|B/x/y", "4|00:00:08,000|00:00:09,000|p/q"}));
}

void TestMerge::byTimeFromStartsAtTheCurrentRecord()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}, {3, Sec(2), Sec(4), "C"}, {4, Sec(5), Sec(6), "D"}});
    // B and C both start at 2 s, and no table record starts at 3 s.
    const QString fileName = WriteImport({{1, Sec(1), Sec(3), "a"}, {2, Sec(2), Sec(3), "b"}, {3, Sec(3), Sec(4), "c"}});
    FTable.SetRecNo(2);
    Merge(pByTimeFrom, fileName, {tgmEditingTime, QStringLiteral("/"), mpAppendAfter, true});
    // a is never paired because the walk starts at B. Both B and C take b, and nothing is
    // appended.
    QCOMPARE(SrtTexts(FTable), (QStringList{"A", "B/b", "C/b", "D"}));

    FTable.Last();
    // From D (5 s) no imported row has an equal start, so a second merge leaves every text as it
    // was.
    Merge(pByTimeFrom, fileName, {tgmEditingTime, QStringLiteral("/"), mpAppendAfter, true});
    QCOMPARE(SrtTexts(FTable), (QStringList{"A", "B/b", "C/b", "D"}));
}

// The imported record the walk stopped on counts as unmatched even when it was just merged.
void TestMerge::byTimeFromAppendsFromWhereTheWalkStopped()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}});
    // A (1 s) has no partner and B takes b. Because the table ends while the walk is still on b,
    // both b (number 7) and z (number 8) are appended.
    Merge(pByTimeFrom, WriteImport({{7, Sec(2), Sec(2.5), "b"}, {8, Sec(9), Sec(10), "z"}}),
          {tgmEditingTime, QStringLiteral("/"), mpAppendAfter, true});
    QCOMPARE(SrtRecords(FTable),
             (QStringList{"1|00:00:01,000|00:00:02,000|A", "7|00:00:02,000|00:00:02,500|b",
                          "2|00:00:02,000|00:00:03,000|B/b", "8|00:00:09,000|00:00:10,000|z"}));
}

// Merged texts that no longer start like the filter asks leave the view; the walk still pairs
// the k-th shown record with the k-th imported one and leaves hidden ones alone.
void TestMerge::textsLeavingTheFilterDoNotShiftThePairs()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A1"}, {2, Sec(2), Sec(3), "B"}, {3, Sec(3), Sec(4), "A2"},
                     {4, Sec(4), Sec(5), "A3"}});
    // Only A1, A2 and A3 are shown. B is hidden and must come out of the merge untouched.
    FTable.SetFilter(QStringLiteral("content LIKE 'A%'"));
    FTable.SetFiltered(true);
    const QList<TSrtRow> imported = {{1, Sec(1), Sec(2), "x"}, {2, Sec(2), Sec(3), "y"}, {3, Sec(4), Sec(5), "z"}};
    // Inserting before makes the texts x/A1, y/A2 and z/A3, which no longer start with A.
    Merge(pBySequence, WriteImport(imported), {tgmEditingTime, QStringLiteral("/"), mpInsertBefore});
    QCOMPARE(AllRecords(FTable).join(u' '),
             QStringLiteral("1|00:00:01,000|00:00:02,000|x/A1 2|00:00:02,000|00:00:03,000|B "
                            "3|00:00:03,000|00:00:04,000|y/A2 4|00:00:04,000|00:00:05,000|z/A3"));

    FTable.ClearFilter();
    // After the first merge, A4 is the only text that starts with A, so it is the only record
    // shown.
    FillSrt(FTable, {{5, Sec(4), Sec(5), "A4"}});
    FTable.SetFilter(QStringLiteral("content LIKE 'A%'"));
    FTable.SetFiltered(true);
    FTable.First();
    // A4 starts at 4 s, as z does, so start-time pairing gives it z.
    Merge(pByTimeFrom, WriteImport(imported), {tgmEditingTime, QStringLiteral("/"), mpInsertBefore});
    QCOMPARE(AllRecords(FTable).last(), QStringLiteral("5|00:00:04,000|00:00:05,000|z/A4"));
    VerifyBalanced(FTable);
}

void TestMerge::mergesTheDialogueOfAnAssScript()
{
    // The Comment line is not a dialogue line and is not imported. The dialogue lines are out of
    // time order, and one of them holds {\i1} style tags and a \N break.
    const QByteArray script =
        "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
        "Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,note\r\n"
        "Dialogue: 0,0:00:02.00,0:00:02.50,Default,,0,0,0,,{\\i1}second{\\i0}\r\n"
        "Dialogue: 0,0:00:01.00,0:00:01.50,Default,,0,0,0,,first\\Nline\r\n";
    // The upper-case extension is still read as an ASS script.
    const QString fileName = FDir->filePath(QStringLiteral("import.ASS"));
    QVERIFY(WriteAll(fileName, script));
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}, {2, Sec(2), Sec(3), "B"}});
    Merge(pBySequence, fileName, {tgmImportingTime, QStringLiteral("/")});
    // By start time, "first" (1.00 s) pairs with A and "second" (2.00 s) with B. The style tags
    // are dropped, \N becomes a stored line break, and the centisecond times become 1.000–1.500 s
    // and 2.000–2.500 s.
    QCOMPARE(SrtRecords(FTable), (QStringList{"1|00:00:01,000|00:00:01,500|A/first\\r\\nline",
                                              "2|00:00:02,000|00:00:02,500|B/second"}));
}

void TestMerge::unreadableFileChangesNothing()
{
    FillSrt(FTable, {{1, Sec(1), Sec(2), "A"}});
    const QStringList before = SrtRecords(FTable);
    const QString missing = FDir->filePath(QStringLiteral("missing.srt"));
    TFileSequenceMergeExecuter executer(&FTable);
    try {
        // The file is read when it is named, so a missing file throws here, before Merge could
        // run.
        executer.SetImportFileName(missing);
        QFAIL("a missing file must not load");
    } catch (const EFileError &error) {
        // The error message has to name the file that failed.
        QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("missing.srt")));
    }
    QCOMPARE(SrtRecords(FTable), before);
    VerifyBalanced(FTable);
}

CUEMILL_TEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
