/*
 * Tests TDataTable through TTestTable, whose records hold an id, a key and a text. The view is
 * sorted by key, keeping insertion order for equal keys, unless the index is disabled. The tests
 * cover the 1-based cursor with its Bof and Eof flags, the Edit, Insert and Append states ending
 * in Post or Cancel, filters and their options, and bookmarks. They also cover the stacks of
 * remembered positions and backed-up filters with their guards, events and held signals,
 * revisions, bulk changes in place, and copies that share storage. Randomized runs check that the
 * view always equals a stable sort of the records.
 */
#include "TestMain.h"
#include "TestTable.h"
#include "core/Errors.h"
#include "core/TableGuards.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

namespace {

// Six records whose keys put them in the order c, a, f, b, e, d... sorted: a b c d e f.
void FillSix(TTestTable &table)
{
    table.AddRecord(3, QStringLiteral("c"), QStringLiteral("three"));
    table.AddRecord(1, QStringLiteral("a"), QStringLiteral("One"));
    table.AddRecord(6, QStringLiteral("f"), QStringLiteral("six"));
    table.AddRecord(2, QStringLiteral("b"), QStringLiteral("two"));
    table.AddRecord(5, QStringLiteral("e"), QStringLiteral("five"));
    table.AddRecord(4, QStringLiteral("d"), QStringLiteral("four"));
}

// Every record of the view as "id key text", read without moving the cursor.
QStringList Content(const TTestTable &table)
{
    QStringList rows;
    // The loop reads positions 1 to RecordCount through ValueAt, so an empty view gives an empty
    // list.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        rows << QStringLiteral("%1 %2 %3")
                    .arg(table.ValueAt(recNo, TTestTable::FieldId).Integer())
                    .arg(table.ValueAt(recNo, TTestTable::FieldKey).Text(), table.ValueAt(recNo, TTestTable::FieldText).Text());
    return rows;
}

} // namespace

class TestDataTable : public QObject {
    Q_OBJECT

private slots:
    void newTableIsEmptyAtEof()
    {
        TTestTable table;
        QCOMPARE(table.RecordCount(), 0);
        // An empty table reports position -1 with both Bof and Eof set.
        QCOMPARE(table.RecNo(), -1);
        QVERIFY(table.Bof());
        QVERIFY(table.Eof());
        QCOMPARE(table.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.IndexDefs(), QStringList{QStringLiteral("idxIndexField")});
    }

    void navigationFlags()
    {
        TTestTable table;
        FillSix(table);
        table.First();
        QVERIFY(table.Bof());
        QVERIFY(!table.Eof());
        QCOMPARE(table.RecNo(), 1);
        // Next past the last record and Prior before the first only set Eof or Bof. For this
        // reason each loop below visits exactly six records before its flag stops it.
        table.Prior();   // already Bof: nothing happens
        QCOMPARE(table.RecNo(), 1);
        table.Next();
        QVERIFY(!table.Bof());
        QCOMPARE(table.RecNo(), 2);
        table.Last();
        // Last sets Eof while the cursor is still on record 6.
        QVERIFY(table.Eof());
        QVERIFY(!table.Bof());
        QCOMPARE(table.RecNo(), 6);
        table.Prior();
        QVERIFY(!table.Eof());
        QCOMPARE(table.RecNo(), 5);
        table.Next();
        table.Next();   // cannot pass the last record: sets Eof, stays
        QVERIFY(table.Eof());
        QCOMPARE(table.RecNo(), 6);
        QCOMPARE(table.CurrentId(), 6);

        int visited = 0;
        for (table.First(); !table.Eof(); table.Next())
            ++visited;
        QCOMPARE(visited, 6);
        visited = 0;
        for (table.Last(); !table.Bof(); table.Prior())
            ++visited;
        QCOMPARE(visited, 6);
    }

    void recNoRules()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(4);
        QCOMPARE(table.CurrentId(), 4);
        // Positions outside 1 to 6 throw, and the cursor stays on record 4.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.SetRecNo(7));
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.SetRecNo(0));
        QCOMPARE(table.RecNo(), 4);

        // Moving commits a pending edit.
        table.Edit();
        table.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("changed"));
        table.SetRecNo(1);
        QCOMPARE(table.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.ValueAt(4, TTestTable::FieldText).Text(), QStringLiteral("changed"));
    }

    void sortKeepsInsertionOrderForEqualKeys()
    {
        TTestTable table;
        table.AddRecord(1, QStringLiteral("b"));
        table.AddRecord(2, QStringLiteral("a"));
        table.AddRecord(3, QStringLiteral("b"));
        table.AddRecord(4, QStringLiteral("a"));
        table.AddRecord(5, QStringLiteral("b"));
        // Keys b, a, b, a, b sort to a(2), a(4), b(1), b(3), b(5), with equal keys in insertion
        // order.
        QCOMPARE(table.ViewIds(), (QList<int>{2, 4, 1, 3, 5}));

        // With the index disabled, the view is insertion order and no index is reported. Enabling
        // it restores the sorted order.
        table.DisableIndexFieldNames();
        QCOMPARE(table.ViewIds(), (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(table.IndexDefs().isEmpty());
        table.EnableIndexFieldNames();
        QCOMPARE(table.ViewIds(), (QList<int>{2, 4, 1, 3, 5}));
    }

    void postPlacesRecordByKeyAndKeepsCursorOnIt()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(1);   // a
        table.Edit();
        table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("dd"));
        table.Post();
        // Key "dd" sorts between d (id 4) and e (id 5), so id 1 moves to position 4 and the cursor
        // moves with it.
        QCOMPARE(table.ViewIds(), (QList<int>{2, 3, 4, 1, 5, 6}));
        QCOMPARE(table.RecNo(), 4);
        QCOMPARE(table.CurrentId(), 1);
    }

    void insertGoesBeforeCurrentInInsertionOrder()
    {
        // Constructed with false, the view keeps insertion order, as the unsorted copy later
        // shows.
        TTestTable table(false);
        table.AddRecord(1, QStringLiteral("x"));
        table.AddRecord(2, QStringLiteral("x"));
        table.AddRecord(3, QStringLiteral("x"));
        table.SetRecNo(2);
        for (int id = 10; id < 50; ++id) {   // enough to exhaust the gap between two labels
            table.Insert();
            // While inserting, the pending record has no position, so RecNo reads -1.
            QCOMPARE(table.RecNo(), -1);
            table.Fields(TTestTable::FieldId).SetAsInteger(id);
            table.Post();
        }
        // Each insert goes before the current record, which is the one inserted last.
        QList<int> expected{1};
        for (int id = 49; id >= 10; --id)
            expected.append(id);
        expected << 2 << 3;
        QCOMPARE(table.ViewIds(), expected);
    }

    void editOnEmptyTableInserts()
    {
        TTestTable table;
        table.Edit();
        // Edit on an empty table has no record to edit, so it starts an insert instead.
        QCOMPARE(table.State(), TDataSetState::dsInsert);
        table.Fields(TTestTable::FieldId).SetAsInteger(1);
        table.Post();
        QCOMPARE(table.RecordCount(), 1);
    }

    void cancelDropsChanges()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(3);
        table.Append();
        table.Fields(TTestTable::FieldId).SetAsInteger(99);
        table.Cancel();
        // Cancelling an append drops the pending record and returns the cursor to position 3.
        QCOMPARE(table.RecordCount(), 6);
        QCOMPARE(table.RecNo(), 3);

        table.Edit();
        table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("zz"));
        table.Cancel();
        QCOMPARE(table.ValueAt(3, TTestTable::FieldKey).Text(), QStringLiteral("c"));
    }

    void fieldsAreTypedAndNullable()
    {
        TTestTable table;
        table.Append();
        // A freshly appended record has null fields, and a null text reads as an empty string.
        QVERIFY(table.Fields(TTestTable::FieldText).IsNull());
        QCOMPARE(table.Fields(TTestTable::FieldText).AsString(), QString());
        table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("0123456789012345678901234"));
        // Twenty-five characters are stored as twenty, so the key field cuts longer text to 20
        // characters.
        QCOMPARE(table.Fields(TTestTable::FieldKey).AsString().size(), 20);
        QVERIFY_THROWS_EXCEPTION(EConvertError, table.Fields(TTestTable::FieldId).SetAsString(QStringLiteral("x1")));
        table.Fields(TTestTable::FieldId).SetAsString(QStringLiteral("-42"));
        QCOMPARE(table.FieldByName(QStringLiteral("ID")).AsInteger(), -42);
        // Writing an empty string to the integer field makes it null rather than zero.
        table.Fields(TTestTable::FieldId).SetAsString(QString());
        QVERIFY(table.Fields(TTestTable::FieldId).IsNull());
        table.Post();
        // After Post the table is browsing, so writing a field throws until Edit, Insert or
        // Append.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.Fields(TTestTable::FieldId).SetAsInteger(1));
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.FieldByName(QStringLiteral("missing")));
    }

    void deleteMovesFollowingRecordsUp()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(2);
        table.Delete();
        QCOMPARE(table.ViewIds(), (QList<int>{1, 3, 4, 5, 6}));
        // The deleted record's follower takes its position, so the cursor lands on id 3.
        QCOMPARE(table.CurrentId(), 3);
        table.Last();
        table.Delete();
        // Deleting the last record moves the cursor to the new last record, without setting Eof.
        QCOMPARE(table.CurrentId(), 5);
        QVERIFY(!table.Eof());
        while (table.RecordCount() > 0)
            table.Delete();
        QVERIFY(table.Bof() && table.Eof());
        // Once the table is empty, both Bof and Eof are set and Delete throws.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.Delete());
    }

    void filterViewAndCaseOption()
    {
        TTestTable table;
        FillSix(table);
        table.SetFilter(QStringLiteral("text LIKE 'o%'"));
        // SetFilter only stores the expression. SetFiltered(true) applies it.
        QCOMPARE(table.RecordCount(), 6);   // not applied yet
        table.SetFiltered(true);
        // The filter is case-sensitive by default, so 'o%' misses "One". The case-insensitive
        // option then matches id 1.
        QCOMPARE(table.ViewIds(), QList<int>{});
        table.SetFilterOptions(TFilterOption::foCaseInsensitive);
        QCOMPARE(table.ViewIds(), QList<int>{1});
        table.SetFilter(QStringLiteral("text LIKE '%e'"));
        // With the case-insensitive option kept, '%e' matches "One", "three" and "five", so the
        // view holds ids 1, 3 and 5.
        QCOMPARE(table.ViewIds(), (QList<int>{1, 3, 5}));
        // GetAllRecNos gives view positions, so three visible records give 1 to 3 whatever their
        // ids.
        QCOMPARE(table.GetAllRecNos(), (TRecNoList{1, 2, 3}));

        // A record edited out of the filter leaves the view; the cursor stays in the view.
        table.SetRecNo(2);
        table.Edit();
        table.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("gap"));
        table.Post();
        QCOMPARE(table.ViewIds(), (QList<int>{1, 5}));
        QCOMPARE(table.RecNo(), 2);
        // Position 2 held id 3. After "gap" filters id 3 out, the same position holds id 5.
        QCOMPARE(table.CurrentId(), 5);
        QVERIFY(!table.Eof());

        // Editing the last visible record away leaves an empty view at Eof.
        table.SetRecNo(1);
        table.Delete();
        table.Edit();
        table.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("gap too"));
        table.Post();
        QCOMPARE(table.RecordCount(), 0);
        QVERIFY(table.Eof());
    }

    void filterSyntaxErrorKeepsPreviousFilter()
    {
        TTestTable table;
        FillSix(table);
        table.SetFilter(QStringLiteral("id=2"));
        table.SetFiltered(true);
        // A malformed expression throws, and the previous filter text and view stay in force.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.SetFilter(QStringLiteral("id=")));
        QCOMPARE(table.Filter(), QStringLiteral("id=2"));
        QCOMPARE(table.ViewIds(), QList<int>{2});
    }

    void bookmarksSurviveResortingAndEdits()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(2);   // id 2, key b
        const TBookmark mark = table.GetBookmark();
        table.SetRecNo(5);
        table.Edit();
        // Key "a0" sorts between a and b, so id 5 moves to position 2 and pushes id 2 to position
        // 3.
        table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("a0"));
        table.Post();
        table.DisableIndexFieldNames();
        // The bookmark finds id 2 both in insertion order and in sorted order, whatever its
        // position.
        table.GotoBookmark(mark);
        QCOMPARE(table.CurrentId(), 2);
        table.EnableIndexFieldNames();
        table.GotoBookmark(mark);
        QCOMPARE(table.CurrentId(), 2);
        QCOMPARE(table.RecNo(), 3);

        table.Delete();
        QVERIFY(!table.BookmarkValid(mark));
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.GotoBookmark(mark));
        // A new record reusing the storage must not be found through the old bookmark.
        table.AddRecord(7, QStringLiteral("g"));
        QVERIFY(!table.BookmarkValid(mark));
    }

    void rememberAndReturnPosition()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(5);
        table.RememberPosition();
        table.SetRecNo(2);
        table.RememberPosition();
        table.SetRecNo(6);
        // Remembered positions form a stack: the first return goes to 2, the last position
        // remembered, and the next to 5.
        table.ReturnRememberedPosition();
        QCOMPARE(table.RecNo(), 2);
        table.ReturnRememberedPosition();
        QCOMPARE(table.RecNo(), 5);

        // Remembered 5, then records 4 to 6 deleted: 3 remain, the cursor does not move.
        table.RememberPosition();
        for (int i = 0; i < 3; ++i) {
            table.SetRecNo(4);
            table.Delete();
        }
        table.SetRecNo(1);
        table.ReturnRememberedPosition();
        QCOMPARE(table.RecordCount(), 3);
        // The remembered position 5 is past the three remaining records. The return leaves the
        // cursor on 1 instead of moving it.
        QCOMPARE(table.RecNo(), 1);

        // With nothing remembered or backed up, each of the three returns throws.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.ReturnRememberedPosition());
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.ReturnRememberedBookmark());
        QVERIFY_THROWS_EXCEPTION(EDataTableError, table.RestoreFilter());
    }

    void rememberBookmarkOnEmptyTableIsHarmless()
    {
        TTestTable table;
        // Remembering on an empty table does not throw. After one record is added, the return
        // lands on position 1.
        table.RememberBookmark();
        table.AddRecord(1, QStringLiteral("a"));
        table.ReturnRememberedBookmark();
        QCOMPARE(table.RecNo(), 1);
    }

    void backupAndRestoreFilter()
    {
        TTestTable table;
        FillSix(table);
        table.SetFilter(QStringLiteral("text LIKE '%E%'"));
        table.SetFilterOptions(TFilterOption::foCaseInsensitive);
        table.SetFiltered(true);
        const QList<int> before = table.ViewIds();
        // The backup holds the filter text, its options and the Filtered flag. Restoring brings
        // back all three and the view they gave.
        table.BackupFilter();
        table.SetFilterOptions({});
        table.SetFilter(QStringLiteral("id=6"));
        QCOMPARE(table.ViewIds(), QList<int>{6});
        table.RestoreFilter();
        QCOMPARE(table.Filter(), QStringLiteral("text LIKE '%E%'"));
        QCOMPARE(table.FilterOptions(), TFilterOptions(TFilterOption::foCaseInsensitive));
        QVERIFY(table.Filtered());
        QCOMPARE(table.ViewIds(), before);

        // ClearFilter empties the options too, so a later filter is case-sensitive.
        table.ClearFilter();
        QCOMPARE(table.RecordCount(), 6);
        QCOMPARE(table.FilterOptions(), TFilterOptions());
        table.SetFilter(QStringLiteral("text LIKE 'o%'"));
        table.SetFiltered(true);
        QCOMPARE(table.RecordCount(), 0);
    }

    void getAllRecNosLeavesCursor()
    {
        TTestTable table;
        QVERIFY(table.GetAllRecNos().isEmpty());
        FillSix(table);
        table.SetRecNo(4);
        // The list of positions is built without moving the cursor from 4.
        QCOMPARE(table.GetAllRecNos(), (TRecNoList{1, 2, 3, 4, 5, 6}));
        QCOMPARE(table.RecNo(), 4);
    }

    void eventsFireForPostAndDeleteOnly()
    {
        TTestTable table;
        int posts = 0;
        int deletes = 0;
        // AfterPost fires for each of FillSix's six AddRecord calls and AfterDelete for the one
        // Delete. Neither CopyFrom nor Clear fires them.
        table.SetAfterPost([&](TDataTable &) { ++posts; });
        table.SetAfterDelete([&](TDataTable &) { ++deletes; });
        FillSix(table);
        table.SetRecNo(1);
        table.Delete();
        TTestTable other;
        other.CopyFrom(&table);
        table.CopyFrom(&other);
        table.Clear();
        QCOMPARE(posts, 6);
        QCOMPARE(deletes, 1);
        // A null handler stops the events, so the following AddRecord leaves posts at 6.
        table.SetAfterPost(nullptr);
        table.AddRecord(1, QStringLiteral("a"));
        QCOMPARE(posts, 6);
    }

    void disableControlsHoldsNotificationsUntilTheLastEnable()
    {
        TTestTable table;
        QSignalSpy data(&table, &TDataTable::DataChanged);
        QSignalSpy current(&table, &TDataTable::CurrentChanged);
        // DisableControls nests, so signals are held until the second EnableControls. Only one
        // DataChanged and one CurrentChanged are then sent for all the held changes.
        table.DisableControls();
        table.DisableControls();
        FillSix(table);
        table.First();
        table.EnableControls();
        QCOMPARE(data.count(), 0);
        QCOMPARE(current.count(), 0);
        table.EnableControls();
        QCOMPARE(data.count(), 1);
        QCOMPARE(current.count(), 1);
        QVERIFY(!table.ControlsDisabled());
        // Once controls are enabled, each cursor move signals at once.
        table.Next();
        QCOMPARE(current.count(), 2);
    }

    void editKeepsUnwrittenFieldsAndPostsWrittenOnes()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(2);
        table.Edit();
        QCOMPARE(table.Fields(TTestTable::FieldText).AsString(), QStringLiteral("two"));
        table.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("2"));
        QCOMPARE(table.Fields(TTestTable::FieldText).AsString(), QStringLiteral("2"));
        // Writes go to an edit buffer that Fields reads back. ValueAt shows the stored record
        // until Post.
        QCOMPARE(table.ValueAt(2, TTestTable::FieldText).Text(), QStringLiteral("two"));   // not yet posted
        table.Post();
        QCOMPARE(table.ValueAt(2, TTestTable::FieldText).Text(), QStringLiteral("2"));
        QCOMPARE(table.ValueAt(2, TTestTable::FieldKey).Text(), QStringLiteral("b"));

        // A key written back unchanged moves nothing; a cancelled write leaves no trace in
        // the next edit.
        table.Edit();
        table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("b"));
        table.Post();
        // Writing the same key back leaves the order 1 to 6 unchanged.
        QCOMPARE(table.ViewIds(), (QList<int>{1, 2, 3, 4, 5, 6}));
        table.Edit();
        table.Fields(TTestTable::FieldText).Clear();
        table.Cancel();
        table.Edit();
        // The cancelled Clear must not carry into the next edit, so the field reads as its stored
        // text again.
        QVERIFY(!table.Fields(TTestTable::FieldText).IsNull());
        table.Post();
        QCOMPARE(table.ValueAt(2, TTestTable::FieldText).Text(), QStringLiteral("2"));
    }

    void revisionFollowsDataNotCursor()
    {
        TTestTable table;
        TTestTable other;
        // Two new tables start with different revisions.
        QVERIFY(table.Revision() != other.Revision());
        FillSix(table);
        quint64 revision = table.Revision();
        quint64 contentRevision = table.ContentRevision();
        table.Last();
        table.SetRecNo(2);
        table.Edit();
        table.Cancel();
        // Cursor moves and an edit that is cancelled leave both revisions unchanged.
        QCOMPARE(table.Revision(), revision);
        QCOMPARE(table.ContentRevision(), contentRevision);
        // Every change moves the revision; the content revision stays when only the filter
        // changes which records the view shows.
        const std::initializer_list<std::pair<std::function<void()>, bool>> changes{
            {[&] { table.Edit(); table.Fields(TTestTable::FieldText).SetAsString("x"); table.Post(); }, true},
            {[&] { table.Delete(); }, true},
            {[&] { table.SetFilter(QStringLiteral("id > 2")); table.SetFiltered(true); }, false},
            {[&] { table.SetFilterOptions(TFilterOption::foCaseInsensitive); }, false},
            {[&] { table.DisableIndexFieldNames(); }, true},
            {[&] { table.SetFiltered(false); }, false}};
        for (const auto &[change, changesContent] : changes) {
            change();
            QVERIFY(table.Revision() != revision);
            QCOMPARE(table.ContentRevision() != contentRevision, changesContent);
            revision = table.Revision();
            contentRevision = table.ContentRevision();
        }
    }

    void changeAllInPlaceSortsFiltersAndPostsOnce()
    {
        TTestTable table;
        FillSix(table);   // keys a..f hold ids 1..6
        table.SetFilter(QStringLiteral("key <> 'x'"));
        table.SetFiltered(true);
        table.SetRecNo(2);
        int posts = 0;
        table.SetAfterPost([&](TDataTable &) { ++posts; });
        // Id 2 moves to the end, id 5 is hidden by the filter, the rest stay.
        const int changed = table.ChangeAllInPlace(
            [](const TFieldValue *values) {
                const int id = values[TTestTable::FieldId].Integer();
                return id == 2 || id == 5;
            },
            [](TFieldValue *values) {
                const bool moves = values[TTestTable::FieldId].Integer() == 2;
                values[TTestTable::FieldKey] = TFieldValue::FromText(moves ? QStringLiteral("z") : QStringLiteral("x"));
            });
        QCOMPARE(changed, 2);
        // AfterPost fires once per changed record, and the cursor follows id 2, the record current
        // before the call.
        QCOMPARE(posts, 2);
        QCOMPARE(table.ViewIds(), (QList<int>{1, 3, 4, 6, 2}));
        QCOMPARE(table.CurrentId(), 2);
        // A predicate that matches nothing changes no record and fires no event.
        QCOMPARE(table.ChangeAllInPlace([](const TFieldValue *) { return false; }, [](TFieldValue *) {}), 0);
        QCOMPARE(posts, 2);
    }

    void copyFromTakesAllRecordsWhateverTheFilter()
    {
        TTestTable source;
        FillSix(source);
        source.SetFilter(QStringLiteral("id<3"));
        source.SetFiltered(true);
        TTestTable copy;
        copy.AddRecord(42, QStringLiteral("zz"));
        copy.CopyFrom(&source);
        // The copy takes all six records despite the source's id<3 filter, and its own record 42
        // is replaced.
        QCOMPARE(copy.ViewIds(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(copy.RecNo(), 1);
        // Copying from null leaves the six records in place.
        copy.CopyFrom(nullptr);
        QCOMPARE(copy.RecordCount(), 6);

        // The copy keeps its own sort key and is independent of the source.
        TTestTable unsorted(false);
        unsorted.CopyFrom(&source);
        // Without a sort key, the copy keeps the source's insertion order c, a, f, b, e, d, which
        // is ids 3, 1, 6, 2, 5, 4.
        QCOMPARE(unsorted.ViewIds(), (QList<int>{3, 1, 6, 2, 5, 4}));
        copy.SetRecNo(1);
        copy.Edit();
        copy.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("copy only"));
        copy.Post();
        // The filter is cleared so that position 1 is id 1 again. Its text must still be "One"
        // after the edit made on the copy.
        source.ClearFilter();
        QCOMPARE(source.ValueAt(1, TTestTable::FieldText).Text(), QStringLiteral("One"));
    }

    // Copies share their records with the original until one side writes; enough records for
    // several storage pieces, and each kind of write, must leave every earlier copy as it was.
    void copiesKeepTheirContentWhicheverSideChanges()
    {
        TTestTable table;
        // Keys k00001 to k05000 are zero-padded, so their string order matches id order.
        for (int id = 1; id <= 5000; ++id)
            table.AddRecord(id, QStringLiteral("k%1").arg(id, 5, 10, QLatin1Char('0')), QStringLiteral("t%1").arg(id));
        auto editAt = [&](int recNo, int field, const QString &value) {
            table.SetRecNo(recNo);
            table.Edit();
            table.Fields(field).SetAsString(value);
            table.Post();
        };
        const std::vector<std::function<void()>> changes = {
            [&] { editAt(1, TTestTable::FieldText, QStringLiteral("first edited")); },
            [&] { editAt(4000, TTestTable::FieldKey, QStringLiteral("a")); },   // moves to the front
            [&] { table.SetRecNo(2500); table.Delete(); },
            [&] { table.SetRecNo(3000); table.Insert(); table.Fields(TTestTable::FieldId).SetAsInteger(9001);
                  table.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("k03000")); table.Post(); },
            [&] { table.AddRecord(9002, QStringLiteral("k02500"), QStringLiteral("reuses the deleted slot")); },
            [&] { table.ChangeAllInPlace(
                      [](const TFieldValue *values) { return values[TTestTable::FieldId].Integer() % 1000 == 0; },
                      [](TFieldValue *values) { values[TTestTable::FieldText] = TFieldValue::FromText(QStringLiteral("bulk")); }); },
        };
        std::vector<std::unique_ptr<TTestTable>> copies;
        std::vector<QStringList> contents;
        auto keepCopy = [&] {
            copies.push_back(std::make_unique<TTestTable>());
            copies.back()->CopyFrom(&table);
            contents.push_back(Content(table));
        };
        keepCopy();
        for (const auto &change : changes) {
            change();
            // Each change must visibly alter the content, so every kept snapshot differs from the
            // one before.
            QVERIFY(Content(table) != contents.back());
            keepCopy();
        }
        for (size_t i = 0; i < copies.size(); ++i)
            QCOMPARE(Content(*copies[i]), contents[i]);

        // Writing to the oldest copy must change neither the live table nor any other copy.
        copies.front()->SetRecNo(10);
        copies.front()->Delete();
        copies.front()->SetRecNo(20);
        copies.front()->Edit();
        copies.front()->Fields(TTestTable::FieldText).SetAsString(QStringLiteral("copy edited"));
        copies.front()->Post();
        QCOMPARE(Content(table), contents.back());
        QCOMPARE(Content(*copies[1]), contents[1]);
    }

    void copyFromEqualKeysKeepsSourceOrder()
    {
        TTestTable source;
        source.AddRecord(1, QStringLiteral("k"));
        source.AddRecord(2, QStringLiteral("k"));
        source.SetRecNo(1);
        source.Insert();
        source.Fields(TTestTable::FieldId).SetAsInteger(3);
        source.Fields(TTestTable::FieldKey).SetAsString(QStringLiteral("k"));
        source.Post();
        TTestTable copy;
        copy.CopyFrom(&source);
        // Whatever order the insert gave among the three equal keys, the copy must reproduce it
        // exactly.
        QCOMPARE(copy.ViewIds(), source.ViewIds());
    }

    void copyFieldsMatchesByName()
    {
        TTestTable source;
        source.AddRecord(7, QStringLiteral("k"), QStringLiteral("text"));
        TTestTable target;
        target.Append();
        // Field values are matched by name from the source's current record into the pending
        // appended record.
        target.CopyFields(source);
        target.Post();
        QCOMPARE(target.ValueAt(1, TTestTable::FieldId).Integer(), 7);
        QCOMPARE(target.ValueAt(1, TTestTable::FieldText).Text(), QStringLiteral("text"));
        // After Post, the target is browsing again, so copying fields throws.
        QVERIFY_THROWS_EXCEPTION(EDataTableError, target.CopyFields(source));
    }

    void guardsBalanceOnFailure()
    {
        TTestTable table;
        FillSix(table);
        table.SetRecNo(3);
        try {
            // The guards are built in this order and unwound in reverse when the exception leaves
            // the block. That restores the filter and the position, and re-enables controls.
            TControlsDisabled controls(table);
            TPositionRemembered position(table);
            TFilterBackedUp filter(table);
            table.SetFilter(QStringLiteral("id=1"));
            table.SetFiltered(true);
            table.Edit();
            table.Fields(TTestTable::FieldText).SetAsString(QStringLiteral("half done"));
            throw ECuemillError(QStringLiteral("failure in the middle"));
        } catch (const ECuemillError &) {
        }
        QVERIFY(!table.ControlsDisabled());
        QCOMPARE(table.SavedPositionCount(), 0);
        QCOMPARE(table.BackupedFilterCount(), 0);
        QVERIFY(!table.Filtered());
        // The unposted edit does not survive. The table browses again, and id 1 keeps its text
        // "One".
        QCOMPARE(table.State(), TDataSetState::dsBrowse);
        QCOMPARE(table.ValueAt(1, TTestTable::FieldText).Text(), QStringLiteral("One"));
        QCOMPARE(table.RecNo(), 3);
    }

    void bulkAppendsAndChangesSortLikeAStableSort()
    {
        // The engine remembers how appended records were ordered to sort cheaply later;
        // whatever happens in between, the view must be the stable sort of the records.
        std::mt19937 random(3);
        unsigned nextIdForKeys = 0;
        TTestTable table;
        QList<QPair<int, QString>> model;   // id and key, in insertion order
        // Mostly rising keys with some repeats and some strays, as in a real subtitle file.
        QString last = QStringLiteral("0");
        auto key = [&] {
            // Seventeen kinds in twenty give a new key one to three steps higher, and kind 17
            // gives a stray key at or below the current one. The rest repeat the last key. Keys
            // are zero-padded to six digits, so string order is numeric order.
            const unsigned kind = random() % 20;
            if (kind < 17)
                last = QStringLiteral("%1").arg(nextIdForKeys += 1 + random() % 3, 6, 10, QLatin1Char('0'));
            else if (kind == 17)
                return QStringLiteral("%1").arg(random() % (nextIdForKeys + 1), 6, 10, QLatin1Char('0'));
            return last;
        };
        // The expected view is the model's records stable-sorted by key, so equal keys keep model
        // order.
        auto expected = [&] {
            QList<QPair<int, QString>> sorted = model;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto &a, const auto &b) { return a.second < b.second; });
            QList<int> ids;
            for (const auto &record : sorted)
                ids.append(record.first);
            return ids;
        };
        int nextId = 0;
        for (int round = 0; round < 6; ++round) {
            // Even rounds reload the table from empty, and odd rounds append onto the earlier
            // round's records before changing them.
            if (round % 2 == 0) {   // a fresh load every other round
                table.Clear();
                model.clear();
            }
            // Records are appended with the index disabled and sorted only when it is enabled
            // again before the check.
            table.DisableIndexFieldNames();
            for (int i = 0; i < 2000; ++i) {
                const QString k = key();
                table.AddRecord(nextId, k);
                model.append({nextId++, k});
            }
            if (round % 2 == 1) {   // some changes between the loads
                for (int i = 0; i < (round == 3 ? 300 : 20); ++i) {
                    const int recNo = 1 + int(random() % table.RecordCount());
                    table.SetRecNo(recNo);   // unsorted: the view is the insertion order
                    const int id = table.CurrentId();
                    const int at = int(std::find_if(model.begin(), model.end(),
                                                    [id](const auto &r) { return r.first == id; }) - model.begin());
                    // Round 1 only edits keys, round 3 deletes 300 records, and round 5 cycles
                    // through edit, delete and insert by i modulo 3.
                    switch (round == 1 ? 0 : (round == 3 ? 1 : i % 3)) {   // edits alone, deletes alone, then all
                    case 0: {
                        const QString k = key();
                        table.Edit();
                        table.Fields(TTestTable::FieldKey).SetAsString(k);
                        table.Post();
                        model[at].second = k;
                        break;
                    }
                    case 1:
                        table.Delete();
                        model.removeAt(at);
                        break;
                    default: {
                        const QString k = key();
                        table.Insert();
                        table.Fields(TTestTable::FieldId).SetAsInteger(nextId);
                        table.Fields(TTestTable::FieldKey).SetAsString(k);
                        table.Post();
                        // Insert goes before the current record, so the model gets the new record
                        // at the same index.
                        model.insert(at, {nextId++, k});
                    }
                    }
                }
            }
            table.EnableIndexFieldNames();
            QCOMPARE(table.ViewIds(), expected());
        }
        TTestTable copy;
        copy.CopyFrom(&table);
        // Disabling and enabling the copy's index sorts it again from its own storage, and the
        // result must still match.
        copy.DisableIndexFieldNames();
        copy.EnableIndexFieldNames();
        QCOMPARE(copy.ViewIds(), expected());
    }

    void manyEditsAndDeletesStayConsistent()
    {
        // Exercises chunk splits and merges of the view with a filter active.
        TTestTable table;
        // Controls stay disabled during the bulk work, so no signals are sent until the end.
        table.DisableControls();
        for (int i = 0; i < 5000; ++i)
            table.AddRecord(i, QStringLiteral("%1").arg((i * 7919) % 5000, 5, 10, QLatin1Char('0')),
                            i % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
        table.SetFilter(QStringLiteral("text='odd'"));
        table.SetFiltered(true);
        QCOMPARE(table.RecordCount(), 2500);
        // Deleting from position 2500 down in steps of three reaches 2500 - 3 × 833 = 1, so 834
        // records are deleted.
        for (int recNo = table.RecordCount(); recNo >= 1; recNo -= 3) {
            table.SetRecNo(recNo);
            table.Delete();
        }
        table.ClearFilter();
        table.EnableControls();
        QCOMPARE(table.RecordCount(), 5000 - 834);
        QString previous;
        for (table.First(); !table.Eof(); table.Next()) {
            const QString key = table.Fields(TTestTable::FieldKey).AsString();
            // With unique keys, the unfiltered view after all the deletes must read in strictly
            // rising key order.
            QVERIFY(previous < key);
            previous = key;
        }
    }
};

CUEMILL_TEST_GUILESS_MAIN(TestDataTable)
#include "tst_datatable.moc"
