#pragma once

#include "core/Field.h"

#include <vector>

// The records of a table: each in a slot that keeps its number for as long as the record
// exists, with the order in which the records were added. Deleted slots are reused; a
// generation count tells a reused slot from the record that had it before.
class TRecordStore {
public:
    void SetFieldCount(int count) { FFieldCount = count; }
    int FieldCount() const { return FFieldCount; }
    int Count() const { return FCount; }
    int SlotCount() const { return static_cast<int>(FMeta.size()); }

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
        return FBlocks[slot >> BlockShift].data() + size_t(slot & BlockMask) * FFieldCount;
    }
    TFieldValue *Values(int slot) { return FBlocks[slot >> BlockShift].data() + size_t(slot & BlockMask) * FFieldCount; }
    bool Alive(int slot) const { return slot >= 0 && slot < SlotCount() && FMeta[slot].Alive; }
    quint32 Generation(int slot) const { return FMeta[slot].Generation; }
    // Increases along the insertion order.
    qint64 Label(int slot) const { return FMeta[slot].Label; }

    std::vector<int> InInsertionOrder() const;

private:
    struct TMeta {
        qint64 Label = 0;
        int PrevInserted = -1;
        int NextInserted = -1;
        quint32 Generation = 0;
        bool Alive = false;
    };

    int NewSlot(TFieldValue *values);
    qint64 LabelBefore(int slot);
    void Relabel();
    void LinkBefore(int slot, int before);
    void Unlink(int slot);

    // The values live in blocks of a fixed number of slots, so that growing a large table
    // neither moves its values nor needs one block of memory the size of all of them.
    static constexpr int BlockShift = 12;
    static constexpr int BlockSlots = 1 << BlockShift;
    static constexpr int BlockMask = BlockSlots - 1;

    int FFieldCount = 0;
    std::vector<std::vector<TFieldValue>> FBlocks;   // FFieldCount values per slot
    std::vector<TMeta> FMeta;
    std::vector<int> FFreeSlots;
    int FFirstInserted = -1;
    int FLastInserted = -1;
    int FCount = 0;
};
