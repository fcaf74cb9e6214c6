#pragma once

#include "core/FieldValue.h"

#include <QSharedData>
#include <array>
#include <vector>

// The records of a table: each in a slot that keeps its number for as long as the record
// exists, with the order in which the records were added. Deleted slots are reused; a
// generation count tells a reused slot from the record that had it before.
//
// A copy of a store shares every record with the original until one of the two changes
// it: the slots live in small leaves under a two-level tree of shared nodes, and a write
// copies only the leaf and the node above it. Undo keeps a copy of the table per step, so
// a step that changed one record costs a few kilobytes instead of the whole table.
class TRecordStore {
public:
    void SetFieldCount(int count) { FFieldCount = count; }
    int FieldCount() const { return FFieldCount; }
    int Count() const { return FCount; }
    int SlotCount() const { return FSlotCount; }

    void Clear();
    void Reserve(int more);

    // Moves `values` (one per field) into a new slot, placed last in insertion order or,
    // when `before` is a live slot, just before it.
    int Add(std::vector<TFieldValue> &values, int before = -1);
    // Moves FieldCount() values into a new slot placed last in insertion order.
    int AddLast(TFieldValue *values);
    void Remove(int slot);

    const TFieldValue *Values(int slot) const
    {
        return Leaf(slot).Values.data() + size_t(slot & LeafMask) * FFieldCount;
    }
    // The values of a slot to write to; detaches them from every copy of the store first.
    TFieldValue *MutableValues(int slot)
    {
        return MutableLeaf(slot).Values.data() + size_t(slot & LeafMask) * FFieldCount;
    }
    bool Alive(int slot) const { return slot >= 0 && slot < FSlotCount && (Generation(slot) & 1) != 0; }
    // Different for each record that has had the slot: odd while the slot holds a record,
    // counted up when a record takes the slot and when it leaves it.
    quint32 Generation(int slot) const { return Leaf(slot).Generations[slot & LeafMask]; }
    // Increases along the insertion order.
    qint64 Label(int slot) const { return Leaf(slot).Labels[slot & LeafMask]; }

    std::vector<int> InInsertionOrder() const;

private:
    static constexpr int LeafShift = 5;
    static constexpr int LeafSlots = 1 << LeafShift;
    static constexpr int LeafMask = LeafSlots - 1;
    static constexpr int BranchShift = 6;
    static constexpr int BranchLeaves = 1 << BranchShift;
    static constexpr int BranchMask = BranchLeaves - 1;

    // What a slot has besides its values is kept in an array per item rather than in a
    // struct per slot, which padding would make four bytes larger.
    struct TLeaf : QSharedData {
        std::vector<TFieldValue> Values;   // FFieldCount values per slot in use
        std::array<qint64, LeafSlots> Labels{};
        std::array<int, LeafSlots> PrevInserted{};
        std::array<int, LeafSlots> NextInserted{};
        std::array<quint32, LeafSlots> Generations{};
    };
    struct TBranch : QSharedData {
        std::array<QExplicitlySharedDataPointer<TLeaf>, BranchLeaves> Leaves;
    };

    const TLeaf &Leaf(int slot) const
    {
        return *FBranches[slot >> (LeafShift + BranchShift)]->Leaves[(slot >> LeafShift) & BranchMask];
    }
    TLeaf &MutableLeaf(int slot);
    // -1 for none.
    int PrevInserted(int slot) const { return Leaf(slot).PrevInserted[slot & LeafMask]; }
    int NextInserted(int slot) const { return Leaf(slot).NextInserted[slot & LeafMask]; }
    void SetLabel(int slot, qint64 label) { MutableLeaf(slot).Labels[slot & LeafMask] = label; }
    void SetPrevInserted(int slot, int prev) { MutableLeaf(slot).PrevInserted[slot & LeafMask] = prev; }
    void SetNextInserted(int slot, int next) { MutableLeaf(slot).NextInserted[slot & LeafMask] = next; }
    void NextGeneration(int slot) { ++MutableLeaf(slot).Generations[slot & LeafMask]; }

    int NewSlot(TFieldValue *values);
    qint64 LabelBefore(int slot);
    void Relabel();
    void LinkBefore(int slot, int before);
    void Unlink(int slot);

    int FFieldCount = 0;
    std::vector<QExplicitlySharedDataPointer<TBranch>> FBranches;
    int FSlotCount = 0;
    std::vector<int> FFreeSlots;
    int FFirstInserted = -1;
    int FLastInserted = -1;
    int FCount = 0;
};
