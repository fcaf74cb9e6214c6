#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class TSrtSubTitleDataTable;
class TTimingChecker;

// Shows the subtitle table to item views: one row per record of the table's view (row r is
// record number r + 1) and the four grid columns. It keeps no data of its own: values are read
// with ValueAt, except those of the current record while it is being edited, which come from
// the table's edit buffer. A record being inserted is shown as one more row at the end until
// it is posted or cancelled.
//
// With a timing checker attached, a cell whose value fails a check gives the severity of the
// failure (TimingSeverityRole) and its reasons as tool tip, and the timing column shows each
// record's duration and reading speed.
class TSubTitleTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { colNo, colTimeFrom, colTimeTo, colContent, colTiming, ColumnCount };
    // A TTimingSeverity as int.
    static constexpr int TimingSeverityRole = Qt::UserRole + 1;

    explicit TSubTitleTableModel(TSrtSubTitleDataTable &table, QObject *parent = nullptr);

    TSrtSubTitleDataTable &Table() const { return FTable; }
    static int FieldOf(TColumn column);
    // The checker (which the caller keeps) whose results the cells show; null for none.
    void SetTimingChecker(const TTimingChecker *checker);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Edits the record of that row: moves the table there first (posting a pending edit of
    // another record), then as SetCurrentField. False for a time that is not complete.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The row of the table's current record, the last row while a record is being inserted,
    // -1 when there is none.
    int CurrentRow() const;
    // Moves the table's cursor to the record shown in that row and returns the row where
    // that record stands afterwards: posting a pending edit of another record may re-sort the
    // view. Does nothing (and returns CurrentRow) while the model follows a change of the table.
    int SetCurrentRow(int row);
    // The value of the current record as the editors show it: the edited value while it is
    // edited; content with "\n" line breaks. Empty when there is no current record.
    QString CurrentValue(TColumn column) const;
    // Puts the table into edit state (an empty view starts a new record) and sets one field of
    // the current record; content comes with "\n" line breaks and is stored with CR LF.
    // Nothing is posted.
    void SetCurrentField(TColumn column, const QString &text);
    // Puts the table into edit state without changing a value, as the first key typed into an
    // editor does.
    void EditCurrent();
    // Starts a new record at the end, as the table's Append does; a pending edit is finished
    // first. The new record is shown as the last row until it is posted or cancelled; left
    // before anything is set in it, it is cancelled.
    void AppendRecord();
    bool Editing() const;
    // Posts a pending edit of the current record (drops it when it leaves the record as it
    // was), as moving to another record does, and carries `rows` along: each becomes the row
    // where its record stands afterwards; the row of a record that left the view is dropped.
    void FinishEditing(QList<int> &rows);
    void FinishEditing();

signals:
    // The table's cursor moved, or the current record's edit state changed.
    void CurrentRecordChanged();

private:
    void TableDataChanged();
    void TableCurrentChanged();
    int ExpectedRowCount() const;
    // The record being edited holds a value other than the one stored.
    bool EditChangesRecord() const;
    // Brings the row count in line with the table; false when nothing was to be done.
    bool SyncRowCount(bool pendingRowOnly);
    void EmitRowChanged(int row);
    QString Text(int row, int column) const;
    QVariant TimingData(int row, int column, int role) const;
    void RefreshAllRows();

    TSrtSubTitleDataTable &FTable;
    const TTimingChecker *FTimingChecker = nullptr;
    int FRowCount = 0;          // what the views have been told
    int FCurrentRow = -1;       // likewise
    bool FFollowingTable = false;
    bool FUntouchedAppend = false;   // a record AppendRecord started, nothing set in it yet
};
