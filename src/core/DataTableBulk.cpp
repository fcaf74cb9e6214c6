// The table's operations on many records at once: bulk loading, numbering, changing every
// record in place and whole-table copies. Each does in one pass what a loop of single-record
// calls would do, with the same records, order, cursor and events at the end.
#include "core/DataTable.h"

#include "core/Errors.h"

#include <QScopeGuard>
#include <algorithm>

void TDataTable::AppendPosted(std::vector<TFieldValue> &values)
{
    CheckBrowseMode();
    FInsertBefore = -1;
    FCursorBeforeInsert = FCursor;
    ResetBuffer();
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

void TDataTable::AppendRecords(int count, const TFillRecord &fill)
{
    CheckBrowseMode();
    if (count <= 0)
        return;
    const int cursorBefore = FCursor;
    const int storedBefore = FStore.Count();
    const bool filtered = ViewIsFiltered();
    const bool caseInsensitive = FFilterOptions.testFlag(TFilterOption::foCaseInsensitive);
    std::vector<int> added;
    std::vector<int> shown;   // the added records the filter lets through
    added.reserve(count);
    int lastShown = -1;
    int recordCount = RecordCount();
    std::vector<TFieldValue> values(FFieldDefs.size());
    FStore.Reserve(count);
    // A fill that throws leaves the table without any of the records added so far.
    auto removeAdded = qScopeGuard([&] {
        for (auto slot = added.rbegin(); slot != added.rend(); ++slot)
            FStore.Remove(*slot);
    });
    for (int i = 0; i < count; ++i) {
        std::fill(values.begin(), values.end(), TFieldValue());
        fill(values.data(), recordCount);
        // Tested before the record is stored, as Post tests it with the values just set.
        const bool passes = !filtered || FFilterExpression.Matches(values.data(), caseInsensitive);
        const int slot = FStore.AddLast(values.data());
        added.push_back(slot);
        if (!passes)
            continue;
        lastShown = slot;
        ++recordCount;
        if (filtered)
            shown.push_back(slot);
    }
    removeAdded.dismiss();

    const TRecordOrder own = OwnOrder();
    for (int i = 0; i < count; ++i)
        FAppendOrder.Appended(added[i], true, own, storedBefore + i + 1);
    const TRecordOrder less = Order();
    MergeIntoView(FAll, std::move(added), less);
    if (filtered)
        MergeIntoView(FFilteredView, std::move(shown), less);
    if (lastShown >= 0) {
        MoveCursorTo(View().PositionOf(lastShown, less));
        FBof = FEof = false;
    } else {
        // Every Post took its record out of the view again and left the cursor here.
        SetCursorAfterRemoval(std::max(cursorBefore, 0));
    }
    Notify(pendData | pendCurrent);
    if (FAfterPost)
        for (int i = 0; i < count; ++i)
            FAfterPost(*this);
}

void TDataTable::MergeIntoView(TViewIndex &view, std::vector<int> newSlots, const TRecordOrder &less)
{
    if (newSlots.empty())
        return;
    // New slots come last in insertion order, so the order alone ranks them among equal keys
    // exactly as placing them one by one at their lower bound would.
    less.Sort(newSlots);
    std::vector<int> merged = view.ToVector();
    if (merged.empty() || !less(newSlots.front(), merged.back())) {
        merged.insert(merged.end(), newSlots.begin(), newSlots.end());
    } else {
        std::vector<int> existing = std::move(merged);
        merged.resize(existing.size() + newSlots.size());
        std::merge(existing.begin(), existing.end(), newSlots.begin(), newSlots.end(), merged.begin(), less);
    }
    view.Assign(merged);
}

void TDataTable::NumberRecords(int field)
{
    CheckBrowseMode();
    if (Fields(field).DataType() != TFieldType::ftInteger)
        throw EDataTableError(QStringLiteral("Field '%1' is not an integer field").arg(FFieldDefs[field].Name));
    const auto isKey = [field](const std::vector<int> &keys) {
        return std::find(keys.begin(), keys.end(), field) != keys.end();
    };
    if (ViewIsFiltered() || isKey(FSortFields) || isKey(FOwnSortFields)) {
        // A number may move the record or take it out of the view: walk as written.
        for (First(); !Eof(); Next()) {
            Edit();
            Fields(field).SetAsInteger(RecNo());
            Post();
        }
        return;
    }
    First();
    const int count = RecordCount();
    if (count == 0)
        return;
    int recNo = 0;
    FAll.ForEach([&](int slot) {
        // A record already numbered right is not written, so it stays shared with the
        // table's copies: renumbering before a save then costs little history memory.
        const TFieldValue number = TFieldValue::FromInteger(++recNo);
        if (!(FStore.Values(slot)[field] == number))
            FStore.MutableValues(slot)[field] = number;
    });
    MoveCursorTo(count - 1);
    FBof = false;
    FEof = true;
    Notify(pendData | pendCurrent);
    if (FAfterPost)
        for (int i = 0; i < count; ++i)
            FAfterPost(*this);
}

int TDataTable::ChangeAllInPlace(const std::function<bool(const TFieldValue *values)> &changes,
                                 const std::function<void(TFieldValue *values)> &change)
{
    CheckBrowseMode();
    std::vector<int> ordered = FAll.ToVector();
    int changed = 0;
    bool keysChanged = false;
    std::vector<TFieldValue> keys;
    for (int slot : ordered) {
        if (!changes(FStore.Values(slot)))
            continue;
        keysChanged = ChangeSlot(slot, change, keysChanged ? nullptr : &keys) || keysChanged;
        ++changed;
    }
    FinishInPlaceChanges(ordered, changed, keysChanged);
    return changed;
}

int TDataTable::ChangeListedInPlace(const TRecNoList &recNos, const std::function<void(TFieldValue *values)> &change)
{
    CheckBrowseMode();
    const int count = RecordCount();
    for (int recNo : recNos)
        if (recNo < 1 || recNo > count)
            throw EDataTableError(QStringLiteral("Record number %1 out of range 1..%2").arg(recNo).arg(count));
    std::vector<int> listed;
    listed.reserve(recNos.size());
    for (int recNo : recNos)
        listed.push_back(View().At(recNo - 1));
    bool keysChanged = false;
    std::vector<TFieldValue> keys;
    for (int slot : listed)
        keysChanged = ChangeSlot(slot, change, keysChanged ? nullptr : &keys) || keysChanged;
    std::vector<int> ordered;   // only a changed key needs the order to sort again
    if (keysChanged)
        ordered = FAll.ToVector();
    FinishInPlaceChanges(ordered, int(listed.size()), keysChanged);
    return int(listed.size());
}

bool TDataTable::ChangeSlot(int slot, const std::function<void(TFieldValue *values)> &change,
                            std::vector<TFieldValue> *keys)
{
    TFieldValue *values = FStore.MutableValues(slot);
    if (!keys) {
        change(values);
        return false;
    }
    keys->resize(FSortFields.size());
    for (size_t i = 0; i < keys->size(); ++i)
        (*keys)[i] = values[FSortFields[i]];
    change(values);
    for (size_t i = 0; i < keys->size(); ++i)
        if (!((*keys)[i] == values[FSortFields[i]]))
            return true;
    return false;
}

void TDataTable::FinishInPlaceChanges(std::vector<int> &ordered, int changed, bool keysChanged)
{
    if (changed == 0)
        return;
    FAppendOrder.Forget();
    const int current = FCursorSlot;
    // Starting from the old order, a change that moves few records past others costs one
    // pass over the records and a search per record moved. Where no sort key changed the
    // order stands, and the view keeps its pieces shared with the table's copies.
    if (keysChanged) {
        const std::vector<int> before = ordered;
        Order().Sort(ordered);
        if (ordered != before)
            FAll.Assign(ordered);
    }
    RebuildView();
    KeepCursorOn(current);
    Notify(pendData | pendCurrent);
    if (FAfterPost)
        for (int i = 0; i < changed; ++i)
            FAfterPost(*this);
}

TFieldValue TDataTable::TextValue(int field, const QString &text) const
{
    const TFieldDef &def = FFieldDefs.at(field);
    const bool cut = def.DataType != TFieldType::ftMemo && def.Size > 0 && text.size() > def.Size;
    return TFieldValue::FromText(cut ? text.left(def.Size) : text);
}

void TDataTable::CopyFrom(const TDataTable *source)
{
    if (!source || source == this)
        return;
    bool compatible = source->FFieldDefs.size() == FFieldDefs.size();
    for (size_t i = 0; compatible && i < FFieldDefs.size(); ++i)
        compatible = source->FFieldDefs[i].DataType == FFieldDefs[i].DataType;
    if (!compatible)
        throw EDataTableError(QStringLiteral("Cannot copy records between tables of different structure"));

    FState = TDataSetState::dsBrowse;
    FModified = false;
    ResetBuffer();
    // The texts are implicitly shared, so this copies references, not characters; slots and
    // labels come along unchanged, which keeps the source's order for equal keys.
    FStore = source->FStore;
    if (source->FOwnSortFields == FOwnSortFields)
        FAppendOrder = source->FAppendOrder;
    else
        FAppendOrder.Forget();
    if (source->FSortFields == FSortFields) {
        FAll = source->FAll;
        RebuildView();
    } else {
        RebuildAll();
    }
    CursorToFirst();
    Notify(pendData | pendCurrent);
}
