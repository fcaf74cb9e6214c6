/*
 * Checks that the bulk operations AppendRecords and NumberRecords leave a test table exactly as
 * the one-record-at-a-time Append/Post or Edit/Post walk would, and that a bulk fill which throws
 * leaves the table untouched. Each comparison builds two identically filled tables. It drives one
 * the slow way and the other in bulk, then compares TTableState snapshots. A snapshot covers the
 * filtered and unfiltered id order, the cursor position and flags, and how many AfterPost calls
 * ran. Data rows vary sorting, filter and starting position.
 */
#include "TestMain.h"
#include "TestTable.h"
#include "core/Errors.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// One record for Append/Post or AppendRecords to add: Key and Text fill the key and text fields,
// while the id comes from NewId.
struct TNewRecord {
    QString Key;
    QString Text;
};

// What a test compares of two tables after the same changes.
struct TTableState {
    QList<int> View;
    QList<int> All;
    int RecNo;
    bool Bof;
    bool Eof;
    int Posts;

    // Defaulted memberwise comparison, so one QCOMPARE on two states checks every field at once.
    bool operator==(const TTableState &) const = default;
};

// QCOMPARE prints a TTableState through this overload when states differ; QTest frees the qstrdup
// copy it returns.
char *toString(const TTableState &state)
{
    auto ids = [](const QList<int> &list) {
        QStringList texts;
        for (int id : list)
            texts << QString::number(id);
        return texts.join(u',');
    };
    return qstrdup(QStringLiteral("view %1 | all %2 | recNo %3 bof %4 eof %5 posts %6")
                       .arg(ids(state.View), ids(state.All))
                       .arg(state.RecNo).arg(state.Bof).arg(state.Eof).arg(state.Posts)
                       .toUtf8().constData());
}

// Reads the filtered view, cursor and flags first, then lifts the filter only long enough to read
// every record's id in order, and calls RestoreFilter so the test goes on with the filtered table.
TTableState StateOf(TTestTable &table, int posts)
{
    TTableState state{table.ViewIds(), {}, table.RecNo(), table.Bof(), table.Eof(), posts};
    table.BackupFilter();
    table.SetFiltered(false);
    state.All = table.ViewIds();
    table.RestoreFilter();
    return state;
}

// Ids 1 to 5 at keys b, d, d, f, h, texts "k" on the even ones.
void FillFive(TTestTable &table)
{
    const QStringList keys{"b", "d", "d", "f", "h"};
    for (int i = 0; i < keys.size(); ++i)
        table.AddRecord(i + 1, keys[i], (i + 1) % 2 == 0 ? QStringLiteral("k") : QStringLiteral("x"));
}

// The id says which record it was and what RecordCount() its Append saw.
int NewId(int index, int recordCount)
{
    // Index 2 whose Append saw three records gives 303: the hundreds tell the records apart and
    // the units keep the count.
    return 100 * (index + 1) + recordCount;
}

} // namespace

Q_DECLARE_METATYPE(QList<TNewRecord>)

class TestDataTableBulk : public QObject {
    Q_OBJECT

private slots:
    void appendRecordsIsPostingOneByOne_data();
    void appendRecordsIsPostingOneByOne();
    void failedFillAddsNothing();
    void numberRecordsIsTheWalk_data();
    void numberRecordsIsTheWalk();
};

void TestDataTableBulk::appendRecordsIsPostingOneByOne_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("startRecNo");
    QTest::addColumn<QList<TNewRecord>>("records");
    const QList<TNewRecord> mixed{{"e", "k"}, {"a", "x"}, {"d", "k"}, {"h", "k"}, {"c", "x"}};
    QTest::newRow("sorted, among equal keys") << true << "" << 2 << mixed;
    QTest::newRow("insertion order") << false << "" << 4 << mixed;
    QTest::newRow("filter passes some, not the last") << true << "text LIKE '%k%'" << 1 << mixed;
    QTest::newRow("filter passes none") << true << "text = 'none'" << 0 << mixed;
    // Index 0 and 1 give ids below 303, and index 3 gives one above it, for counts this small.
    // Index 2 passes only if its Append saw more than three records, so bulk must hand its fill
    // the same count that Append saw.
    QTest::newRow("filter on the count each Append sees") << true << "id > 303" << 1
                                                          << QList<TNewRecord>{{"a", ""}, {"z", ""}, {"c", ""}, {"c", ""}};
    QTest::newRow("nothing to add") << true << "" << 3 << QList<TNewRecord>{};
}

void TestDataTableBulk::appendRecordsIsPostingOneByOne()
{
    QFETCH(bool, sorted);
    QFETCH(QString, filter);
    QFETCH(int, startRecNo);
    QFETCH(QList<TNewRecord>, records);
    TTestTable single(sorted);
    TTestTable bulk(sorted);
    int singlePosts = 0;
    int bulkPosts = 0;
    for (TTestTable *table : {&single, &bulk}) {
        FillFive(*table);
        table->SetFilter(filter);
        table->SetFiltered(!filter.isEmpty());
        // Row value 0, or a position past the filtered count, leaves the cursor where filtering
        // put it; both tables get the same treatment.
        if (startRecNo > 0 && startRecNo <= table->RecordCount())
            table->SetRecNo(startRecNo);
    }
    // Hooked after setup, so the counters see only the appends below.
    single.SetAfterPost([&](TDataTable &) { ++singlePosts; });
    bulk.SetAfterPost([&](TDataTable &) { ++bulkPosts; });

    for (int i = 0; i < records.size(); ++i) {
        single.Append();
        // The count is read after Append and before Post; the ids only agree if the bulk fill's
        // recordCount is taken at that same moment.
        single.Fields(TTestTable::FieldId).SetAsInteger(NewId(i, single.RecordCount()));
        single.Fields(TTestTable::FieldKey).SetAsString(records[i].Key);
        single.Fields(TTestTable::FieldText).SetAsString(records[i].Text);
        single.Post();
    }
    // Spying starts after the single table's loop and only on the bulk table, so it counts just
    // the signals AppendRecords emits.
    QSignalSpy changes(&bulk, &TDataTable::DataChanged);
    int index = 0;
    // The fill is given no record index, so index counts calls; this relies on AppendRecords
    // calling the fill once per record, in order.
    bulk.AppendRecords(int(records.size()), [&](TFieldValue *values, int recordCount) {
        values[TTestTable::FieldId] = TFieldValue::FromInteger(NewId(index, recordCount));
        values[TTestTable::FieldKey] = TFieldValue::FromText(records[index].Key);
        values[TTestTable::FieldText] = TFieldValue::FromText(records[index].Text);
        ++index;
    });

    QCOMPARE(changes.count(), records.isEmpty() ? 0 : 1);   // one refresh for them all
    QCOMPARE(StateOf(bulk, bulkPosts), StateOf(single, singlePosts));
    // Later changes find the records where one-by-one posting put them.
    bulk.AddRecord(1000, "c");
    single.AddRecord(1000, "c");
    QCOMPARE(StateOf(bulk, bulkPosts), StateOf(single, singlePosts));
}

void TestDataTableBulk::failedFillAddsNothing()
{
    TTestTable table;
    FillFive(table);
    // Cursor on the third record and a bookmark to it, both checked after the failed call.
    table.SetRecNo(3);
    const TBookmark third = table.GetBookmark();
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    int calls = 0;
    // Calls one and two set key "a" and the third throws, so two records are partly filled when
    // the error comes.
    const auto fill = [&](TFieldValue *values, int) {
        if (++calls == 3)
            throw EConvertError(QStringLiteral("bad value"));
        values[TTestTable::FieldKey] = TFieldValue::FromText(QStringLiteral("a"));
    };
    QVERIFY_THROWS_EXCEPTION(EConvertError, table.AppendRecords(4, fill));
    // Neither partly filled record appears, cursor and bookmark are as before, and no post ran.
    QCOMPARE(table.ViewIds(), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(table.RecNo(), 3);
    QCOMPARE(posts, 0);
    QVERIFY(table.BookmarkValid(third));
    // Key "a" sorts before "b", so id 6 leads, and the view shows nothing else ahead of 1 to 5.
    table.AddRecord(6, "a");
    QCOMPARE(table.ViewIds(), QList<int>({6, 1, 2, 3, 4, 5}));
}

void TestDataTableBulk::numberRecordsIsTheWalk_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("records");
    QTest::newRow("sorted") << "" << true << 5;
    QTest::newRow("insertion order") << "" << false << 5;
    QTest::newRow("one record") << "" << true << 1;
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("filter on text") << "text LIKE 'k'" << true << 5;
    // The filter reads the field being numbered: the first record in view, id 2, gets 1 and then
    // fails id >= 2, so NumberRecords must handle the view shrinking just as the walk does.
    QTest::newRow("filter on the number") << "id >= 2" << true << 5;
}

void TestDataTableBulk::numberRecordsIsTheWalk()
{
    QFETCH(QString, filter);
    QFETCH(bool, sorted);
    QFETCH(int, records);
    TTestTable walked(sorted);
    TTestTable numbered(sorted);
    int walkedPosts = 0;
    int numberedPosts = 0;
    for (TTestTable *table : {&walked, &numbered}) {
        FillFive(*table);
        // Trims from the end down to the row's count; 0 empties the table and 5 keeps all of
        // FillFive.
        while (table->RecordCount() > records) {
            table->Last();
            table->Delete();
        }
        table->SetFilter(filter);
        table->SetFiltered(!filter.isEmpty());
    }
    walked.SetAfterPost([&](TDataTable &) { ++walkedPosts; });
    numbered.SetAfterPost([&](TDataTable &) { ++numberedPosts; });
    // The reference: each record in view order gets its RecNo as id with one Edit and Post, so the
    // post counter also counts numbered records.
    for (walked.First(); !walked.Eof(); walked.Next()) {
        walked.Edit();
        walked.Fields(TTestTable::FieldId).SetAsInteger(walked.RecNo());
        walked.Post();
    }
    numbered.NumberRecords(TTestTable::FieldId);
    QCOMPARE(StateOf(numbered, numberedPosts), StateOf(walked, walkedPosts));
    QVERIFY_THROWS_EXCEPTION(EDataTableError, numbered.NumberRecords(TTestTable::FieldKey));
}

CUEMILL_TEST_GUILESS_MAIN(TestDataTableBulk)
#include "tst_datatablebulk.moc"
