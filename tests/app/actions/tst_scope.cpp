/*
 * Tests how the main window turns an action scope into a list of 1-based record numbers, based on
 * the grid's focused row and selected rows. initTestCase opens one five-subtitle file once for the
 * whole class, and each test then resets the selection and focus through Select before it asks
 * GetRecNosByScope. The filter test clears its filter again so that later tests still see all five
 * rows.
 */
#include "TestMain.h"
#include "app/tst_mainwindow_fixture.h"

#include "app/grid/SubTitleGrid.h"

#include <QItemSelectionModel>

namespace {

// Selects the rows one at a time in the given order, as ctrl-clicks would, then focuses `focused`.
void Select(TSubTitleGrid *grid, const QList<int> &rows, int focused)
{
    // Clears the previous selection first, because the fixture and its grid are shared by every
    // test in the class.
    QItemSelectionModel *selection = grid->selectionModel();
    selection->clearSelection();
    // A negative focused value clears the current index, leaving no focused row at all.
    if (focused >= 0)
        grid->FocusRow(focused);
    else
        selection->clearCurrentIndex();
    // Rows are added one at a time, each as a whole row, so the selection is built in the given
    // order rather than sorted.
    for (int row : rows)
        selection->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Scopes turned into record-number lists from the grid's focus and selection.
class TestScope : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void recNosByScope_data();
    void recNosByScope();
    void entireFollowsTheFilter();
    void unexpectedScopeThrows();
    void selectFocusedRowOnly();

private:
    TWindowFixture FFixture;
};

// Runs once before every test; the five records it opens carry the texts a to e.
void TestScope::initTestCase()
{
    const QString file = FFixture.WriteSrt(QStringLiteral("five.srt"), {QStringLiteral("a"), QStringLiteral("b"),
                                                                        QStringLiteral("c"), QStringLiteral("d"),
                                                                        QStringLiteral("e")});
    FFixture.Show({file});
    QCOMPARE(FFixture.Table().RecordCount(), 5);
}

// Rows are 0-based and record numbers 1-based, so focused row 2 is record 3. A focus of -1 means
// no row is focused.
void TestScope::recNosByScope_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("focused");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("expected");
    using L = QList<int>;
    QTest::newRow("current") << int(asCurrent) << 2 << L{2} << L{3};
    // The selection is made in the order 4, 3, 1 but is expected back sorted as records 2, 4, 5.
    QTest::newRow("selected, picked bottom-up") << int(asSelected) << 1 << L{4, 3, 1} << L{2, 4, 5};
    QTest::newRow("selected, nothing selected") << int(asSelected) << 1 << L{} << L{};
    QTest::newRow("entire") << int(asEntire) << 2 << L{2} << L{1, 2, 3, 4, 5};
    QTest::newRow("first to current") << int(asFirstToCurrent) << 2 << L{2} << L{1, 2, 3};
    QTest::newRow("current to last") << int(asCurrentToLast) << 2 << L{2} << L{3, 4, 5};
    QTest::newRow("current and previous") << int(asCurrentAndPrev) << 2 << L{2} << L{2, 3};
    // At the first row there is no previous record, so only record 1 comes back; at the last row,
    // the next-record and current-to-last scopes likewise give only record 5.
    QTest::newRow("current and previous, first") << int(asCurrentAndPrev) << 0 << L{0} << L{1};
    QTest::newRow("current and next") << int(asCurrentAndNext) << 2 << L{2} << L{3, 4};
    QTest::newRow("current and next, last") << int(asCurrentAndNext) << 4 << L{4} << L{5};
    QTest::newRow("current to last, last") << int(asCurrentToLast) << 4 << L{4} << L{5};
    // Every scope that depends on the focus must return an empty list when no row is focused.
    for (int scope : {asCurrent, asFirstToCurrent, asCurrentToLast, asCurrentAndPrev, asCurrentAndNext})
        QTest::addRow("no focus, scope %d", scope) << scope << -1 << L{} << L{};
    // Without a focused row, the selected and entire scopes still work, since they do not depend
    // on the focus.
    QTest::newRow("no focus, selected") << int(asSelected) << -1 << L{3, 0} << L{1, 4};
    QTest::newRow("no focus, entire") << int(asEntire) << -1 << L{} << L{1, 2, 3, 4, 5};
}

void TestScope::recNosByScope()
{
    QFETCH(int, scope);
    QFETCH(int, focused);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, expected);
    TSubTitleGrid *grid = FFixture.Window->SubTitleGrid();
    Select(grid, selected, focused);
    // Confirms that Select left the intended focus before the scope is read, so a failure points
    // at the scope and not at the setup.
    QCOMPARE(grid->FocusedRow(), focused);
    QCOMPARE(FFixture.Window->GetRecNosByScope(ActionScope(scope)), expected);
}

void TestScope::entireFollowsTheFilter()
{
    TfrmMain &window = *FFixture.Window;
    // Keeps only the records whose text matches "d"; the entire scope then holds a single record
    // number, 1.
    FFixture.Commander().ExecuteFilter(fmInclude, false, QStringLiteral("d"));
    QCOMPARE(window.GetRecNosByScope(asEntire), QList<int>{1});
    // Clearing the filter restores all five records, which the tests that run after this one
    // depend on.
    FFixture.Commander().ExecuteClearFilter();
    QCOMPARE(window.GetRecNosByScope(asEntire).size(), 5);
}

void TestScope::unexpectedScopeThrows()
{
    try {
        // 99 matches none of the scope values used above, and the call must throw with the text
        // "Unexpected Scope".
        FFixture.Window->GetRecNosByScope(ActionScope(99));
        QFAIL("no exception");
    } catch (const std::exception &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Unexpected Scope"));
    }
}

void TestScope::selectFocusedRowOnly()
{
    TSubTitleGrid *grid = FFixture.Window->SubTitleGrid();
    // Rows 0, 1 and 4 are selected with row 1 focused; afterwards only the focused row stays
    // selected, and the selected scope returns record 2.
    Select(grid, {0, 1, 4}, 1);
    FFixture.Window->SelectFocusedRowOnly();
    QCOMPARE(grid->SelectedRows(), QList<int>{1});
    QCOMPARE(FFixture.Window->GetRecNosByScope(asSelected), QList<int>{2});
}

CUEMILL_TEST_MAIN(TestScope)
#include "tst_scope.moc"
