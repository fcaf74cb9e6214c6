/*
 * Checks TSubTitleTableModel and TSubTitleGrid against a TSrtSubTitleDataTable. It covers the
 * columns and values the model reports and how the model follows table edits, filters, inserts and
 * resets. It also covers how setData and SetCurrentRow move the table's cursor and post pending
 * records. The grid tests show a real grid offscreen through TGridFixture and check that focus,
 * selection, the record cursor and appends by Down follow one another. They also check that the
 * inline time editor writes only complete times, that rows are sized to their text as they come
 * into view, and that the empty note and the row indicator are drawn, judged by sampling rendered
 * pixels with HasInk.
 */
#include "SrtFixture.h"
#include "TestMain.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/widgets/TimeEdit.h"
#include "core/TableGuards.h"

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

using TModel = TSubTitleTableModel;

// Five records a to e, each half a second long and one second apart, so their order by start time
// is alphabetical.
void FillFive(TSrtSubTitleDataTable &table)
{
    FillSrt(table, {{1, "00:00:01,000", "00:00:01,500", "a"},
                    {2, "00:00:02,000", "00:00:02,500", "b"},
                    {3, "00:00:03,000", "00:00:03,500", "c"},
                    {4, "00:00:04,000", "00:00:04,500", "d"},
                    {5, "00:00:05,000", "00:00:05,500", "e"}});
}

QString Cell(const TModel &model, int row, int column)
{
    // Reads the display value through the model index; a null value reads as an empty string.
    return model.index(row, column).data().toString();
}

QStringList Column(const TModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << Cell(model, row, column);
    return texts;
}

// A grid bound to a model of the table, shown offscreen.
struct TGridFixture {
    // Model is declared before Grid, so it is built first and outlives the grid. Waiting for
    // exposure gives the grid real geometry before tests click or grab it.
    explicit TGridFixture(TSrtSubTitleDataTable &table) : Model(table)
    {
        Grid.resize(494, 300);
        Grid.SetSubTitleModel(&Model);
        Grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Grid));
    }
    TModel Model;
    TSubTitleGrid Grid;
};

// Whether anything is drawn in that area of the widget: a pixel far from the colour of the
// area's top left corner, which is background.
bool HasInk(QWidget *widget, const QRect &area)
{
    // grab renders the widget into a pixmap, so the check sees what painting produced even
    // offscreen.
    const QImage image = widget->grab().toImage();
    // Only lightness is compared. A pixel more than 60 away from the corner's lightness counts as
    // ink, so faint lines close to the background do not.
    const int background = image.pixelColor(area.topLeft()).lightness();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAbs(image.pixelColor(x, y).lightness() - background) > 60)
                return true;
    return false;
}

QRect Band(TSubTitleGrid &grid, int top, int height)
{
    // A strip across the whole viewport from top; with the default section size as height it
    // covers one row.
    return QRect(0, top, grid.viewport()->width(), height);
}

} // namespace

class TestSubTitleModel : public QObject {
    Q_OBJECT

private slots:
    void showsTheFourColumns();
    void followsTableChanges();
    void filterShowsInModel();
    void editsGoToTheCurrentRecord();
    void movingToAnotherRowFindsTheClickedRecord_data();
    void movingToAnotherRowFindsTheClickedRecord();
    void recordBeingInsertedIsTheLastRow();
    void gridAndCursorFollowEachOther();
    void selectionKeptWhileRowCountStays();
    void downOnTheLastRowAppendsARecord();
    void deleteSelectedRecords();
    void gridEditorWritesOnlyCompleteTimes();
    void rowsGrowWithTheirTextWhenShown();
    void emptyGridShowsNote();
    void indicatorMarksTheCurrentRow();
};

void TestSubTitleModel::showsTheFourColumns()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{7, "00:00:01,000", "00:00:02,000", "第一行\r\n第二行"}, {0, "00:00:03,000", "00:00:04,000", ""}});
    // The last record's number is cleared and posted, so the model has a null number to show.
    table.Last();
    table.Edit();
    table.Fields(SrtTable::FieldNo).Clear();
    table.Post();
    TModel model(table);

    // Five columns: the four record fields plus a derived timing column that is read-only, like
    // the number.
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.rowCount(), 2);
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({"序号", "起始时间", "终止时间", "内容", "时长 · 字/秒"}));
    QCOMPARE(Cell(model, 0, TModel::colNo), QString("7"));
    QCOMPARE(Cell(model, 0, TModel::colTimeFrom), QString("00:00:01,000"));
    QCOMPARE(Cell(model, 0, TModel::colTimeTo), QString("00:00:02,000"));
    QCOMPARE(Cell(model, 0, TModel::colContent), QString("第一行\n第二行"));
    QCOMPARE(Cell(model, 1, TModel::colNo), QString());   // a null number shows nothing
    QVERIFY(!(model.flags(model.index(0, TModel::colNo)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, TModel::colContent)) & Qt::ItemIsEditable);
    // setData refuses the read-only columns without even opening the record for editing, as the
    // browse state below shows.
    QVERIFY(!model.setData(model.index(0, TModel::colNo), "9"));
    QVERIFY(!(model.flags(model.index(0, TModel::colTiming)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, TModel::colTiming), "1"));
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
}

void TestSubTitleModel::followsTableChanges()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    TModel model(table);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Same number of rows: refreshed in place, so views keep selection and scroll position.
    table.SetRecNo(1);
    table.Edit();
    table.SetCurrentTimeFrom("00:00:09,000");
    table.Post();
    QCOMPARE(resets.count(), 0);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(Column(model, TModel::colContent), QStringList({"b", "c", "d", "e", "a"}));

    // Another number of rows: one reset, however many changes ran with controls disabled.
    {
        // While the guard lives the model is told nothing; when it is destroyed the model resets
        // once.
        TControlsDisabled controls(table);
        // In the re-sorted order, record 1 is b and then c, so the two deletes leave d, e and a.
        table.SetRecNo(1);
        table.Delete();
        table.Delete();
        QCOMPARE(model.rowCount(), 5);   // told only when the controls come back
        QCOMPARE(Cell(model, 4, TModel::colContent), QString());   // a row gone meanwhile reads as empty
    }
    QCOMPARE(resets.count(), 1);
    QCOMPARE(Column(model, TModel::colContent), QStringList({"d", "e", "a"}));

    // An empty table has no current row, which the model reports as -1.
    table.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.CurrentRow(), -1);
}

// A table filter narrows the model's rows without renumbering the records, and ClearFilter brings
// all three back.
void TestSubTitleModel::filterShowsInModel()
{
    TSrtSubTitleDataTable table;
    FillSrt(table, {{1, "00:00:01,000", "00:00:02,000", "苹果"},
                    {2, "00:00:03,000", "00:00:04,000", "香蕉"},
                    {3, "00:00:05,000", "00:00:06,000", "青苹果"}});
    TModel model(table);
    table.SetFilter("content LIKE '%苹果%'");
    table.SetFiltered(true);
    QCOMPARE(Column(model, TModel::colContent), QStringList({"苹果", "青苹果"}));
    QCOMPARE(Column(model, TModel::colNo), QStringList({"1", "3"}));
    table.ClearFilter();
    QCOMPARE(model.rowCount(), 3);
}

void TestSubTitleModel::editsGoToTheCurrentRecord()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    int posts = 0;
    table.SetAfterPost([&](TDataTable &) { ++posts; });
    TModel model(table);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // setData on row 2 moves the table to record 3, opens edit and writes the value without
    // posting.
    QVERIFY(model.setData(model.index(2, TModel::colTimeTo), "00:00:03,900"));
    QCOMPARE(table.RecNo(), 3);
    QCOMPARE(table.State(), TDataSetState::dsEdit);
    QCOMPARE(table.CurrentTimeTo(), QString("00:00:03,900"));
    QCOMPARE(Cell(model, 2, TModel::colTimeTo), QString("00:00:03,900"));   // the pending value shows
    QCOMPARE(changes.last().at(0).toModelIndex().row(), 2);

    QVERIFY(!model.setData(model.index(2, TModel::colTimeFrom), "00:00:3"));   // incomplete time
    // Sixty-one minutes is out of range, so like the incomplete time it is refused and the stored
    // start is kept.
    QVERIFY(!model.setData(model.index(2, TModel::colTimeFrom), "00:61:00,000"));
    QCOMPARE(table.CurrentTimeFrom(), QString("00:00:03,000"));

    // Lines typed with "\n" are stored with the table's CR LF.
    QVERIFY(model.setData(model.index(2, TModel::colContent), "上\n下"));
    QCOMPARE(table.CurrentContent(), QString("上\r\n下"));
    QCOMPARE(model.CurrentValue(TModel::colContent), QString("上\n下"));
    QCOMPARE(posts, 0);   // nothing is posted until the record is left

    // Writing to another row first posts the pending record, then moves to that row and opens it,
    // which makes one post and RecNo 1.
    QVERIFY(model.setData(model.index(0, TModel::colContent), "x"));
    QCOMPARE(posts, 1);
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(SrtRecords(table).at(2), QString("3|00:00:03,000|00:00:03,900|上\\r\\n下"));
}

void TestSubTitleModel::movingToAnotherRowFindsTheClickedRecord_data()
{
    // Each row opens one record, may retime it and then clicks another row. expected is the
    // content that must end up current, and order is every row's content after the post re-sorts
    // them.
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("timeFrom");   // empty: open the record without changing it
    QTest::addColumn<bool>("filterOutEdited");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("order");

    // a retimed to 03,500 posts between c and d, giving b c a d e. Row 3 showed d before the post,
    // and d is found again, now at index 3.
    QTest::newRow("edited moves down past the clicked row") << 0 << "00:00:03,500" << false << 3 << "d" << "bcade";
    // Row 1 showed b before the post; b is found at index 0 afterwards.
    QTest::newRow("edited moves down, clicked row above") << 0 << "00:00:03,500" << false << 1 << "b" << "bcade";
    // e moves to 00,500 and becomes first, so the clicked c moves from index 2 to 3.
    QTest::newRow("edited moves up past the clicked row") << 4 << "00:00:00,500" << false << 2 << "c" << "eabcd";
    QTest::newRow("edited moves up, clicked row below") << 3 << "00:00:00,500" << false << 4 << "e" << "dabce";
    QTest::newRow("edited stays") << 1 << "00:00:02,100" << false << 3 << "d" << "abcde";
    QTest::newRow("unchanged record") << 1 << "" << false << 3 << "d" << "abcde";
    // The filter admits starts up to 00:00:09,000. b retimed to 09,500 drops out of view, and the
    // model shows four rows with d still found.
    QTest::newRow("edited leaves the filtered view") << 1 << "00:00:09,500" << true << 3 << "d" << "acde";
}

void TestSubTitleModel::movingToAnotherRowFindsTheClickedRecord()
{
    QFETCH(int, edited);
    QFETCH(QString, timeFrom);
    QFETCH(bool, filterOutEdited);
    QFETCH(int, clicked);
    QFETCH(QString, expected);
    QFETCH(QString, order);

    TSrtSubTitleDataTable table;
    FillFive(table);
    TModel model(table);
    if (filterOutEdited) {
        table.SetFilter("timefrom <= '00:00:09,000' AND timeto >= '00:00:00,000'");
        table.SetFiltered(true);
    }
    // SetCurrentRow returns the row it ends on; with nothing pending, that is the row asked for.
    QCOMPARE(model.SetCurrentRow(edited), edited);
    model.EditCurrent();
    if (!timeFrom.isEmpty())
        model.SetCurrentField(TModel::colTimeFrom, timeFrom);

    // Leaving the edited row posts it, then finds the record that was in the clicked row wherever
    // the post moved it.
    const int row = model.SetCurrentRow(clicked);
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QCOMPARE(table.CurrentContent(), expected);
    // The returned row is the found record's position, one less than its one-based RecNo.
    QCOMPARE(row, table.RecNo() - 1);
    QCOMPARE(Column(model, TModel::colContent).join(QString()), order);
}

void TestSubTitleModel::recordBeingInsertedIsTheLastRow()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    table.SetRecNo(2);
    TModel model(table);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    // The inserted record shows as a sixth, last row even though the cursor was on record 2.
    // Cancel removes it with one rowsRemoved and puts the current row back at 1.
    table.Insert();
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.CurrentRow(), 5);
    QCOMPARE(Cell(model, 5, TModel::colNo), QString("6"));
    QCOMPARE(Cell(model, 5, TModel::colTimeFrom), QString("00:00:00,000"));
    table.Cancel();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.CurrentRow(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(removed.count(), 1);

    // Posted, the new record takes its place by time, and the clicked record is found again.
    table.Append();
    model.SetCurrentField(TModel::colTimeFrom, "00:00:02,500");
    model.SetCurrentField(TModel::colContent, "new");
    QCOMPARE(model.SetCurrentRow(3), 4);
    QCOMPARE(table.CurrentContent(), QString("d"));
    QCOMPARE(Column(model, TModel::colContent), QStringList({"a", "b", "new", "c", "d", "e"}));
    QCOMPARE(resets.count(), 0);
}

void TestSubTitleModel::gridAndCursorFollowEachOther()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    QCOMPARE(grid.FocusedRow(), 0);

    // Moving the table's cursor moves the grid's focus: record 4 is row 3.
    table.SetRecNo(4);
    QCOMPARE(grid.FocusedRow(), 3);

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(table.RecNo(), 3);

    const QRect cell = grid.visualRect(fixture.Model.index(4, TModel::colContent));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The click on row 4 also selected it; FocusRow below moves only the record cursor.
    QCOMPARE(table.RecNo(), 5);

    grid.FocusRow(0);
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(grid.SelectedRows(), QList<int>({4}));   // a focus move leaves the selection

    grid.setCurrentIndex(fixture.Model.index(0, TModel::colContent));
    // Appending moves focus to the new last row, and Cancel returns it to row 0.
    table.Append();
    QCOMPARE(grid.currentIndex(), fixture.Model.index(5, TModel::colNo));   // a new record's first cell
    table.Cancel();
    QCOMPARE(grid.FocusedRow(), 0);

    // An edited record that moves when posted takes the focus only if it was clicked.
    table.Edit();
    // a, still unposted at row 0 with start 04,200, is posted by the click on row 2 (c) and moves
    // between d and e. Focus follows c, now at row 1, and only c stays selected.
    table.SetCurrentTimeFrom("00:00:04,200");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(fixture.Model.index(2, 0)).center());
    QCOMPARE(table.CurrentContent(), QString("c"));
    QCOMPARE(grid.FocusedRow(), 1);
    QCOMPARE(grid.SelectedRows(), QList<int>({1}));
}

void TestSubTitleModel::selectionKeptWhileRowCountStays()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    QItemSelectionModel *selection = grid.selectionModel();
    grid.FocusRow(3);
    // Row 0 is still selected from the start, and Select adds rows instead of replacing them.
    selection->select(fixture.Model.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(fixture.Model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(grid.SelectedRows(), QList<int>({0, 1, 3}));   // listed top to bottom

    // An edit posted without moving a record or changing the row count keeps all three rows
    // selected.
    table.Edit();
    table.SetCurrentContent("D");
    table.Post();
    QCOMPARE(grid.SelectedRows(), QList<int>({0, 1, 3}));

    grid.SelectFocusedRowOnly();
    QCOMPARE(grid.SelectedRows(), QList<int>({3}));

    // After a reset the focused record alone is selected.
    table.SetRecNo(5);
    table.Delete();
    QCOMPARE(grid.FocusedRow(), 3);
    QCOMPARE(grid.SelectedRows(), QList<int>({3}));
}

void TestSubTitleModel::downOnTheLastRowAppendsARecord()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    grid.setFocus();
    grid.FocusRow(3);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QCOMPARE(grid.FocusedRow(), 4);

    // Down on the last row appends a record in insert state and focuses its first cell.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(table.State(), TDataSetState::dsInsert);
    QCOMPARE(fixture.Model.rowCount(), 6);
    QCOMPARE(grid.currentIndex(), fixture.Model.index(5, TModel::colNo));
    // A second Down stays on the new row; Up with nothing typed drops it.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(fixture.Model.rowCount(), 6);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QCOMPARE(table.RecordCount(), 5);
    QCOMPARE(fixture.Model.rowCount(), 5);
    QCOMPARE(grid.FocusedRow(), 4);

    // Typed into, the new record is posted when the row is left.
    QTest::keyClick(&grid, Qt::Key_Down);
    // Setting a field stands in for typing, so leaving the row posts the record instead of
    // dropping it.
    fixture.Model.SetCurrentField(TModel::colContent, QStringLiteral("新"));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(table.RecordCount(), 6);
    QVERIFY(Column(fixture.Model, TModel::colContent).contains(QStringLiteral("新")));
}

void TestSubTitleModel::deleteSelectedRecords()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    int deletes = 0;
    table.SetAfterDelete([&](TDataTable &) { ++deletes; });
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    QSignalSpy resets(&fixture.Model, &QAbstractItemModel::modelReset);
    grid.selectionModel()->clearSelection();
    // Rows 4, 2 and 0 hold e, c and a.
    for (int row : {4, 2, 0})
        grid.selectionModel()->select(fixture.Model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // A pending edit that re-sorts the rows is posted first; the selected records go, not
    // what stands in their rows afterwards.
    grid.FocusRow(1);
    table.Edit();
    // b retimed to 06,000 would sort last. Deleting posts it first, giving a c d e b, then removes
    // a, c and e, so d and b remain after three deletes and one reset.
    table.SetCurrentTimeFrom("00:00:06,000");

    grid.DeleteSelectedRecords();
    QCOMPARE(SrtTexts(table), QStringList({"d", "b"}));
    QCOMPARE(deletes, 3);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
}

void TestSubTitleModel::gridEditorWritesOnlyCompleteTimes()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    QSignalSpy rejected(&grid, &TSubTitleGrid::EntryRejected);
    const QModelIndex cell = fixture.Model.index(1, TModel::colTimeFrom);

    grid.setFocus();
    grid.setCurrentIndex(cell);
    // edit opens the delegate's TTimeEdit as a child of the grid, which findChild locates.
    grid.edit(cell);
    auto *editor = grid.findChild<TTimeEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("00:00:02,000"));
    QVERIFY(!editor->hasSelectedText());
    QTest::keyClicks(editor, "0010");   // typed over the pattern from the first digit
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view closes its editor once Enter is through
    QCOMPARE(table.State(), TDataSetState::dsEdit);
    // "0010" typed from position 0 replaced hours 00 and minutes 10 and kept 02,000; the value is
    // written to the record but not posted.
    QCOMPARE(table.CurrentTimeFrom(), QString("00:10:02,000"));

    grid.edit(cell);
    editor = grid.findChild<TTimeEdit *>();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    // "00:2" is incomplete, so Return is refused, EntryRejected carries the text, and the editor
    // stays open.
    QTest::keyClicks(editor, "00:2");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(rejected.count(), 1);
    QVERIFY(rejected.first().at(0).toString().contains("“00:2”"));
    QVERIFY(grid.findChild<TTimeEdit *>());   // still open for a correction
    grid.setFocus();                           // leaving the cell drops the entry
    QTRY_VERIFY(!grid.findChild<TTimeEdit *>());
    // Leaving does not report the rejection a second time, and the record keeps its last complete
    // time.
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(table.CurrentTimeFrom(), QString("00:10:02,000"));
}

void TestSubTitleModel::rowsGrowWithTheirTextWhenShown()
{
    TSrtSubTitleDataTable table;
    TSrtTimeManager time;
    // Records one second apart, with equal start and end, so the table keeps the fill order; even
    // indexes hold three lines and odd ones a single line.
    for (int i = 0; i < 2000; ++i) {
        time.SetTotalMilliSeconds(i * 1000);
        AddSrtRecord(table, i + 1, time.ToString(), time.ToString(), i % 2 ? "一行" : "一\r\n二\r\n三");
    }
    table.First();
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    // The default section size is the height of a one-line row, and of any row not measured yet.
    const int line = grid.verticalHeader()->defaultSectionSize();
    QVERIFY(grid.rowHeight(0) > 2 * line);   // three lines, on screen
    QCOMPARE(grid.rowHeight(1), line);
    QCOMPARE(grid.rowHeight(1000), line);    // far away, not measured yet

    // Record 1001 is row 1000. Moving there scrolls it into view and measures its three lines.
    table.SetRecNo(1001);
    QVERIFY(grid.rowHeight(1000) > 2 * line);
    const QRect shown = grid.visualRect(fixture.Model.index(1000, 0));
    QVERIFY(grid.viewport()->rect().contains(shown));

    grid.scrollToBottom();
    // Processing events lets the scroll finish, so the rows near the bottom are measured.
    QCoreApplication::processEvents();
    QVERIFY(grid.rowHeight(1998) > 2 * line);
    const QRect last = grid.visualRect(fixture.Model.index(1999, 0));
    QVERIFY(grid.viewport()->rect().contains(last));

    // A row already fitted is measured again once its text changes.
    table.SetRecNo(1999);
    table.Edit();
    table.SetCurrentContent(QStringLiteral("一行"));
    table.Post();
    QTRY_COMPARE(grid.rowHeight(1998), line);
    table.SetRecNo(2000);
    table.Edit();
    table.SetCurrentContent(QStringLiteral("一\r\n二"));
    table.Post();
    QTRY_VERIFY(grid.rowHeight(1999) > line);
}

void TestSubTitleModel::emptyGridShowsNote()
{
    TSrtSubTitleDataTable table;
    TGridFixture fixture(table);
    TSubTitleGrid &grid = fixture.Grid;
    QCOMPARE(TSubTitleGrid::EmptyText, QString("(无字幕数据)"));
    const int line = grid.verticalHeader()->defaultSectionSize();
    // With no rows, the note is drawn in the first row band of the viewport.
    QVERIFY(HasInk(grid.viewport(), Band(grid, 0, line)));

    AddSrtRecord(table, 1, "00:00:01,000", "00:00:02,000", QString());
    QVERIFY(!HasInk(grid.viewport(), Band(grid, line + 2, line)));   // nothing written under the one row
    table.Delete();
    QVERIFY(HasInk(grid.viewport(), Band(grid, 0, line)));
    QCOMPARE(grid.EmptyNote(), TSubTitleGrid::EmptyText);

    // A filter that hides every record says so, not that there are none.
    FillFive(table);
    table.SetFilter(QStringLiteral("content = 'none'"));
    table.SetFiltered(true);
    QCOMPARE(fixture.Model.rowCount(), 0);
    QCOMPARE(grid.EmptyNote(), QStringLiteral("(筛选条件隐藏了全部 5 条字幕，清除筛选可再显示)"));
    QVERIFY(HasInk(grid.viewport(), Band(grid, 0, line)));
}

void TestSubTitleModel::indicatorMarksTheCurrentRow()
{
    TSrtSubTitleDataTable table;
    FillFive(table);
    table.SetRecNo(2);
    TGridFixture fixture(table);
    QHeaderView *indicator = fixture.Grid.verticalHeader();
    const auto section = [&](int row) {
        const int top = indicator->sectionViewportPosition(row);
        // Each section is inset by 3 pixels on every side, so the header's border lines do not
        // count as ink.
        return QRect(3, top + 3, indicator->width() - 6, indicator->sectionSize(row) - 6);
    };
    // Record 2 is row 1, which is marked, while row 0 is not.
    QVERIFY(HasInk(indicator->viewport(), section(1)));
    QVERIFY(!HasInk(indicator->viewport(), section(0)));

    table.SetRecNo(4);
    table.Edit();   // the pencil
    // Moving to record 4 and editing moves the mark to row 3 and clears row 1.
    QVERIFY(HasInk(indicator->viewport(), section(3)));
    QVERIFY(!HasInk(indicator->viewport(), section(1)));
}

CUEMILL_TEST_MAIN(TestSubTitleModel)
#include "tst_subtitlemodel.moc"
