#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTableView>
#include <vector>

class TSubTitleGridDelegate;
class TSubTitleTableModel;

// The subtitle grid: the four columns of the subtitle table, whole rows selected (several at
// once), a row indicator column, the focused row kept marked without focus, and a note when
// there is nothing to show. Its current row and the table's cursor follow each other.
//
// Rows are as tall as their text, but only rows about to be shown are measured: scrolling is by
// whole rows, so the scroll range needs the heights of the last screenful only, and measuring
// every one of 100,000 rows up front would take seconds.
class TSubTitleGrid : public QTableView {
    Q_OBJECT

public:
    using QTableView::edit;
    static const QString EmptyText;
    // What an empty grid says: EmptyText, or, when a filter hides every record, that it does
    // and how many records there are.
    QString EmptyNote() const;

    explicit TSubTitleGrid(QWidget *parent = nullptr);

    // Shows the model (which the caller keeps) and binds the current row to its table's cursor.
    void SetSubTitleModel(TSubTitleTableModel *model);
    TSubTitleTableModel *SubTitleModel() const { return FModel; }

    // The focused row (the record index, 0-based), -1 when no row has the focus.
    int FocusedRow() const;
    // Moves the focus, and so the table's cursor, to that row; the selection stays.
    void FocusRow(int row);
    // The selected rows, top to bottom.
    QList<int> SelectedRows() const;
    // Leaves the focused row as the only selected one (none when no row has the focus).
    void SelectFocusedRowOnly();
    // Deletes every selected record from the table, one after the other; a pending edit is
    // posted first, as leaving the record would.
    void DeleteSelectedRecords() { DeleteRows(PostEditKeepingSelection()); }
    // Posts a pending edit (an unchanged one is dropped) and returns the selected rows as they
    // stand afterwards: the posted record may have moved to its sorted place.
    QList<int> PostEditKeepingSelection();
    // Deletes the records of the rows, from the highest row up.
    void DeleteRows(QList<int> rows);
    // Writes what an open cell editor holds into the table and closes it.
    void CommitEditor();
    // A cell editor is open.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The column of each record's duration and reading speed; hidden at first.
    bool TimingColumnVisible() const { return FTimingColumnVisible; }
    void SetTimingColumnVisible(bool visible);

signals:
    // A cell editor held an entry that could not be written.
    void EntryRejected(const QString &message);
    // Space while no cell is being edited: the video plays or pauses, nothing is typed.
    void PlayPauseRequested();
    // Tab in the last column while no cell is being edited: the keyboard goes on past the grid.
    void TabbedOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Down on the last row appends a record, as a data grid does; the new row is left again,
    // with nothing typed, by any move, which drops it.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void FollowTable();
    int LastVisibleColumn() const;
    void AfterReset();
    void ApplyFontMetrics();
    // Gives the rows from `first` down (or from `last` up) that fill one screen the height of
    // their text.
    void FitRowsDown(int first);
    void FitRowsUp(int last);
    void FitRows(int start, int step);
    bool FitRow(int row);
    void ForgetFittedRows();
    void ForgetFittedRows(int first, int last);
    void MoveSelectionWithClick();

    TSubTitleTableModel *FModel = nullptr;
    TSubTitleGridDelegate *FDelegate;
    bool FFollowing = false;
    // The user moves the current row (mouse or keys); the view selects as the move says.
    bool FUserMoving = false;
    bool FTimingColumnVisible = false;
    bool FFitting = false;
    // Rows fitted to their text since it, the column widths or the font last changed. Each
    // scroll and paint fits a screenful of rows, and measuring text is what costs: a row is
    // measured again only when something it depends on has changed.
    std::vector<bool> FFitted;
    // A click whose record moved to another row when the edit it ended was posted: the
    // clicked row and the record's new row.
    QPair<int, int> FMovedClick{-1, -1};
};
