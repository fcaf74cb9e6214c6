#pragma once

#include <QAbstractTableModel>
#include <QTableView>

class TSrtHistoryDataTable;

// Shows the undo step table: its number and its description, one row per step. Row r is
// record number r + 1 of the table; nothing is kept here but the row count the view was told.
class THistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { colNo, colDescription, ColumnCount };

    explicit THistoryTableModel(TSrtHistoryDataTable &table, QObject *parent = nullptr);

    TSrtHistoryDataTable &Table() const { return FTable; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void TableDataChanged();

    TSrtHistoryDataTable &FTable;
    int FRowCount = 0;
};

// The history list: read-only, whole rows selected, its focused row the step table's cursor.
// A cursor the program moves moves the focused row, and FocusedRecordChanged follows. A row
// the user picks is only reported (StepPicked): the owner has work to finish before the cursor
// may move, and moves it itself.
class THistoryList : public QTableView {
    Q_OBJECT

public:
    static const QString EmptyText;

    explicit THistoryList(QWidget *parent = nullptr);

    // Shows the step table (which the caller keeps); once only.
    void SetHistoryTable(TSrtHistoryDataTable &table);
    THistoryTableModel *HistoryModel() const { return FModel; }
    // The row of the step table's cursor, -1 when there is no step.
    int FocusedRow() const;

signals:
    void FocusedRecordChanged();
    // The user focused the row of a step other than the cursor's.
    void StepPicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Marks the cursor's row as the focused one.
    void ShowCursor();
    void FollowTable();

    THistoryTableModel *FModel = nullptr;
    bool FFollowing = false;
};
