/*
 * Implements an in-memory table of records with a cursor, an edit buffer, a sort order, a filter,
 * bookmarks and change signals. Records live in slots of FStore; FAll keeps every slot in sort
 * order, and FFilteredView keeps the slots that pass the filter while filtering is on. The cursor
 * is a position in the view in use (FCursor), paired with its slot (FCursorSlot). Edit, Append and
 * Insert collect values in FBuffer, with one bit of FWritten per written field, and Post moves
 * them into the store and puts the record back where its keys sort it. Signals wait while controls
 * are disabled and are sent when they are enabled again.
 */
#include "core/DataTable.h"

#include "core/Errors.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>

namespace {

// Returned when the cursor is on no record, so reading a field of an empty table gives a null
// value instead of failing.
const TFieldValue &NullValue()
{
    static const TFieldValue null;
    return null;
}

// One counter serves every table, so no two tables and no two changes get the same revision; the
// atomic lets tables on different threads draw from it.
quint64 NextRevision()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

[[noreturn]] void Fail(const QString &message)
{
    throw EDataTableError(message);
}

} // namespace

TDataTable::TDataTable(QObject *owner) : QObject(owner), FRevision(NextRevision()), FContentRevision(FRevision) {}

TDataTable::~TDataTable() = default;

void TDataTable::AddFieldDef(const QString &name, TFieldType type, int size, const QString &caption)
{
    // Names compare without case, so "No" and "no" count as the same field.
    if (FieldIndex(name) >= 0)
        Fail(QStringLiteral("Duplicate field name '%1'").arg(name));
    if (FieldCount() == MaxFields)
        Fail(QStringLiteral("A table has at most %1 fields").arg(MaxFields));
    FFieldDefs.push_back(TFieldDef{name, type, size, caption});
    FStore.SetFieldCount(FieldCount());
}

void TDataTable::CreateDataTable()
{
    EmptyDataSet();
}

TField TDataTable::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        Fail(QStringLiteral("Field index %1 out of range").arg(index));
    return TField(this, index);
}

int TDataTable::FieldIndex(const QString &name) const
{
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
        if (FFieldDefs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

TField TDataTable::FieldByName(const QString &name)
{
    const int index = FieldIndex(name);
    if (index < 0)
        Fail(QStringLiteral("Field '%1' not found").arg(name));
    return TField(this, index);
}

// In edit or insert mode a written field is read from the buffer, so reads see values not yet
// posted; a field not written while editing still reads from the stored record. Inserting marks
// every field written, so every read then comes from the buffer.
const TFieldValue &TDataTable::ReadValue(int field) const
{
    if (FState != TDataSetState::dsBrowse && IsWritten(field))
        return FBuffer[field];
    if (FCursorSlot < 0)
        return NullValue();
    return FStore.Values(FCursorSlot)[field];
}

// Field k sets bit k of FWritten; writing field 2 sets the value 4 (binary 100). FModified makes
// CheckBrowseMode post instead of cancel.
void TDataTable::WriteValue(int field, TFieldValue value)
{
    RequireEditing("modify a field");
    FBuffer[field] = std::move(value);
    FWritten |= quint64(1) << field;
    FModified = true;
}

// Clears only the written fields and shifts FWritten down as it goes, so the loop ends with
// FWritten at 0; for 0b101 it clears fields 0 and 2 and stops.
void TDataTable::ResetBuffer()
{
    for (int field = 0; FWritten != 0; ++field, FWritten >>= 1)
        if (FWritten & 1)
            FBuffer[field] = TFieldValue();
}

// Tells whether a posted edit must move the record: only a written key field whose value differs
// from the stored one counts.
bool TDataTable::WrittenKeysDiffer(const std::vector<int> &keys) const
{
    const TFieldValue *stored = FStore.Values(FCursorSlot);
    for (int field : keys)
        if (IsWritten(field) && !(stored[field] == FBuffer[field]))
            return true;
    return false;
}

// Reads by position in the view in use, without moving the cursor and without looking at any
// unposted buffer.
const TFieldValue &TDataTable::ValueAt(int recNo, int field) const
{
    if (recNo < 1 || recNo > RecordCount() || field < 0 || field >= FieldCount())
        Fail(QStringLiteral("Record %1, field %2 out of range").arg(recNo).arg(field));
    return FStore.Values(View().At(recNo - 1))[field];
}

// Record numbers start at 1; -1 means inserting or no record.
int TDataTable::RecNo() const
{
    if (FState == TDataSetState::dsInsert || FCursor < 0)
        return -1;
    return FCursor + 1;
}

void TDataTable::SetRecNo(int recNo)
{
    // A pending edit or insert is posted or cancelled before the cursor moves.
    CheckBrowseMode();
    if (recNo == RecNo())
        return;
    if (recNo < 1 || recNo > RecordCount())
        Fail(QStringLiteral("Record number %1 out of range 1..%2").arg(recNo).arg(RecordCount()));
    GoToPosition(recNo - 1);
}

// A move to a record of the view that is not a step of First, Last, Next or Prior.
void TDataTable::GoToPosition(int position)
{
    MoveCursorTo(position);
    FBof = FEof = false;
    Notify(pendCurrent);
}

// A position of -1 leaves the cursor on no slot.
void TDataTable::MoveCursorTo(int position)
{
    FCursor = position;
    FCursorSlot = position >= 0 ? View().At(position) : -1;
}

void TDataTable::CursorToFirst()
{
    if (RecordCount() == 0) {
        MoveCursorTo(-1);
        FBof = FEof = true;
        return;
    }
    MoveCursorTo(0);
    // Bof stays true on the first record, so Prior right after First does nothing.
    FBof = true;
    FEof = false;
}

void TDataTable::First()
{
    CheckBrowseMode();
    CursorToFirst();
    Notify(pendCurrent);
}

void TDataTable::Last()
{
    CheckBrowseMode();
    if (RecordCount() == 0) {
        MoveCursorTo(-1);
        FBof = FEof = true;
    } else {
        MoveCursorTo(RecordCount() - 1);
        FBof = false;
        FEof = true;
    }
    Notify(pendCurrent);
}

// On the last record Next keeps the cursor and only sets Eof, so a loop of Next until Eof visits
// every record once: with 3 records it stands on positions 0, 1 and 2, then stops.
void TDataTable::Next()
{
    CheckBrowseMode();
    if (FEof)
        return;
    FBof = false;
    if (FCursor + 1 < RecordCount())
        MoveCursorTo(FCursor + 1);
    else
        FEof = true;
    Notify(pendCurrent);
}

void TDataTable::Prior()
{
    CheckBrowseMode();
    if (FBof)
        return;
    FEof = false;
    if (FCursor > 0)
        MoveCursorTo(FCursor - 1);
    else
        FBof = true;
    Notify(pendCurrent);
}

// Keeps the cursor at the removed position, or on the last record when the removed one was last;
// removing position 4 of 5 leaves the cursor at 3.
void TDataTable::SetCursorAfterRemoval(int position)
{
    const int count = RecordCount();
    if (count == 0) {
        MoveCursorTo(-1);
        FBof = FEof = true;
        return;
    }
    MoveCursorTo(std::min(position, count - 1));
    FBof = FEof = false;
}

// After a resort the cursor follows its record; when the record is gone or filtered out it goes to
// the first record.
void TDataTable::KeepCursorOn(int slot)
{
    const int position = slot >= 0 ? View().PositionOf(slot, Order()) : -1;
    if (position < 0) {
        CursorToFirst();
        return;
    }
    MoveCursorTo(position);
    FBof = FEof = false;
}

void TDataTable::RequireEditing(const char *operation) const
{
    if (FState == TDataSetState::dsBrowse)
        Fail(QStringLiteral("Cannot %1: the table is not in edit or insert mode").arg(QLatin1String(operation)));
}

// Posted when a field was written, cancelled otherwise, so an insert with no value written leaves
// no record.
void TDataTable::CheckBrowseMode()
{
    if (FState == TDataSetState::dsBrowse)
        return;
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataTable::Append()
{
    CheckBrowseMode();
    StartInsert(true);
}

void TDataTable::Insert()
{
    CheckBrowseMode();
    StartInsert(false);
}

// Append passes -1 so the record goes to the end of the store; Insert places it before the current
// slot. The position before the insert is kept so Cancel, or a post the filter hides, can return
// there.
void TDataTable::StartInsert(bool append)
{
    FInsertBefore = append ? -1 : FCursorSlot;
    FCursorBeforeInsert = FCursor;
    FBuffer.assign(FFieldDefs.size(), TFieldValue());
    // Every field counts as written, so Post stores the whole buffer, nulls included.
    FWritten = AllFields();
    FState = TDataSetState::dsInsert;
    FModified = false;
    AfterInsert();
    Notify(pendCurrent);
}

void TDataTable::Edit()
{
    // A second Edit while already editing or inserting does nothing; on an empty table Edit starts
    // an insert instead.
    if (FState != TDataSetState::dsBrowse)
        return;
    if (RecordCount() == 0) {
        StartInsert(false);
        return;
    }
    // Only the fields written while editing are kept apart from the record, so opening a
    // record for change copies nothing.
    ResetBuffer();
    FBuffer.resize(FFieldDefs.size());
    FState = TDataSetState::dsEdit;
    FModified = false;
    Notify(pendCurrent);
}

void TDataTable::Post()
{
    if (FState == TDataSetState::dsBrowse)
        return;
    if (FState == TDataSetState::dsInsert)
        PostInsert();
    else
        PostEdit();
    FState = TDataSetState::dsBrowse;
    FModified = false;
    ResetBuffer();
    Notify(pendData | pendCurrent);
    // The hook runs after the table is back in browse mode and the signals are sent or queued.
    if (FAfterPost)
        FAfterPost(*this);
}

void TDataTable::PostEdit()
{
    const TRecordOrder less = Order();
    const int slot = FCursorSlot;
    const int position = FCursor;
    const bool moves = WrittenKeysDiffer(FSortFields);
    // Appends tracked in order of the table's own keys no longer hold once one of those keys
    // changes.
    if (FAppendOrder.Known() && WrittenKeysDiffer(FOwnSortFields))
        FAppendOrder.Forget();
    const bool filtered = ViewIsFiltered();

    // Take the record out while its old values still order it, then put it back by its new ones.
    if (moves)
        FAll.RemoveAt(filtered ? FAll.PositionOf(slot, less) : position);
    if (filtered)
        FFilteredView.RemoveAt(position);
    TFieldValue *stored = FStore.MutableValues(slot);
    for (int field = 0; FWritten != 0; ++field, FWritten >>= 1)
        if (FWritten & 1)
            stored[field] = std::move(FBuffer[field]);
    int newPosition = position;
    if (moves) {
        newPosition = FAll.LowerBound(slot, less);
        FAll.InsertAt(newPosition, slot);
    }
    if (filtered) {
        // A record the edit takes out of the filter leaves the cursor at its old position, now on
        // the next visible record.
        if (!PassesFilter(slot)) {
            SetCursorAfterRemoval(position);
            return;
        }
        newPosition = FFilteredView.LowerBound(slot, less);
        FFilteredView.InsertAt(newPosition, slot);
    }
    MoveCursorTo(newPosition);
    FBof = FEof = false;
}

void TDataTable::PostInsert()
{
    const TRecordOrder less = Order();
    // Append passed -1, which is no live slot, so atEnd is true for every Append.
    const bool atEnd = !FStore.Alive(FInsertBefore);
    const int slot = FStore.Add(FBuffer, FInsertBefore);
    FWritten = 0;   // the values moved into the store
    FAppendOrder.Appended(slot, atEnd, OwnOrder(), FStore.Count());

    // Appending in order is the common case, and then the search is one comparison.
    const int count = FAll.Count();
    // With keys 1, 3, 5 stored, a new 6 is not less than the last and goes to position 3 with no
    // search; a new 2 is searched for and goes to position 1.
    int position = count > 0 && less(slot, FAll.Back()) ? FAll.LowerBound(slot, less) : count;
    FAll.InsertAt(position, slot);
    if (ViewIsFiltered()) {
        if (!PassesFilter(slot)) {
            // A new record the filter hides is kept but not shown; the cursor returns to where it
            // was before the insert, or to the first record.
            SetCursorAfterRemoval(std::max(FCursorBeforeInsert, 0));
            return;
        }
        position = FFilteredView.LowerBound(slot, less);
        FFilteredView.InsertAt(position, slot);
    }
    MoveCursorTo(position);
    FBof = FEof = false;
}

const TFieldValue *TDataTable::RecordAt(int recNo) const
{
    if (recNo < 1 || recNo > RecordCount())
        Fail(QStringLiteral("Record number %1 out of range 1..%2").arg(recNo).arg(RecordCount()));
    return FStore.Values(View().At(recNo - 1));
}

void TDataTable::Cancel()
{
    if (FState == TDataSetState::dsBrowse)
        return;
    const bool inserting = FState == TDataSetState::dsInsert;
    FState = TDataSetState::dsBrowse;
    FModified = false;
    ResetBuffer();
    if (inserting)
        SetCursorAfterRemoval(std::max(FCursorBeforeInsert, 0));
    Notify(pendCurrent);
}

void TDataTable::Delete()
{
    // Deleting during an insert only drops the unposted record.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        Fail(QStringLiteral("Cannot delete from an empty table"));
    FState = TDataSetState::dsBrowse;
    FModified = false;
    // An unposted edit of the deleted record is discarded, not posted.
    ResetBuffer();

    const int slot = FCursorSlot;
    const int position = FCursor;
    FAppendOrder.Forget();
    // Under a filter the record must leave FAll as well as the filtered view; otherwise FAll is
    // the view in use and one removal covers both.
    if (ViewIsFiltered())
        FAll.RemoveAt(FAll.PositionOf(slot, Order()));
    View().RemoveAt(position);
    FStore.Remove(slot);
    SetCursorAfterRemoval(position);
    Notify(pendData | pendCurrent);
    if (FAfterDelete)
        FAfterDelete(*this);
}

void TDataTable::EmptyDataSet()
{
    FState = TDataSetState::dsBrowse;
    FModified = false;
    ResetBuffer();
    FStore.Clear();
    FAll.Clear();
    FFilteredView.Clear();
    FAppendOrder.Reset();
    MoveCursorTo(-1);
    FBof = FEof = true;
    Notify(pendData | pendCurrent);
}

void TDataTable::ReserveRecords(int count)
{
    FStore.Reserve(count);
}

void TDataTable::Clear()
{
    EmptyDataSet();
}

bool TDataTable::PassesFilter(int slot) const
{
    return FFilterExpression.Matches(FStore.Values(slot),
                                     FFilterOptions.testFlag(TFilterOption::foCaseInsensitive));
}

void TDataTable::RebuildAll()
{
    // When the sort is the table's own keys and the appends are known to be in order, the slots
    // are arranged without a full sort.
    std::vector<int> ordered = FStore.InInsertionOrder();
    if (!FSortFields.empty() && FAppendOrder.Known() && FSortFields == FOwnSortFields)
        FAppendOrder.Arrange(ordered, Order(), FStore.SlotCount());
    else
        Order().Sort(ordered);
    FAll.Assign(ordered);
    RebuildView();
}

void TDataTable::RebuildView()
{
    if (!ViewIsFiltered()) {
        FFilteredView.Clear();
        return;
    }
    std::vector<int> visible;
    FAll.ForEach([&](int slot) {
        if (PassesFilter(slot))
            visible.push_back(slot);
    });
    FFilteredView.Assign(visible);
}

// Splits on ';', trims each name and skips empty parts, so "a; b;" gives two fields; an unknown
// name fails.
std::vector<int> TDataTable::ParseFieldList(const QString &names) const
{
    std::vector<int> fields;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts)) {
        const int index = FieldIndex(name.trimmed());
        if (index < 0)
            Fail(QStringLiteral("Field '%1' not found").arg(name.trimmed()));
        fields.push_back(index);
    }
    return fields;
}

void TDataTable::SetIndexFieldNames(const QString &names)
{
    CheckBrowseMode();
    FSortFields = ParseFieldList(names);
    FIndexFieldNames = names;
    const int current = FCursorSlot;
    // The current slot is taken before the resort so the cursor can stay on the same record.
    RebuildAll();
    KeepCursorOn(current);
    Notify(pendData | pendCurrent);
}

void TDataTable::EnableIndexFieldNames()
{
    std::vector<int> own = ParseFieldList(FIndexFieldNamesForSort);
    // The append order was tracked under the old keys, so it is forgotten when the keys change and
    // records exist.
    if (own != FOwnSortFields) {
        FOwnSortFields = std::move(own);
        if (FStore.Count() > 0)
            FAppendOrder.Forget();   // tracked under another key
    }
    SetIndexFieldNames(FIndexFieldNamesForSort);
    FIndexDefs = QStringList{QStringLiteral("idxIndexField")};
}

void TDataTable::DisableIndexFieldNames()
{
    SetIndexFieldNames(QString());
    FIndexDefs.clear();
}

void TDataTable::SetFilter(const QString &expression)
{
    CheckBrowseMode();
    // The expression is parsed before anything is assigned, so if parsing throws, the old filter
    // stays in force. When filtering is off the text is only stored.
    TFilterExpression parsed = TFilterExpression::Parse(expression, FFieldDefs);
    FFilter = expression;
    FFilterExpression = std::move(parsed);
    if (!FFiltered)
        return;
    RebuildView();
    CursorToFirst();
    Notify(pendView | pendCurrent);
}

void TDataTable::SetFiltered(bool filtered)
{
    if (filtered == FFiltered)
        return;
    CheckBrowseMode();
    FFiltered = filtered;
    RebuildView();
    CursorToFirst();
    Notify(pendView | pendCurrent);
}

void TDataTable::SetFilterOptions(TFilterOptions options)
{
    if (options == FFilterOptions)
        return;
    CheckBrowseMode();
    FFilterOptions = options;
    if (!ViewIsFiltered())
        return;
    RebuildView();
    CursorToFirst();
    Notify(pendView | pendCurrent);
}

TBookmark TDataTable::GetBookmark() const
{
    if (FState == TDataSetState::dsInsert || FCursorSlot < 0)
        return TBookmark();
    // Eight bytes: the slot, then its generation, both little-endian. While inserting or with no
    // record the bookmark is empty.
    TBookmark bookmark(8, Qt::Uninitialized);
    qToLittleEndian<qint32>(FCursorSlot, bookmark.data());
    qToLittleEndian<quint32>(FStore.Generation(FCursorSlot), bookmark.data() + 4);
    return bookmark;
}

bool TDataTable::BookmarkValid(const TBookmark &bookmark) const
{
    if (bookmark.size() != 8)
        return false;
    const qint32 slot = qFromLittleEndian<qint32>(bookmark.constData());
    const quint32 generation = qFromLittleEndian<quint32>(bookmark.constData() + 4);
    // The generation check rejects a bookmark whose slot was freed and then taken by a later
    // record.
    return FStore.Alive(slot) && FStore.Generation(slot) == generation;
}

void TDataTable::GotoBookmark(const TBookmark &bookmark)
{
    // An empty bookmark is ignored; a deleted record or one the filter hides fails, where
    // TryGotoBookmark returns false instead.
    if (bookmark.isEmpty())
        return;
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        Fail(QStringLiteral("Record not found: it was deleted"));
    const int slot = qFromLittleEndian<qint32>(bookmark.constData());
    const int position = View().PositionOf(slot, Order());
    if (position < 0)
        Fail(QStringLiteral("Record not found: it is hidden by the filter"));
    GoToPosition(position);
}

bool TDataTable::TryGotoBookmark(const TBookmark &bookmark)
{
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        return false;
    const int position = View().PositionOf(qFromLittleEndian<qint32>(bookmark.constData()), Order());
    if (position < 0)
        return false;
    GoToPosition(position);
    return true;
}

void TDataTable::Notify(int what)
{
    // The revision changes with data or view, the content revision only with data; while controls
    // are disabled the kinds of change pile up in FPending.
    if (what & (pendData | pendView))
        FRevision = NextRevision();
    if (what & pendData)
        FContentRevision = FRevision;
    if (FDisableCount > 0) {
        FPending |= what;
        return;
    }
    if (what & (pendData | pendView))
        emit DataChanged();
    if (what & pendCurrent)
        emit CurrentChanged();
}

void TDataTable::DisableControls()
{
    ++FDisableCount;
}

void TDataTable::EnableControls()
{
    // An Enable with no Disable before it is ignored; only the outermost Enable sends signals, and
    // CurrentChanged is sent even when nothing is pending.
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    const int pending = FPending;
    FPending = pendNone;
    if (pending & (pendData | pendView))
        emit DataChanged();
    emit CurrentChanged();
}

void TDataTable::ClearFilter()
{
    // The text and options are cleared first, while filtering is still on; SetFiltered(false) then
    // rebuilds the view once more and moves to the first record.
    SetFilter(QString());
    SetFilterOptions({});
    SetFiltered(false);
}

TRecNoList TDataTable::GetAllRecNos()
{
    TRecNoList recNos;
    recNos.reserve(RecordCount());
    // Signals are held while the cursor walks the view, and the position is restored before they
    // are sent.
    DisableControls();
    RememberPosition();
    First();
    while (!Eof()) {
        recNos.append(RecNo());
        Next();
    }
    ReturnRememberedPosition();
    EnableControls();
    return recNos;
}

// Fields are matched by name and the ones the source lacks are skipped; integer to integer keeps
// the number, every other pair goes through text, and a null source clears the target.
void TDataTable::CopyFields(TDataTable &source)
{
    RequireEditing("copy fields");
    for (int i = 0; i < FieldCount(); ++i) {
        const int from = source.FieldIndex(FFieldDefs[i].Name);
        if (from < 0)
            continue;
        TField target = Fields(i);
        TField origin = source.Fields(from);
        if (origin.IsNull())
            target.Clear();
        else if (target.DataType() == TFieldType::ftInteger && origin.DataType() == TFieldType::ftInteger)
            target.SetAsInteger(origin.AsInteger());
        else
            target.SetAsString(origin.AsString());
    }
}
