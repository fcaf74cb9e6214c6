#include "core/DataTable.h"

#include "core/Errors.h"

#include <QtEndian>
#include <algorithm>

namespace {

// Gap between the insertion labels of appended records; an inserted record takes the middle
// of a gap, so many insertions at one place fit before the labels have to be spread again.
constexpr qint64 LabelGap = qint64(1) << 20;

const TFieldValue &NullValue()
{
    static const TFieldValue null;
    return null;
}

int CompareValues(const TFieldValue &a, const TFieldValue &b, bool integer)
{
    if (a.IsNull() || b.IsNull())
        return int(b.IsNull()) - int(a.IsNull());   // null sorts first
    if (integer)
        return a.Integer() < b.Integer() ? -1 : (a.Integer() > b.Integer() ? 1 : 0);
    // Plain code-unit order, inlined: sorting compares short time texts millions of times.
    const QString &left = a.Text();
    const QString &right = b.Text();
    const qsizetype common = std::min(left.size(), right.size());
    const QChar *l = left.constData();
    const QChar *r = right.constData();
    for (qsizetype i = 0; i < common; ++i) {
        if (l[i] != r[i])
            return l[i].unicode() < r[i].unicode() ? -1 : 1;
    }
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

QString CutToSize(const QString &text, const TFieldDef &def)
{
    if (def.DataType == TFieldType::ftMemo || def.Size <= 0 || text.size() <= def.Size)
        return text;
    return text.left(def.Size);
}

[[noreturn]] void Fail(const QString &message)
{
    throw EDataTableError(message);
}

} // namespace

// ---------------------------------------------------------------------------------------
// TField

const TFieldDef &TField::Def() const
{
    return FTable->FFieldDefs[FIndex];
}

bool TField::IsNull() const
{
    return FTable->ReadValue(FIndex).IsNull();
}

QString TField::AsString() const
{
    const TFieldValue &value = FTable->ReadValue(FIndex);
    if (value.IsNull())
        return QString();
    return DataType() == TFieldType::ftInteger ? QString::number(value.Integer()) : value.Text();
}

const QString &TField::Text() const
{
    return FTable->ReadValue(FIndex).Text();
}

qint32 TField::AsInteger() const
{
    const TFieldValue &value = FTable->ReadValue(FIndex);
    if (value.IsNull())
        return 0;
    if (DataType() == TFieldType::ftInteger)
        return value.Integer();
    bool ok = false;
    const qint32 result = value.Text().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.Text()));
    return result;
}

void TField::SetAsString(const QString &text)
{
    if (DataType() != TFieldType::ftInteger) {
        FTable->WriteValue(FIndex, TFieldValue::FromText(CutToSize(text, Def())));
        return;
    }
    if (text.isEmpty()) {
        FTable->WriteValue(FIndex, TFieldValue());
        return;
    }
    bool ok = false;
    const qint32 integer = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    FTable->WriteValue(FIndex, TFieldValue::FromInteger(integer));
}

void TField::SetAsInteger(qint32 integer)
{
    if (DataType() == TFieldType::ftInteger)
        FTable->WriteValue(FIndex, TFieldValue::FromInteger(integer));
    else
        FTable->WriteValue(FIndex, TFieldValue::FromText(CutToSize(QString::number(integer), Def())));
}

void TField::Clear()
{
    FTable->WriteValue(FIndex, TFieldValue());
}

// ---------------------------------------------------------------------------------------
// Construction and structure

TDataTable::TDataTable(QObject *owner) : QObject(owner) {}

TDataTable::~TDataTable() = default;

void TDataTable::AddFieldDef(const QString &name, TFieldType type, int size, const QString &caption)
{
    if (FieldIndex(name) >= 0)
        Fail(QStringLiteral("Duplicate field name '%1'").arg(name));
    FFieldDefs.push_back(TFieldDef{name, type, size, caption});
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

const TFieldValue &TDataTable::ReadValue(int field) const
{
    if (FState != TDataSetState::dsBrowse)
        return FBuffer[field];
    if (FCursorSlot < 0)
        return NullValue();
    return RecordValues(FCursorSlot)[field];
}

void TDataTable::WriteValue(int field, TFieldValue value)
{
    RequireEditing("modify a field");
    FBuffer[field] = std::move(value);
    FModified = true;
}

const TFieldValue &TDataTable::ValueAt(int recNo, int field) const
{
    if (recNo < 1 || recNo > RecordCount() || field < 0 || field >= FieldCount())
        Fail(QStringLiteral("Record %1, field %2 out of range").arg(recNo).arg(field));
    return RecordValues(View().At(recNo - 1))[field];
}

// ---------------------------------------------------------------------------------------
// Cursor

int TDataTable::RecNo() const
{
    if (FState == TDataSetState::dsInsert || FCursor < 0)
        return -1;
    return FCursor + 1;
}

void TDataTable::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (recNo == RecNo())
        return;
    if (recNo < 1 || recNo > RecordCount())
        Fail(QStringLiteral("Record number %1 out of range 1..%2").arg(recNo).arg(RecordCount()));
    MoveCursorTo(recNo - 1);
    FBof = FEof = false;
    Notify(pendCurrent);
}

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

void TDataTable::KeepCursorOn(int slot)
{
    const int position = slot >= 0 ? View().PositionOf(slot, [this](int a, int b) { return SlotLess(a, b); }) : -1;
    if (position < 0) {
        CursorToFirst();
        return;
    }
    MoveCursorTo(position);
    FBof = FEof = false;
}

// ---------------------------------------------------------------------------------------
// Editing

void TDataTable::RequireEditing(const char *operation) const
{
    if (FState == TDataSetState::dsBrowse)
        Fail(QStringLiteral("Cannot %1: the table is not in edit or insert mode").arg(QLatin1String(operation)));
}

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

void TDataTable::StartInsert(bool append)
{
    FInsertAppends = append;
    FInsertBefore = append ? -1 : FCursorSlot;
    FCursorBeforeInsert = FCursor;
    FBuffer.assign(FFieldDefs.size(), TFieldValue());
    FState = TDataSetState::dsInsert;
    FModified = false;
    AfterInsert();
    Notify(pendCurrent);
}

void TDataTable::Edit()
{
    if (FState != TDataSetState::dsBrowse)
        return;
    if (RecordCount() == 0) {
        StartInsert(false);
        return;
    }
    const TFieldValue *values = RecordValues(FCursorSlot);
    FBuffer.assign(values, values + FFieldDefs.size());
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
    FBuffer.clear();
    Notify(pendData | pendCurrent);
    if (FAfterPost)
        FAfterPost(*this);
}

bool TDataTable::KeysChanged(const std::vector<int> &fields, int slot, const std::vector<TFieldValue> &values) const
{
    const TFieldValue *stored = RecordValues(slot);
    for (int field : fields)
        if (!(stored[field] == values[field]))
            return true;
    return false;
}

void TDataTable::PostEdit()
{
    const auto less = [this](int a, int b) { return SlotLess(a, b); };
    const int slot = FCursorSlot;
    const int position = FCursor;
    const bool moves = KeysChanged(FSortFields, slot, FBuffer);
    if (FAppendOrder.Known && KeysChanged(FOwnSortFields, slot, FBuffer))
        FAppendOrder.Known = false;
    const bool filtered = ViewIsFiltered();

    // Take the record out while its old values still order it, then put it back by its new ones.
    if (moves)
        FAll.RemoveAt(filtered ? FAll.PositionOf(slot, less) : position);
    if (filtered)
        FFilteredView.RemoveAt(position);
    std::move(FBuffer.begin(), FBuffer.end(), RecordValues(slot));
    int newPosition = position;
    if (moves) {
        newPosition = FAll.LowerBound(slot, less);
        FAll.InsertAt(newPosition, slot);
    }
    if (filtered) {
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
    const auto less = [this](int a, int b) { return SlotLess(a, b); };
    const int slot = StoreBuffer();
    const int before = FInsertAppends ? -1 : FInsertBefore;
    const bool atEnd = before < 0 || !FMeta[before].Alive;
    if (!atEnd) {
        FMeta[slot].Label = LabelBefore(before);
        LinkBefore(slot, before);
    } else {
        FMeta[slot].Label = FLastInserted >= 0 ? FMeta[FLastInserted].Label + LabelGap : 0;
        LinkBefore(slot, -1);
    }
    ++FRecordTotal;
    TrackAppend(slot, atEnd);

    // Appending in order is the common case, and then the search is one comparison.
    const int count = FAll.Count();
    int position = count > 0 && less(slot, FAll.Back()) ? FAll.LowerBound(slot, less) : count;
    FAll.InsertAt(position, slot);
    if (ViewIsFiltered()) {
        if (!PassesFilter(slot)) {
            SetCursorAfterRemoval(std::max(FCursorBeforeInsert, 0));
            return;
        }
        position = FFilteredView.LowerBound(slot, less);
        FFilteredView.InsertAt(position, slot);
    }
    MoveCursorTo(position);
    FBof = FEof = false;
}

void TDataTable::AppendPosted(std::vector<TFieldValue> &values)
{
    CheckBrowseMode();
    FInsertAppends = true;
    FInsertBefore = -1;
    FCursorBeforeInsert = FCursor;
    FBuffer.swap(values);
    FBuffer.resize(FFieldDefs.size());
    FState = TDataSetState::dsInsert;
    PostInsert();
    FState = TDataSetState::dsBrowse;
    FBuffer.swap(values);
    Notify(pendData | pendCurrent);
    if (FAfterPost)
        FAfterPost(*this);
}

const TFieldValue *TDataTable::RecordAt(int recNo) const
{
    if (recNo < 1 || recNo > RecordCount())
        Fail(QStringLiteral("Record number %1 out of range 1..%2").arg(recNo).arg(RecordCount()));
    return RecordValues(View().At(recNo - 1));
}

void TDataTable::Cancel()
{
    if (FState == TDataSetState::dsBrowse)
        return;
    const bool inserting = FState == TDataSetState::dsInsert;
    FState = TDataSetState::dsBrowse;
    FModified = false;
    FBuffer.clear();
    if (inserting)
        SetCursorAfterRemoval(std::max(FCursorBeforeInsert, 0));
    Notify(pendCurrent);
}

void TDataTable::Delete()
{
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        Fail(QStringLiteral("Cannot delete from an empty table"));
    FState = TDataSetState::dsBrowse;
    FModified = false;
    FBuffer.clear();

    const int slot = FCursorSlot;
    const int position = FCursor;
    FAppendOrder.Known = false;
    if (ViewIsFiltered())
        FAll.RemoveAt(FAll.PositionOf(slot, [this](int a, int b) { return SlotLess(a, b); }));
    View().RemoveAt(position);
    Unlink(slot);
    FreeSlot(slot);
    --FRecordTotal;
    SetCursorAfterRemoval(position);
    Notify(pendData | pendCurrent);
    if (FAfterDelete)
        FAfterDelete(*this);
}

void TDataTable::EmptyDataSet()
{
    FState = TDataSetState::dsBrowse;
    FModified = false;
    FBuffer.clear();
    FValues.clear();
    FMeta.clear();
    FFreeSlots.clear();
    FFirstInserted = FLastInserted = -1;
    FRecordTotal = 0;
    FAll.Clear();
    FFilteredView.Clear();
    FAppendOrder = TAppendOrder();
    MoveCursorTo(-1);
    FBof = FEof = true;
    Notify(pendData | pendCurrent);
}

void TDataTable::ReserveRecords(int count)
{
    const size_t records = FMeta.size() + std::max(count, 0);
    FMeta.reserve(records);
    FValues.reserve(records * FFieldDefs.size());
}

void TDataTable::Clear()
{
    EmptyDataSet();
}

// ---------------------------------------------------------------------------------------
// Record ordered and insertion order

int TDataTable::StoreBuffer()
{
    int slot;
    if (!FFreeSlots.empty()) {
        slot = FFreeSlots.back();
        FFreeSlots.pop_back();
        std::move(FBuffer.begin(), FBuffer.end(), RecordValues(slot));
    } else {
        slot = static_cast<int>(FMeta.size());
        FMeta.emplace_back();
        FValues.insert(FValues.end(), std::make_move_iterator(FBuffer.begin()), std::make_move_iterator(FBuffer.end()));
    }
    FMeta[slot].Alive = true;
    return slot;
}

void TDataTable::FreeSlot(int slot)
{
    TRecordMeta &meta = FMeta[slot];
    meta.Alive = false;
    ++meta.Generation;   // bookmarks of the deleted record must not find a later one
    std::fill_n(RecordValues(slot), FFieldDefs.size(), TFieldValue());
    FFreeSlots.push_back(slot);
}

void TDataTable::LinkBefore(int slot, int before)
{
    TRecordMeta &meta = FMeta[slot];
    meta.NextInserted = before;
    meta.PrevInserted = before >= 0 ? FMeta[before].PrevInserted : FLastInserted;
    if (meta.PrevInserted >= 0)
        FMeta[meta.PrevInserted].NextInserted = slot;
    else
        FFirstInserted = slot;
    if (before >= 0)
        FMeta[before].PrevInserted = slot;
    else
        FLastInserted = slot;
}

void TDataTable::Unlink(int slot)
{
    TRecordMeta &meta = FMeta[slot];
    if (meta.PrevInserted >= 0)
        FMeta[meta.PrevInserted].NextInserted = meta.NextInserted;
    else
        FFirstInserted = meta.NextInserted;
    if (meta.NextInserted >= 0)
        FMeta[meta.NextInserted].PrevInserted = meta.PrevInserted;
    else
        FLastInserted = meta.PrevInserted;
    meta.PrevInserted = meta.NextInserted = -1;
}

qint64 TDataTable::LabelBefore(int slot)
{
    auto lowerLabel = [this, slot] {
        const int prev = FMeta[slot].PrevInserted;
        return prev >= 0 ? FMeta[prev].Label : FMeta[slot].Label - 2 * LabelGap;
    };
    if (FMeta[slot].Label - lowerLabel() < 2)
        Relabel();
    const qint64 low = lowerLabel();
    return low + (FMeta[slot].Label - low) / 2;
}

void TDataTable::Relabel()
{
    // Spreading the labels keeps their order, so the views stay valid.
    qint64 label = 0;
    for (int slot = FFirstInserted; slot >= 0; slot = FMeta[slot].NextInserted) {
        FMeta[slot].Label = label;
        label += LabelGap;
    }
}

std::vector<int> TDataTable::SlotsInInsertionOrder() const
{
    std::vector<int> ordered;
    ordered.reserve(FRecordTotal);
    for (int slot = FFirstInserted; slot >= 0; slot = FMeta[slot].NextInserted)
        ordered.push_back(slot);
    return ordered;
}

// ---------------------------------------------------------------------------------------
// Sorting and filtering

bool TDataTable::KeyLess(const std::vector<int> &fields, int a, int b) const
{
    const TFieldValue *left = RecordValues(a);
    const TFieldValue *right = RecordValues(b);
    for (int field : fields) {
        const int order = CompareValues(left[field], right[field],
                                        FFieldDefs[field].DataType == TFieldType::ftInteger);
        if (order != 0)
            return order < 0;
    }
    return FMeta[a].Label < FMeta[b].Label;
}

bool TDataTable::PassesFilter(int slot) const
{
    return FFilterExpression.Matches(RecordValues(slot),
                                     FFilterOptions.testFlag(TFilterOption::foCaseInsensitive));
}

void TDataTable::SortSlots(std::vector<int> &ordered) const
{
    if (FSortFields.empty())
        return;
    const auto less = [this](int a, int b) { return SlotLess(a, b); };
    // Subtitle files are nearly always in time order already: keep the ordered run, sort
    // only the records that break it, and merge the two. The order is total (insertion
    // labels break ties), so the result is the same as a full sort.
    std::vector<int> run;
    std::vector<int> strays;
    run.reserve(ordered.size());
    const int keyField = FSortFields.front();
    for (size_t i = 0; i < ordered.size(); ++i) {
        // The keys' texts lie all over the heap; asking for them a few records ahead keeps
        // this pass from waiting on memory at every comparison.
        if (i + 8 < ordered.size())
            __builtin_prefetch(RecordValues(ordered[i + 8])[keyField].Text().constData());
        const int slot = ordered[i];
        if (run.empty() || !less(slot, run.back()))
            run.push_back(slot);
        else
            strays.push_back(slot);
    }
    if (strays.empty())
        return;
    if (strays.size() > ordered.size() / 8) {
        std::sort(ordered.begin(), ordered.end(), less);
        return;
    }
    PlaceStrays(run, std::move(strays), ordered);
}

// Few strays: each one's place in the run is found by binary search instead of merging,
// which would compare every record of the run once more.
void TDataTable::PlaceStrays(const std::vector<int> &run, std::vector<int> strays, std::vector<int> &ordered) const
{
    const auto less = [this](int a, int b) { return SlotLess(a, b); };
    std::sort(strays.begin(), strays.end(), less);
    ordered.resize(run.size() + strays.size());
    auto out = ordered.begin();
    auto from = run.begin();
    for (int stray : strays) {
        const auto place = std::upper_bound(from, run.end(), stray, less);
        out = std::copy(from, place, out);
        *out++ = stray;
        from = place;
    }
    std::copy(from, run.end(), out);
}

void TDataTable::ArrangeKnownOrder(std::vector<int> &ordered) const
{
    std::vector<char> stray(FMeta.size(), 0);
    for (int slot : FAppendOrder.Strays)
        stray[slot] = 1;
    std::vector<int> run;
    run.reserve(ordered.size());
    for (int slot : ordered)
        if (!stray[slot])
            run.push_back(slot);
    PlaceStrays(run, FAppendOrder.Strays, ordered);
}

void TDataTable::TrackAppend(int slot, bool atEnd)
{
    TAppendOrder &order = FAppendOrder;
    if (!order.Known)
        return;
    // Only appends at the end keep the order known, and many strays make it useless.
    if (!atEnd || FOwnSortFields.empty() || order.Strays.size() > size_t(FRecordTotal / 8 + 64)) {
        order.Known = false;
        order.Strays.clear();
        return;
    }
    if (order.RunLast >= 0 && KeyLess(FOwnSortFields, slot, order.RunLast))
        order.Strays.push_back(slot);
    else
        order.RunLast = slot;
}

void TDataTable::RebuildAll()
{
    std::vector<int> ordered = SlotsInInsertionOrder();
    if (!FSortFields.empty() && FAppendOrder.Known && FSortFields == FOwnSortFields)
        ArrangeKnownOrder(ordered);
    else
        SortSlots(ordered);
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
    RebuildAll();
    KeepCursorOn(current);
    Notify(pendData | pendCurrent);
}

void TDataTable::EnableIndexFieldNames()
{
    std::vector<int> own = ParseFieldList(FIndexFieldNamesForSort);
    if (own != FOwnSortFields) {
        FOwnSortFields = std::move(own);
        if (FRecordTotal > 0)
            FAppendOrder.Known = false;   // tracked under another key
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
    TFilterExpression parsed = TFilterExpression::Parse(expression, FFieldDefs);
    FFilter = expression;
    FFilterExpression = std::move(parsed);
    if (!FFiltered)
        return;
    RebuildView();
    CursorToFirst();
    Notify(pendData | pendCurrent);
}

void TDataTable::SetFiltered(bool filtered)
{
    if (filtered == FFiltered)
        return;
    CheckBrowseMode();
    FFiltered = filtered;
    RebuildView();
    CursorToFirst();
    Notify(pendData | pendCurrent);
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
    Notify(pendData | pendCurrent);
}

// ---------------------------------------------------------------------------------------
// Bookmarks

TBookmark TDataTable::GetBookmark() const
{
    if (FState == TDataSetState::dsInsert || FCursorSlot < 0)
        return TBookmark();
    TBookmark bookmark(8, Qt::Uninitialized);
    qToLittleEndian<qint32>(FCursorSlot, bookmark.data());
    qToLittleEndian<quint32>(FMeta[FCursorSlot].Generation, bookmark.data() + 4);
    return bookmark;
}

bool TDataTable::BookmarkValid(const TBookmark &bookmark) const
{
    if (bookmark.size() != 8)
        return false;
    const qint32 slot = qFromLittleEndian<qint32>(bookmark.constData());
    const quint32 generation = qFromLittleEndian<quint32>(bookmark.constData() + 4);
    return slot >= 0 && slot < static_cast<int>(FMeta.size()) && FMeta[slot].Alive
        && FMeta[slot].Generation == generation;
}

void TDataTable::GotoBookmark(const TBookmark &bookmark)
{
    if (bookmark.isEmpty())
        return;
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        Fail(QStringLiteral("Record not found: it was deleted"));
    const int slot = qFromLittleEndian<qint32>(bookmark.constData());
    const int position = View().PositionOf(slot, [this](int a, int b) { return SlotLess(a, b); });
    if (position < 0)
        Fail(QStringLiteral("Record not found: it is hidden by the filter"));
    MoveCursorTo(position);
    FBof = FEof = false;
    Notify(pendCurrent);
}

bool TDataTable::TryGotoBookmark(const TBookmark &bookmark)
{
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        return false;
    const int slot = qFromLittleEndian<qint32>(bookmark.constData());
    if (View().PositionOf(slot, [this](int a, int b) { return SlotLess(a, b); }) < 0)
        return false;
    GotoBookmark(bookmark);
    return true;
}

// ---------------------------------------------------------------------------------------
// Display updates

void TDataTable::Notify(int what)
{
    if (FDisableCount > 0) {
        FPending |= what;
        return;
    }
    if (what & pendData)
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
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    const int pending = FPending;
    FPending = pendNone;
    if (pending & pendData)
        emit DataChanged();
    emit CurrentChanged();
}

// ---------------------------------------------------------------------------------------
// Stacks and program-level helpers

void TDataTable::RememberPosition()
{
    FSavedRecNos.push(RecNo());
}

void TDataTable::ReturnRememberedPosition()
{
    if (FSavedRecNos.isEmpty())
        Fail(QStringLiteral("ReturnRememberedPosition without RememberPosition"));
    const int recNo = FSavedRecNos.pop();
    if (recNo >= 1 && recNo <= RecordCount())
        SetRecNo(recNo);
}

void TDataTable::RememberBookmark()
{
    FSavedBookmarks.push(GetBookmark());
}

void TDataTable::ReturnRememberedBookmark()
{
    if (FSavedBookmarks.isEmpty())
        Fail(QStringLiteral("ReturnRememberedBookmark without RememberBookmark"));
    GotoBookmark(FSavedBookmarks.pop());
}

void TDataTable::BackupFilter()
{
    FBackupedFilterParams.push(TFilterParams{FFilterOptions, FFilter, FFiltered});
}

void TDataTable::RestoreFilter()
{
    if (FBackupedFilterParams.isEmpty())
        Fail(QStringLiteral("RestoreFilter without BackupFilter"));
    const TFilterParams params = FBackupedFilterParams.pop();
    SetFilterOptions(params.FilterOptions);
    SetFilter(params.Filter);
    SetFiltered(params.Filtered);
}

void TDataTable::ClearFilter()
{
    SetFilter(QString());
    SetFilterOptions({});
    SetFiltered(false);
}

TRecNoList TDataTable::GetAllRecNos()
{
    TRecNoList recNos;
    recNos.reserve(RecordCount());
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

void TDataTable::CopyFrom(const TDataTable *source)
{
    if (!source || source == this)
        return;
    bool compatible = source->FFieldDefs.size() == FFieldDefs.size();
    for (size_t i = 0; compatible && i < FFieldDefs.size(); ++i)
        compatible = source->FFieldDefs[i].DataType == FFieldDefs[i].DataType;
    if (!compatible)
        Fail(QStringLiteral("Cannot copy records between tables of different structure"));

    FState = TDataSetState::dsBrowse;
    FModified = false;
    FBuffer.clear();
    // The texts are implicitly shared, so this copies references, not characters; ordered and
    // labels come along unchanged, which keeps the source's order for equal keys.
    FValues = source->FValues;
    FMeta = source->FMeta;
    FFreeSlots = source->FFreeSlots;
    FFirstInserted = source->FFirstInserted;
    FLastInserted = source->FLastInserted;
    FRecordTotal = source->FRecordTotal;
    if (source->FOwnSortFields == FOwnSortFields)
        FAppendOrder = source->FAppendOrder;
    else
        FAppendOrder.Known = false;
    if (source->FSortFields == FSortFields) {
        FAll = source->FAll;
        RebuildView();
    } else {
        RebuildAll();
    }
    CursorToFirst();
    Notify(pendData | pendCurrent);
}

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
