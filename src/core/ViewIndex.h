#pragma once

#include <QList>
#include <QSharedData>
#include <vector>

// An ordered sequence of record slots with positional access, insertion and removal in time
// that barely grows with its size: the slots live in chunks of bounded length, and a
// Fenwick tree over the chunk lengths finds a position's chunk and a chunk's first position
// in a logarithmic number of steps, and takes a change of one chunk's length in as many. A
// table's view is one of these, so deleting or re-placing records one by one stays fast at
// millions of records, wherever in the view they are. A copy shares the chunks until one of
// the two changes them, so the copies undo keeps cost little more than the chunks that changed.
class TViewIndex {
public:
    using TSlot = int;

    void Assign(const std::vector<TSlot> &ordered);
    std::vector<TSlot> ToVector() const;
    void Clear();

    int Count() const { return FCount; }
    TSlot At(int position) const;
    TSlot Back() const { return Chunk(FChunks.size() - 1).back(); }
    void InsertAt(int position, TSlot slot);
    void RemoveAt(int position);
    void Append(TSlot slot) { InsertAt(FCount, slot); }

    // First position whose slot is not less than the probe; `less(a, b)` orders slots.
    template <typename TLess>
    int LowerBound(TSlot probe, TLess less) const;

    // Position of a slot known to be in the index and ordered by `less`, or -1.
    template <typename TLess>
    int PositionOf(TSlot slot, TLess less) const
    {
        const int position = LowerBound(slot, less);
        return position < FCount && At(position) == slot ? position : -1;
    }

    // Visits the slots in order; cheaper than calling At for every position.
    template <typename TVisitor>
    void ForEach(TVisitor visit) const
    {
        for (const auto &chunk : FChunks)
            for (TSlot slot : chunk->Slots)
                visit(slot);
    }

private:
    static constexpr int MaxChunk = 1024;

    struct TChunk : QSharedData {
        std::vector<TSlot> Slots;
    };
    using TChunkPointer = QExplicitlySharedDataPointer<TChunk>;
    static TChunkPointer NewChunk(std::vector<TSlot> members);
    const std::vector<TSlot> &Chunk(size_t chunk) const { return FChunks[chunk]->Slots; }
    std::vector<TSlot> &MutableChunk(size_t chunk);
    int ChunkCount() const { return static_cast<int>(FChunks.size()); }

    // A position inside the index: its chunk and its offset in that chunk.
    struct TPlace {
        int Chunk;
        int Offset;
    };
    TPlace PlaceOf(int position) const;
    // Position of the chunk's first slot.
    int StartOf(int chunk) const;
    void LengthChanged(int chunk, int delta);
    // Takes in a chunk just added at the end.
    void AddLastLength();
    // Builds the tree again after chunks were added or removed.
    void RebuildLengths();

    // Both lists are shared between copies too, so a copy of an index that does not change
    // afterwards, as most of the copies undo keeps are, costs nothing.
    QList<TChunkPointer> FChunks;
    QList<int> FLengthTree;   // Fenwick tree of the chunks' lengths, 1-based
    int FCount = 0;
};

template <typename TLess>
int TViewIndex::LowerBound(TSlot probe, TLess less) const
{
    // Find the first chunk whose last slot is not less than the probe, then search inside it.
    int lo = 0;
    int hi = ChunkCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (less(Chunk(mid).back(), probe))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == ChunkCount())
        return FCount;
    const auto &chunk = Chunk(lo);
    int first = 0;
    int last = static_cast<int>(chunk.size());
    while (first < last) {
        const int mid = (first + last) / 2;
        if (less(chunk[mid], probe))
            first = mid + 1;
        else
            last = mid;
    }
    return StartOf(lo) + first;
}
