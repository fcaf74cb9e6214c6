#include "app/grid/SubTitleGrid.h"

#include "app/grid/SubTitleGridDelegate.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/widgets/TimeEdit.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/TableGuards.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int IndicatorWidth = 18;
constexpr int HeaderHeight = 24;
constexpr int NoWidth = 55;
constexpr int TimeWidth = 94;
constexpr int TimingWidth = 100;
constexpr int MinimumGridWidth = 400;

// The rows' header as an indicator column: a triangle on the focused record, a pencil while
// it is edited, a star while a new record is being entered.
class TIndicatorHeader : public QHeaderView {
public:
    explicit TIndicatorHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) {}

    // The column has a fixed width. The base measures up to 200 sections' texts for its hint,
    // again after every change of a row's header, which each move of the current record is.
    QSize sizeHint() const override { return {IndicatorWidth, 0}; }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // The base leaves the painter clipped to nothing (seen with Qt 6.4).
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const auto *model = qobject_cast<const TSubTitleTableModel *>(this->model());
        if (!model || logicalIndex != model->CurrentRow())
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(palette().color(QPalette::WindowText));
        painter->setBrush(palette().color(QPalette::WindowText));
        const QPointF c = QRectF(rect).center();
        if (!model->Editing()) {
            QPainterPath triangle;
            triangle.moveTo(c.x() - 2.5, c.y() - 4);
            triangle.lineTo(c.x() + 2.5, c.y());
            triangle.lineTo(c.x() - 2.5, c.y() + 4);
            triangle.closeSubpath();
            painter->drawPath(triangle);
        } else if (model->Table().State() == TDataSetState::dsInsert) {
            painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
        } else {
            painter->setPen(QPen(palette().color(QPalette::WindowText), 2));
            painter->drawLine(QPointF(c.x() - 3, c.y() + 4), QPointF(c.x() + 3, c.y() - 4));
        }
        painter->restore();
    }
};

} // namespace

const QString TSubTitleGrid::EmptyText = QStringLiteral(QT_TRANSLATE_NOOP("TSubTitleGrid", "(无字幕数据)"));

QString TSubTitleGrid::EmptyNote() const
{
    const int hidden = FModel ? FModel->Table().UnfilteredRecordCount() : 0;
    if (hidden == 0)
        return tr(EmptyText.toUtf8().constData());
    return tr("(筛选条件隐藏了全部 %1 条字幕，清除筛选可再显示)").arg(hidden);
}

TSubTitleGrid::TSubTitleGrid(QWidget *parent) : QTableView(parent), FDelegate(new TSubTitleGridDelegate(this))
{
    setObjectName(QStringLiteral("gridSub"));
    setItemDelegate(FDelegate);
    connect(FDelegate, &TSubTitleGridDelegate::EntryRejected, this, &TSubTitleGrid::EntryRejected);
    setVerticalHeader(new TIndicatorHeader(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(true);
    setSortingEnabled(false);
    setMinimumWidth(MinimumGridWidth);

    // The focused row stays marked when the grid loses the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(IndicatorWidth);
    rows->setSectionsClickable(false);

    QHeaderView *columns = horizontalHeader();
    columns->setFixedHeight(HeaderHeight);
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    ApplyFontMetrics();
}

QModelIndex TSubTitleGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const bool onLastRow = FModel && currentIndex().isValid() && currentIndex().row() == FModel->rowCount() - 1;
    if (cursorAction != MoveDown || !onLastRow || FModel->Table().State() == TDataSetState::dsInsert)
        return QTableView::moveCursor(cursorAction, modifiers);
    FModel->AppendRecord();
    return FModel->index(FModel->rowCount() - 1, 0);
}

void TSubTitleGrid::SetSubTitleModel(TSubTitleTableModel *model)
{
    FModel = model;
    setModel(model);
    if (!model)
        return;
    connect(model, &TSubTitleTableModel::CurrentRecordChanged, this, &TSubTitleGrid::FollowTable);
    connect(model, &QAbstractItemModel::modelReset, this, &TSubTitleGrid::AfterReset);
    // Connected before the view hears of the change, so that it fits rows afresh.
    const auto forget = [this] { ForgetFittedRows(); };
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &top, const QModelIndex &bottom) { ForgetFittedRows(top.row(), bottom.row()); });

    QHeaderView *columns = horizontalHeader();
    connect(columns, &QHeaderView::sectionResized, this, [this] { ForgetFittedRows(); });
    columns->setMinimumSectionSize(NoWidth);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionResizeMode(TSubTitleTableModel::colContent, QHeaderView::Stretch);
    setColumnWidth(TSubTitleTableModel::colNo, NoWidth);
    setColumnWidth(TSubTitleTableModel::colTimeFrom, TimeWidth);
    setColumnWidth(TSubTitleTableModel::colTimeTo, TimeWidth);
    setColumnWidth(TSubTitleTableModel::colTiming, TimingWidth);
    setColumnHidden(TSubTitleTableModel::colTiming, !FTimingColumnVisible);
    // The table keeps its records in start-time order; the header says so.
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(TSubTitleTableModel::colTimeFrom, Qt::AscendingOrder);
    AfterReset();
}

void TSubTitleGrid::ApplyFontMetrics()
{
    // One line of text with the item's margins, the height of a row without line breaks.
    const int line = fontMetrics().height() + 8;
    verticalHeader()->setMinimumSectionSize(line);
    verticalHeader()->setDefaultSectionSize(line);
    ForgetFittedRows();
}

void TSubTitleGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        ApplyFontMetrics();
    QTableView::changeEvent(event);
}

void TSubTitleGrid::SetTimingColumnVisible(bool visible)
{
    FTimingColumnVisible = visible;
    if (FModel)
        setColumnHidden(TSubTitleTableModel::colTiming, !visible);
}

int TSubTitleGrid::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TSubTitleGrid::FocusRow(int row)
{
    if (!FModel || row < 0 || row >= FModel->rowCount())
        return;
    const int column = std::max(currentIndex().column(), 0);
    selectionModel()->setCurrentIndex(FModel->index(row, column), QItemSelectionModel::NoUpdate);
    scrollTo(currentIndex());
}

QList<int> TSubTitleGrid::SelectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TSubTitleGrid::SelectFocusedRowOnly()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clearSelection();
}

QList<int> TSubTitleGrid::PostEditKeepingSelection()
{
    if (!FModel)
        return {};
    CommitEditor();
    QList<int> rows = SelectedRows();
    FModel->FinishEditing(rows);
    return rows;
}

void TSubTitleGrid::DeleteRows(QList<int> rows)
{
    if (!FModel)
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    TSrtSubTitleDataTable &table = FModel->Table();
    TControlsDisabled controls(table);
    for (int row : std::as_const(rows)) {
        if (row >= table.RecordCount())
            continue;
        table.SetRecNo(row + 1);
        table.Delete();
    }
}

void TSubTitleGrid::CommitEditor()
{
    QWidget *editor = FDelegate->OpenEditor();
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TSubTitleGrid::FollowTable()
{
    // The indicator and the edited row change with the record's state, not only with a move.
    viewport()->update();
    verticalHeader()->viewport()->update();
    if (!FModel)
        return;
    const int row = FModel->CurrentRow();
    if (row < 0 || row >= FModel->rowCount() || row == FocusedRow())
        return;
    QScopedValueRollback following(FFollowing, true);
    // A new record is entered from its first cell.
    const bool inserting = FModel->Table().State() == TDataSetState::dsInsert;
    const int column = inserting ? 0 : std::max(currentIndex().column(), 0);
    selectionModel()->setCurrentIndex(FModel->index(row, column), QItemSelectionModel::NoUpdate);
    // The record the table moved to is the one the user sees marked, so that a command on the
    // selected rows acts on it; marked rows that hold it stay marked. A move of the user's own
    // (mouse or keys) selects as that move says.
    if (!FUserMoving && !selectionModel()->isRowSelected(row, QModelIndex()))
        SelectFocusedRowOnly();
    scrollTo(currentIndex());
}

void TSubTitleGrid::AfterReset()
{
    FollowTable();
    // A reset drops the selection; the focused record is left selected, as after any move.
    if (currentIndex().isValid() && !selectionModel()->hasSelection())
        SelectFocusedRowOnly();
}

void TSubTitleGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (FFollowing || !FModel || !current.isValid() || current.row() == FModel->CurrentRow())
        return;
    const int clicked = current.row();
    int row = -1;
    {
        QScopedValueRollback userMoving(FUserMoving, true);
        row = FModel->SetCurrentRow(clicked);
    }
    if (row < 0 || row == clicked)
        return;
    // Posting the edit of the record left behind re-sorted the rows: the clicked record now
    // stands in another row, and focus and selection go with it.
    FMovedClick = {clicked, row};
    QScopedValueRollback following(FFollowing, true);
    selectionModel()->setCurrentIndex(FModel->index(row, current.column()), QItemSelectionModel::NoUpdate);
    MoveSelectionWithClick();
    scrollTo(currentIndex());
}

void TSubTitleGrid::MoveSelectionWithClick()
{
    QItemSelectionModel *selection = selectionModel();
    if (FMovedClick.first < 0 || !selection->isRowSelected(FMovedClick.first, QModelIndex()))
        return;
    selection->select(FModel->index(FMovedClick.first, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    selection->select(FModel->index(FMovedClick.second, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool TSubTitleGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool editing = QTableView::edit(index, trigger, event);
    // The view selects the whole text of a new editor; a time editor is typed over from its
    // first digit instead. A key that opened the editor has been typed by now.
    if (editing && trigger != QAbstractItemView::AnyKeyPressed)
        if (auto *time = qobject_cast<TTimeEdit *>(FDelegate->OpenEditor()))
            time->setCursorPosition(0);
    return editing;
}

// Space would open the text for editing and type a blank into it; Tab from the last column
// goes on to the edit panel instead of wrapping round to the next row.
void TSubTitleGrid::keyPressEvent(QKeyEvent *event)
{
    const bool browsing = state() != QAbstractItemView::EditingState;
    if (browsing && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit PlayPauseRequested();
        event->accept();
        return;
    }
    if (browsing && event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier
        && (!currentIndex().isValid() || currentIndex().column() == LastVisibleColumn())) {
        emit TabbedOut();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int TSubTitleGrid::LastVisibleColumn() const
{
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = columns - 1; column >= 0; --column)
        if (!isColumnHidden(column))
            return column;
    return -1;
}

void TSubTitleGrid::mousePressEvent(QMouseEvent *event)
{
    FMovedClick = {-1, -1};
    QTableView::mousePressEvent(event);
    // The view selects the pressed row only after it made it current.
    if (FMovedClick.first >= 0)
        MoveSelectionWithClick();
    FMovedClick = {-1, -1};
}

bool TSubTitleGrid::FitRow(int row)
{
    const size_t rows = model() ? size_t(model()->rowCount()) : 0;
    if (FFitted.size() != rows)
        FFitted.assign(rows, false);
    if (size_t(row) < rows && FFitted[row])
        return false;
    const int height = std::max(verticalHeader()->defaultSectionSize(), sizeHintForRow(row));
    if (size_t(row) < rows)
        FFitted[row] = true;
    if (rowHeight(row) == height)
        return false;
    setRowHeight(row, height);
    return true;
}

void TSubTitleGrid::ForgetFittedRows()
{
    FFitted.clear();
}

void TSubTitleGrid::ForgetFittedRows(int first, int last)
{
    if (first <= 0 && last + 1 >= int(FFitted.size())) {
        ForgetFittedRows();
        return;
    }
    for (int row = std::max(first, 0); row <= last && row < int(FFitted.size()); ++row)
        FFitted[row] = false;
}

void TSubTitleGrid::FitRowsDown(int first)
{
    FitRows(first, 1);
}

void TSubTitleGrid::FitRowsUp(int last)
{
    FitRows(last, -1);
}

// Fits the rows from `start` on, one screenful of them, walking down (step 1) or up (-1).
void TSubTitleGrid::FitRows(int start, int step)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (FFitting || start < 0 || start >= rows)
        return;
    QScopedValueRollback fitting(FFitting, true);
    // With the header's updates off a resized row costs no pass over all row positions.
    QHeaderView *header = verticalHeader();
    header->setUpdatesEnabled(false);
    bool changed = false;
    const int room = viewport()->height();
    for (int row = start, used = 0; row >= 0 && row < rows && used < room; row += step) {
        changed = FitRow(row) || changed;
        used += rowHeight(row);
    }
    header->setUpdatesEnabled(true);
    if (changed)
        header->viewport()->update();
}

void TSubTitleGrid::updateGeometries()
{
    // The scroll range in whole rows depends on the last screenful only.
    if (model())
        FitRowsUp(model()->rowCount() - 1);
    QTableView::updateGeometries();
}

void TSubTitleGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.isValid()) {
        FitRowsUp(index.row());
        FitRowsDown(index.row());
    }
    QTableView::scrollTo(index, hint);
}

void TSubTitleGrid::paintEvent(QPaintEvent *event)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (rows > 0)
        FitRowsDown(std::max(rowAt(0), 0));
    QTableView::paintEvent(event);
    if (rows > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect line(0, 0, viewport()->width(), verticalHeader()->defaultSectionSize());
    painter.drawText(line, Qt::AlignCenter, EmptyNote());
}
