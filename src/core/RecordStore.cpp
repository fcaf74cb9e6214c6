#include "core/RecordStore.h"

#include <algorithm>

namespace {

// Gap between the labels of appended records; an inserted record takes the middle of a
// gap, so many insertions at one place fit before the labels have to be spread again.
constexpr qint64 LabelGap = qint64(1) << 20;

} // namespace

void TRecordStore::Clear()
{
    FBlocks.clear();
    FMeta.clear();
    FFreeSlots.clear();
    FFirstInserted = FLastInserted = -1;
    FCount = 0;
}

void TRecordStore::Reserve(int more)
{
    const size_t total = FMeta.size() + std::max(more, 0);
    FMeta.reserve(total);
    FBlocks.reserve((total + BlockSlots - 1) / BlockSlots);
}

int TRecordStore::NewSlot(TFieldValue *values)
{
    int slot;
    if (!FFreeSlots.empty()) {
        slot = FFreeSlots.back();
        FFreeSlots.pop_back();
        std::move(values, values + FFieldCount, Values(slot));
    } else {
        slot = SlotCount();
        FMeta.emplace_back();
        if ((slot & BlockMask) == 0) {
            FBlocks.emplace_back();
            FBlocks.back().reserve(size_t(BlockSlots) * FFieldCount);
        }
        std::vector<TFieldValue> &block = FBlocks.back();
        block.insert(block.end(), std::make_move_iterator(values), std::make_move_iterator(values + FFieldCount));
    }
    FMeta[slot].Alive = true;
    return slot;
}

int TRecordStore::Add(std::vector<TFieldValue> &values, int before)
{
    values.resize(FFieldCount);
    const int slot = NewSlot(values.data());
    if (Alive(before)) {
        FMeta[slot].Label = LabelBefore(before);
        LinkBefore(slot, before);
    } else {
        FMeta[slot].Label = FLastInserted >= 0 ? FMeta[FLastInserted].Label + LabelGap : 0;
        LinkBefore(slot, -1);
    }
    ++FCount;
    return slot;
}

int TRecordStore::AddLast(TFieldValue *values)
{
    const int slot = NewSlot(values);
    FMeta[slot].Label = FLastInserted >= 0 ? FMeta[FLastInserted].Label + LabelGap : 0;
    LinkBefore(slot, -1);
    ++FCount;
    return slot;
}

void TRecordStore::Remove(int slot)
{
    Unlink(slot);
    TMeta &meta = FMeta[slot];
    meta.Alive = false;
    ++meta.Generation;   // bookmarks of the deleted record must not find a later one
    std::fill_n(Values(slot), FFieldCount, TFieldValue());
    FFreeSlots.push_back(slot);
    --FCount;
}

void TRecordStore::LinkBefore(int slot, int before)
{
    TMeta &meta = FMeta[slot];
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

void TRecordStore::Unlink(int slot)
{
    TMeta &meta = FMeta[slot];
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

// A label between the one of `slot` and the one of the record inserted before it.
qint64 TRecordStore::LabelBefore(int slot)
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

void TRecordStore::Relabel()
{
    // Spreading the labels keeps their order, so everything ordered by them stays valid.
    qint64 label = 0;
    for (int slot = FFirstInserted; slot >= 0; slot = FMeta[slot].NextInserted) {
        FMeta[slot].Label = label;
        label += LabelGap;
    }
}

std::vector<int> TRecordStore::InInsertionOrder() const
{
    std::vector<int> ordered;
    ordered.reserve(FCount);
    for (int slot = FFirstInserted; slot >= 0; slot = FMeta[slot].NextInserted)
        ordered.push_back(slot);
    return ordered;
}
