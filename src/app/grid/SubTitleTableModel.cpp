/*
 * Presents the subtitle data table as a Qt table model, with one row for each record, 0-based
 * where the table's RecNo is 1-based, and one more row at the end while a record is being
 * inserted. Reads come from the stored values, except on the current row while the table is
 * editing, which reads the edit buffer. Writes first call SetCurrentRow, which ends any pending
 * edit and moves the cursor, and then SetCurrentField, which writes into the edit buffer. The
 * table's DataChanged and CurrentChanged signals bring FRowCount and FCurrentRow in step.
 * FFollowingTable keeps the views' reactions to those signals from moving the cursor back. An
 * optional timing checker supplies the tints, the tooltips and the text of the timing column.
 */
#include "app/grid/SubTitleTableModel.h"

#include "app/widgets/TimeEdit.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"
#include "operations/TimingChecker.h"

#include <QScopedValueRollback>

namespace {

// The form of a line break that editors show; the table stores SrtTable::LineBreak instead.
const QString LineFeed = QStringLiteral("\n");

QString Displayed(QString content)
{
    return content.replace(SrtTable::LineBreak, LineFeed);
}

QString Stored(QString content)
{
    // The text is first brought to line feeds and then converted, so text holding stored breaks,
    // line feeds or a mix of both comes out with each break in stored form once.
    content.replace(SrtTable::LineBreak, LineFeed);
    return content.replace(LineFeed, SrtTable::LineBreak);
}

// The problems each column's cells show.
TTimingProblems ProblemsOf(int column)
{
    // Any other column, such as colNo, gets an empty set and so never shows a problem.
    switch (column) {
    case TSubTitleTableModel::colTimeFrom: return TimingChecks::StartProblems;
    case TSubTitleTableModel::colTimeTo: return TimingChecks::EndProblems;
    case TSubTitleTableModel::colContent: return TimingChecks::TextProblems;
    case TSubTitleTableModel::colTiming: return TimingChecks::MeasureProblems;
    default: return {};
    }
}

// "2.500 · 12.0": the duration in seconds and, when it is positive, the characters per second.
QString Measures(const TTimingResult &result)
{
    const QString seconds = QString::number(double(result.DurationMs()) / 1000.0, 'f', 3);
    // A zero or negative duration shows only the seconds, with no speed: -200 ms gives "-0.200".
    if (result.DurationMs() <= 0)
        return seconds;
    return seconds + QStringLiteral(" · ") + QString::number(result.Cps(), 'f', 1);
}

} // namespace

TSubTitleTableModel::TSubTitleTableModel(TSrtSubTitleDataTable &table, QObject *parent)
    : QAbstractTableModel(parent), FTable(table), FRowCount(ExpectedRowCount()), FCurrentRow(CurrentRow())
{
    connect(&FTable, &TDataTable::DataChanged, this, &TSubTitleTableModel::TableDataChanged);
    connect(&FTable, &TDataTable::CurrentChanged, this, &TSubTitleTableModel::TableCurrentChanged);
}

int TSubTitleTableModel::FieldOf(TColumn column)
{
    // colContent, colTiming and ColumnCount all map to the content field. The timing column is
    // answered by TimingData before its text is read, and flags keep it read-only.
    switch (column) {
    case colNo: return SrtTable::FieldNo;
    case colTimeFrom: return SrtTable::FieldTimeFrom;
    case colTimeTo: return SrtTable::FieldTimeTo;
    case colContent:
    case colTiming:
    case ColumnCount: break;
    }
    return SrtTable::FieldContent;
}

void TSubTitleTableModel::SetTimingChecker(const TTimingChecker *checker)
{
    // The previous checker's connections to this model are dropped, so a replaced checker no
    // longer triggers refreshes.
    if (FTimingChecker)
        disconnect(FTimingChecker, nullptr, this, nullptr);
    FTimingChecker = checker;
    if (checker)
        connect(checker, &TTimingChecker::ProblemsChanged, this, &TSubTitleTableModel::RefreshAllRows);
    // Every cell's tint and tooltip may change, including when the checker is removed and all of
    // them go blank.
    RefreshAllRows();
}

QVariant TSubTitleTableModel::TimingData(int row, int column, int role) const
{
    if (!FTimingChecker)
        return QVariant();
    // The tint, which every shown cell asks for, needs only what the checker keeps.
    if (role == TimingSeverityRole) {
        const TKeptTimingResult *kept = FTimingChecker->KeptForRow(row);
        // A row's problems are masked by the column's set, so each problem colours only the cells
        // it concerns; a row with no kept result gives no value.
        return kept ? QVariant(int(TimingChecks::Severity(kept->Problems & ProblemsOf(column)))) : QVariant();
    }
    // Apart from the severity, only tooltips and the timing column's text need the full result, so
    // ForRow is called just for those.
    if (role != Qt::ToolTipRole && !(role == Qt::DisplayRole && column == colTiming))
        return QVariant();
    const std::optional<TTimingResult> result = FTimingChecker->ForRow(row);
    if (!result)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return QVariant(Measures(*result));
    case Qt::ToolTipRole: {
        const QStringList reasons = TimingChecks::Reasons(*result, FTimingChecker->Limits(), ProblemsOf(column));
        return reasons.isEmpty() ? QVariant() : QVariant(reasons.join(QLatin1Char('\n')));
    }
    default:
        return QVariant();
    }
}

int TSubTitleTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : FRowCount;
}

int TSubTitleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool TSubTitleTableModel::Editing() const
{
    // Both edit and insert states count as editing.
    return FTable.State() != TDataSetState::dsBrowse;
}

int TSubTitleTableModel::ExpectedRowCount() const
{
    // A record being inserted is not yet counted by RecordCount: 10 records while inserting give
    // 11 rows, and the new one is row 10.
    return FTable.RecordCount() + (FTable.State() == TDataSetState::dsInsert ? 1 : 0);
}

int TSubTitleTableModel::CurrentRow() const
{
    // The row being inserted is always the last one. A RecNo of 0 or less means no current record,
    // which gives -1.
    if (FTable.State() == TDataSetState::dsInsert)
        return FTable.RecordCount();
    const int recNo = FTable.RecNo();
    return recNo > 0 ? recNo - 1 : -1;
}

QString TSubTitleTableModel::Text(int row, int column) const
{
    const int field = FieldOf(TColumn(column));
    // While editing, the current row shows the unposted values from the edit buffer.
    if (row == CurrentRow() && Editing())
        return FTable.Fields(field).AsString();
    // Rows the views know of may be gone while controls are disabled; they are told at the end.
    if (row >= FTable.RecordCount())
        return QString();
    const TFieldValue &value = FTable.ValueAt(row + 1, field);
    if (value.IsNull())
        return QString();
    return column == colNo ? QString::number(value.Integer()) : value.Text();
}

QVariant TSubTitleTableModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond FRowCount, which the views have not been told about, return nothing.
    if (!index.isValid() || index.row() >= FRowCount)
        return QVariant();
    // Every role of the timing column except alignment comes from the checker, so it never shows
    // the content text that FieldOf maps it to.
    if (index.column() == colTiming && role != Qt::TextAlignmentRole)
        return TimingData(index.row(), index.column(), role);
    switch (role) {
    case TimingSeverityRole:
    case Qt::ToolTipRole:
        return TimingData(index.row(), index.column(), role);
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString text = Text(index.row(), index.column());
        return index.column() == colContent ? Displayed(text) : text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(index.column() == colContent ? Qt::AlignLeft | Qt::AlignVCenter
                                                                : Qt::AlignCenter);
    default:
        return QVariant();
    }
}

QVariant TSubTitleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows' header is the indicator column: it shows no text.
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case colNo: return tr("序号");
    case colTimeFrom: return tr("起始时间");
    case colTimeTo: return tr("终止时间");
    case colContent: return tr("内容");
    case colTiming: return tr("时长 · 字/秒");
    default: return QVariant();
    }
}

Qt::ItemFlags TSubTitleTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The number and timing columns are read-only; setData and SetCurrentField refuse them as
    // well.
    return index.column() == colNo || index.column() == colTiming ? flags : flags | Qt::ItemIsEditable;
}

bool TSubTitleTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) || index.row() >= FRowCount)
        return false;
    const TColumn column = TColumn(index.column());
    const QString text = value.toString();
    // The time columns accept only canonical time text; the content accepts any text.
    if (column != colContent && !TSrtTimeManager::IsCanonical(text))
        return false;
    // A negative result means no record is current, so there is nothing to write into.
    if (SetCurrentRow(index.row()) < 0)
        return false;
    SetCurrentField(column, text);
    return true;
}

int TSubTitleTableModel::SetCurrentRow(int row)
{
    const int current = CurrentRow();
    // While the model is reacting to the table, a current-row change from a view does not move the
    // cursor back. The same row, or a row outside the range, moves nothing.
    if (FFollowingTable || row == current || row < 0 || row >= FRowCount)
        return current;
    QList<int> rows{row};
    // The pending edit is posted or cancelled first, and the target row is remapped. For example,
    // if row 2 is posted and sorts to row 7, a target of row 5 becomes row 4.
    FinishEditing(rows);
    // The list is empty when the target was the cancelled new row; a target past the last record,
    // such as the pending row, moves nothing.
    if (!rows.isEmpty() && rows.first() < FTable.RecordCount())
        FTable.SetRecNo(rows.first() + 1);
    return CurrentRow();
}

void TSubTitleTableModel::AppendRecord()
{
    FinishEditing();
    FTable.Append();
    // The flag is set after Append, so a new record with nothing typed into it is cancelled, not
    // posted, when it is left.
    FUntouchedAppend = true;
}

void TSubTitleTableModel::FinishEditing()
{
    QList<int> none;
    FinishEditing(none);
}

void TSubTitleTableModel::FinishEditing(QList<int> &rows)
{
    if (!Editing())
        return;
    const bool inserting = FTable.State() == TDataSetState::dsInsert;
    const int edited = CurrentRow();
    const int records = FTable.RecordCount();
    // The table's defaults mark an appended record modified; untouched, it is still nothing.
    // An edit that put back the values the record had (typed over, or undone in the editor) is
    // nothing either: posted, it would count as a change that no step needs.
    if (!FTable.Modified() || (inserting && FUntouchedAppend) || (!inserting && !EditChangesRecord())) {
        FTable.Cancel();   // nothing moves; a new record's row, the last, goes away
        if (inserting)
            rows.removeAll(edited);
        return;
    }
    FTable.Post();
    // Only the posted record moved, so the rows between its old and new place shift by one.
    const bool stays = FTable.RecordCount() > records - (inserting ? 0 : 1);
    const int posted = stays ? FTable.RecNo() - 1 : -1;
    QList<int> moved;
    for (int row : std::as_const(rows)) {
        if (row == edited) {
            if (stays)
                moved.append(posted);
            continue;
        }
        // An edited record has left its old place, so the rows below that place move up by one.
        if (!inserting && edited < row)
            --row;
        // Rows at or below the record's new place move down by one. For example, a new record
        // posted to row 3 turns a request for row 5 into row 6.
        if (stays && posted <= row)
            ++row;
        moved.append(row);
    }
    rows = moved;
}

bool TSubTitleTableModel::EditChangesRecord() const
{
    const int recNo = FTable.RecNo();
    // With no current record, the edit is treated as a change and is posted.
    if (recNo < 1)
        return true;
    // Only the three editable fields are compared between the edit buffer and the stored record.
    for (TColumn column : {colTimeFrom, colTimeTo, colContent}) {
        const int field = FieldOf(column);
        if (FTable.Fields(field).AsString() != FTable.ValueAt(recNo, field).Text())
            return true;
    }
    return false;
}

QString TSubTitleTableModel::CurrentValue(TColumn column) const
{
    // With no current record the value is empty.
    if (CurrentRow() < 0)
        return QString();
    const QString text = FTable.Fields(FieldOf(column)).AsString();
    return column == colContent ? Displayed(text) : text;
}

void TSubTitleTableModel::SetCurrentField(TColumn column, const QString &text)
{
    if (column == colNo || column == colTiming || column == ColumnCount)
        return;
    FTable.Edit();
    // Once a field is written, a new record is no longer untouched and will be posted when it is
    // left.
    FUntouchedAppend = false;
    FTable.Fields(FieldOf(column)).SetAsString(column == colContent ? Stored(text) : text);
    // Because Text reads the edit buffer for the current row, this repaint shows the value just
    // written.
    EmitRowChanged(CurrentRow());
}

void TSubTitleTableModel::EditCurrent()
{
    FTable.Edit();
    // Puts the table into editing without writing a field; the flag is cleared just as
    // SetCurrentField clears it.
    FUntouchedAppend = false;
}

void TSubTitleTableModel::EmitRowChanged(int row)
{
    // -1 and rows the views do not know about are ignored.
    if (row < 0 || row >= FRowCount)
        return;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    // The vertical header is the indicator column, so it is repainted along with the row.
    emit headerDataChanged(Qt::Vertical, row, row);
}

bool TSubTitleTableModel::SyncRowCount(bool pendingRowOnly)
{
    const int expected = ExpectedRowCount();
    if (expected == FRowCount)
        return false;
    const bool inserting = FTable.State() == TDataSetState::dsInsert;
    // Without a data change only the row of a record being inserted comes or goes, at the end.
    if (pendingRowOnly && inserting && expected == FRowCount + 1) {
        beginInsertRows(QModelIndex(), FRowCount, FRowCount);
        FRowCount = expected;
        endInsertRows();
    } else if (pendingRowOnly && !inserting && expected == FRowCount - 1) {
        beginRemoveRows(QModelIndex(), expected, expected);
        FRowCount = expected;
        endRemoveRows();
    } else {
        beginResetModel();
        FRowCount = expected;
        endResetModel();
    }
    return true;
}

void TSubTitleTableModel::RefreshAllRows()
{
    // With no rows, index(0, 0) would be invalid, so nothing is emitted.
    if (FRowCount > 0)
        emit dataChanged(index(0, 0), index(FRowCount - 1, ColumnCount - 1));
}

void TSubTitleTableModel::TableDataChanged()
{
    // The flag stays set for this whole call and is restored when it returns, so a view reacting
    // to the reset cannot move the cursor.
    QScopedValueRollback following(FFollowingTable, true);
    // With the same number of rows the views keep their selection and scroll position; the
    // table does not say which records changed, so every row is refreshed.
    if (!SyncRowCount(false) && FRowCount > 0)
        emit dataChanged(index(0, 0), index(FRowCount - 1, ColumnCount - 1));
    // The current row is cached after the data change, so the next CurrentChanged compares against
    // it.
    FCurrentRow = CurrentRow();
}

void TSubTitleTableModel::TableCurrentChanged()
{
    // Once the table has left the insert state, because the record was posted or cancelled, the
    // untouched-append flag no longer applies.
    if (FTable.State() != TDataSetState::dsInsert)
        FUntouchedAppend = false;
    {
        QScopedValueRollback following(FFollowingTable, true);
        SyncRowCount(true);
        const int row = CurrentRow();
        EmitRowChanged(FCurrentRow);   // a cancelled edit shows the stored values again
        // Both the row that was current and the row that is now current are repainted, so the row
        // indicator moves.
        if (row != FCurrentRow)
            EmitRowChanged(row);
        FCurrentRow = row;
    }
    // The signal is emitted after the flag is restored, so its handlers can move the cursor
    // through SetCurrentRow.
    emit CurrentRecordChanged();
}
