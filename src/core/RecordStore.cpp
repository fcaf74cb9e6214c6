/*
 * Keeps a table's records in slots inside copy-on-write leaves and links the live ones in a doubly
 * linked insertion list whose labels rise along it. Add and AddLast take a slot from NewSlot, give
 * it a label and link it into the list; Remove unlinks the slot, makes its generation even and
 * returns it to the free list. LabelBefore splits the gap between two neighbours, and calls
 * Relabel to spread all labels again once no integer lies between them.
 */
#include "core/RecordStore.h"

#include <algorithm>

namespace {

// Gap between the labels of appended records; an inserted record takes the middle of a
// gap, so many insertions at one place fit before the labels have to be spread again.
constexpr qint64 LabelGap = qint64(1) << 20;

} // namespace

void TRecordStore::Clear()
{
    FBranches.clear();
    FSlotCount = 0;
    FFreeSlots.clear();
    FFirstInserted = FLastInserted = -1;
    FCount = 0;
}

void TRecordStore::Reserve(int more)
{
    // A negative `more` adds nothing; each branch covers 2^(5+6) = 2048 slots, so for example 3000
    // slots reserve two branch pointers.
    const size_t total = size_t(FSlotCount) + std::max(more, 0);
    constexpr size_t branchSlots = size_t(1) << (LeafShift + BranchShift);
    FBranches.reserve((total + branchSlots - 1) / branchSlots);
}

TRecordStore::TLeaf &TRecordStore::MutableLeaf(int slot)
{
    QExplicitlySharedDataPointer<TBranch> &branch = FBranches[slot >> (LeafShift + BranchShift)];
    // The branch is detached before its leaf pointer is taken, so detaching the leaf replaces it
    // only in this store's branch and not in a branch a copy still shares.
    branch.detach();
    QExplicitlySharedDataPointer<TLeaf> &leaf = branch->Leaves[(slot >> LeafShift) & BranchMask];
    leaf.detach();
    return *leaf;
}

int TRecordStore::NewSlot(TFieldValue *values)
{
    int slot;
    if (!FFreeSlots.empty()) {
        slot = FFreeSlots.back();
        FFreeSlots.pop_back();
        // A reused slot's leaf already holds FieldCount emptied values for it, which Remove left
        // there, so the new values are moved over them in place.
        std::move(values, values + FFieldCount, MutableValues(slot));
    } else {
        // New slots are numbered in sequence, so appending to the leaf's vector puts this slot's
        // values at (slot & LeafMask) * FieldCount.
        slot = FSlotCount++;
        // A slot number that is a multiple of 2048 starts a new branch; one that is a multiple of
        // 32 starts a new leaf.
        if ((slot & ((1 << (LeafShift + BranchShift)) - 1)) == 0)
            FBranches.emplace_back(new TBranch);
        if ((slot & LeafMask) == 0) {
            QExplicitlySharedDataPointer<TBranch> &branch = FBranches.back();
            branch.detach();
            TLeaf *leaf = new TLeaf;
            leaf->Values.reserve(size_t(LeafSlots) * FFieldCount);
            branch->Leaves[(slot >> LeafShift) & BranchMask] = QExplicitlySharedDataPointer<TLeaf>(leaf);
        }
        std::vector<TFieldValue> &stored = MutableLeaf(slot).Values;
        stored.insert(stored.end(), std::make_move_iterator(values), std::make_move_iterator(values + FFieldCount));
    }
    // Makes the generation odd: 0 becomes 1 for a new slot, and the even count Remove left becomes
    // odd for a reused one.
    NextGeneration(slot);
    return slot;
}

int TRecordStore::Add(std::vector<TFieldValue> &values, int before)
{
    // Pads missing values with empty ones or drops extra ones, so NewSlot reads exactly FieldCount
    // values.
    values.resize(FFieldCount);
    const int slot = NewSlot(values.data());
    if (Alive(before)) {
        const qint64 label = LabelBefore(before);
        SetLabel(slot, label);
        LinkBefore(slot, before);
    } else {
        // The first record gets label 0 and every later record gets the last label plus 2^20.
        SetLabel(slot, FLastInserted >= 0 ? Label(FLastInserted) + LabelGap : 0);
        LinkBefore(slot, -1);
    }
    ++FCount;
    return slot;
}

int TRecordStore::AddLast(TFieldValue *values)
{
    const int slot = NewSlot(values);
    SetLabel(slot, FLastInserted >= 0 ? Label(FLastInserted) + LabelGap : 0);
    LinkBefore(slot, -1);
    ++FCount;
    return slot;
}

void TRecordStore::Remove(int slot)
{
    Unlink(slot);
    NextGeneration(slot);   // bookmarks of the deleted record must not find a later one
    // The old values are dropped now rather than when the slot is taken again.
    std::fill_n(MutableValues(slot), FFieldCount, TFieldValue());
    FFreeSlots.push_back(slot);
    --FCount;
}

void TRecordStore::LinkBefore(int slot, int before)
{
    const int prev = before >= 0 ? PrevInserted(before) : FLastInserted;
    SetNextInserted(slot, before);
    SetPrevInserted(slot, prev);
    if (prev >= 0)
        SetNextInserted(prev, slot);
    else
        FFirstInserted = slot;
    if (before >= 0)
        SetPrevInserted(before, slot);
    else
        FLastInserted = slot;
}

void TRecordStore::Unlink(int slot)
{
    const int prev = PrevInserted(slot);
    const int next = NextInserted(slot);
    if (prev >= 0)
        SetNextInserted(prev, next);
    else
        FFirstInserted = next;
    if (next >= 0)
        SetPrevInserted(next, prev);
    else
        FLastInserted = prev;
    SetPrevInserted(slot, -1);
    SetNextInserted(slot, -1);
}

// A label between the one of `slot` and the one of the record inserted before it.
qint64 TRecordStore::LabelBefore(int slot)
{
    auto lowerLabel = [this, slot] {
        const int prev = PrevInserted(slot);
        // Before the first record, the lower bound lies two gaps below, so the new label is one
        // gap below that record's label.
        return prev >= 0 ? Label(prev) : Label(slot) - 2 * LabelGap;
    };
    // With no integer strictly between the two labels (for example 5 and 6), everything is
    // relabelled and the lower label is read again.
    if (Label(slot) - lowerLabel() < 2)
        Relabel();
    const qint64 low = lowerLabel();
    return low + (Label(slot) - low) / 2;
}

void TRecordStore::Relabel()
{
    // Spreading the labels keeps their order, so everything ordered by them stays valid.
    qint64 label = 0;
    // Only linked slots are walked, so the labels become 0, 2^20, 2·2^20 and so on in insertion
    // order.
    for (int slot = FFirstInserted; slot >= 0; slot = NextInserted(slot)) {
        SetLabel(slot, label);
        label += LabelGap;
    }
}

std::vector<int> TRecordStore::InInsertionOrder() const
{
    std::vector<int> ordered;
    ordered.reserve(FCount);
    for (int slot = FFirstInserted; slot >= 0; slot = NextInserted(slot))
        ordered.push_back(slot);
    return ordered;
}
