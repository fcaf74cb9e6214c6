#include "app/grid/HistoryList.h"

#include "commands/SrtHistoryDataTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QCoreApplication>

const QString THistoryList::EmptyText = QStringLiteral(QT_TRANSLATE_NOOP("THistoryList", "(无历史记录)"));

THistoryTableModel::THistoryTableModel(TSrtHistoryDataTable &table, QObject *parent)
    : QAbstractTableModel(parent), FTable(table), FRowCount(table.RecordCount())
{
    connect(&FTable, &TDataTable::DataChanged, this, &THistoryTableModel::TableDataChanged);
}

int THistoryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRowCount;
}

int THistoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant THistoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FTable.RecordCount())
        return {};
    if (role == Qt::TextAlignmentRole && index.column() == colNo)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == colNo)
        return FTable.ValueAt(index.row() + 1, SrtHistoryTable::FieldNo).Integer();
    // Steps keep the source text of their name, also in a recovery copy, so that they show in
    // the language of the interface whichever language recorded them.
    const QString step = FTable.ValueAt(index.row() + 1, SrtHistoryTable::FieldDescription).Text();
    return QCoreApplication::translate("HistoryStep", step.toUtf8().constData());
}

QVariant THistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == colNo ? tr("序号") : tr("步骤");
}

Qt::ItemFlags THistoryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Steps are few and a recorded step may also drop the redo tail, so every change resets.
void THistoryTableModel::TableDataChanged()
{
    beginResetModel();
    FRowCount = FTable.RecordCount();
    endResetModel();
}

THistoryList::THistoryList(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("gridHistory"));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(20);
}

void THistoryList::SetHistoryTable(TSrtHistoryDataTable &table)
{
    Q_ASSERT(!FModel);
    FModel = new THistoryTableModel(table, this);
    setModel(FModel);
    horizontalHeader()->setSectionResizeMode(THistoryTableModel::colNo, QHeaderView::Fixed);
    setColumnWidth(THistoryTableModel::colNo, 64);

    // Reset and cursor signals arrive in the order the table sends them; the model resets
    // first because it was connected first.
    connect(&table, &TDataTable::DataChanged, this, &THistoryList::FollowTable);
    connect(&table, &TDataTable::CurrentChanged, this, &THistoryList::FollowTable);
    FollowTable();
}

int THistoryList::FocusedRow() const
{
    if (!FModel)
        return -1;
    const int recNo = FModel->Table().RecNo();
    return recNo > 0 ? recNo - 1 : -1;
}

void THistoryList::ShowCursor()
{
    const int row = FocusedRow();
    QScopedValueRollback following(FFollowing, true);
    if (row < 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = FModel->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void THistoryList::FollowTable()
{
    ShowCursor();
    // Also when the row stays: a step recorded in place of a dropped one is another step.
    emit FocusedRecordChanged();
}

void THistoryList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (FFollowing || !current.isValid() || FModel->Table().RecNo() == current.row() + 1)
        return;
    emit StepPicked(current.row());
    // A pick the owner did not follow (it failed, or the step is gone) leaves the cursor's row
    // marked: once the view is done with the click, which marks the picked row after this.
    if (FModel->Table().RecNo() != current.row() + 1)
        QMetaObject::invokeMethod(this, &THistoryList::ShowCursor, Qt::QueuedConnection);
}

void THistoryList::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (FModel && FModel->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, tr(EmptyText.toUtf8().constData()));
}
