#include "core/ViewIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

void TViewIndex::Assign(const std::vector<TSlot> &ordered)
{
    FChunks.clear();
    // Half-full chunks leave room for later insertions before a split is needed.
    constexpr int fill = MaxChunk / 2;
    for (size_t start = 0; start < ordered.size(); start += fill) {
        const size_t end = std::min(ordered.size(), start + fill);
        FChunks.push_back(NewChunk(std::vector<TSlot>(ordered.begin() + start, ordered.begin() + end)));
    }
    FCount = static_cast<int>(ordered.size());
    RebuildLengths();
}

std::vector<TViewIndex::TSlot> TViewIndex::ToVector() const
{
    std::vector<TSlot> result;
    result.reserve(FCount);
    for (const auto &chunk : FChunks)
        result.insert(result.end(), chunk->Slots.begin(), chunk->Slots.end());
    return result;
}

void TViewIndex::Clear()
{
    FChunks.clear();
    FLengthTree.clear();
    FCount = 0;
}

TViewIndex::TChunkPointer TViewIndex::NewChunk(std::vector<TSlot> members)
{
    auto *chunk = new TChunk;
    chunk->Slots = std::move(members);
    return TChunkPointer(chunk);
}

std::vector<TViewIndex::TSlot> &TViewIndex::MutableChunk(size_t chunk)
{
    FChunks[chunk].detach();
    return FChunks[chunk]->Slots;
}

TViewIndex::TPlace TViewIndex::PlaceOf(int position) const
{
    // Walking and appending touch the last chunk most; it needs no search.
    const int last = ChunkCount() - 1;
    const int lastStart = FCount - static_cast<int>(Chunk(last).size());
    if (position >= lastStart)
        return {last, position - lastStart};
    // Descend the tree: the last chunk whose start is at or before the position.
    int chunk = 0;
    int rest = position;
    for (int step = static_cast<int>(std::bit_floor(size_t(FLengthTree.size() - 1))); step > 0; step /= 2) {
        const int next = chunk + step;
        if (next < static_cast<int>(FLengthTree.size()) && FLengthTree[next] <= rest) {
            chunk = next;
            rest -= FLengthTree[next];
        }
    }
    return {chunk, rest};
}

int TViewIndex::StartOf(int chunk) const
{
    int start = 0;
    for (int i = chunk; i > 0; i -= i & -i)
        start += FLengthTree[i];
    return start;
}

void TViewIndex::LengthChanged(int chunk, int delta)
{
    for (int i = chunk + 1; i < static_cast<int>(FLengthTree.size()); i += i & -i)
        FLengthTree[i] += delta;
}

void TViewIndex::AddLastLength()
{
    // The new node covers the chunks from just after its lowest set bit's range up to itself:
    // its own length plus the nodes that cover the chunks before it in that range.
    const int node = ChunkCount();
    int length = static_cast<int>(Chunk(node - 1).size());
    for (int child = node - 1; child > node - (node & -node); child -= child & -child)
        length += FLengthTree[child];
    FLengthTree.push_back(length);
}

void TViewIndex::RebuildLengths()
{
    const int size = ChunkCount() + 1;
    FLengthTree = QList<int>(size, 0);
    for (int i = 1; i < size; ++i) {
        FLengthTree[i] += static_cast<int>(Chunk(i - 1).size());
        const int parent = i + (i & -i);
        if (parent < size)
            FLengthTree[parent] += FLengthTree[i];
    }
}

TViewIndex::TSlot TViewIndex::At(int position) const
{
    const TPlace place = PlaceOf(position);
    return Chunk(place.Chunk)[place.Offset];
}

void TViewIndex::InsertAt(int position, TSlot slot)
{
    if (FChunks.empty()) {
        FChunks.push_back(NewChunk({slot}));
        FCount = 1;
        RebuildLengths();
        return;
    }
    const TPlace place = PlaceOf(position);
    if (position == FCount && static_cast<int>(Chunk(place.Chunk).size()) == MaxChunk) {
        // Appending past a full last chunk starts a new one; the full one stays full.
        FChunks.push_back(NewChunk({slot}));
        ++FCount;
        AddLastLength();
        return;
    }
    auto &target = MutableChunk(place.Chunk);
    target.insert(target.begin() + place.Offset, slot);
    ++FCount;
    if (static_cast<int>(target.size()) <= MaxChunk) {
        LengthChanged(place.Chunk, 1);
        return;
    }
    // A split happens once in MaxChunk / 2 insertions, so rebuilding the tree then is cheap.
    std::vector<TSlot> upper(target.begin() + MaxChunk / 2, target.end());
    target.resize(MaxChunk / 2);
    FChunks.insert(FChunks.begin() + place.Chunk + 1, NewChunk(std::move(upper)));
    RebuildLengths();
}

void TViewIndex::RemoveAt(int position)
{
    const TPlace place = PlaceOf(position);
    auto &target = MutableChunk(place.Chunk);
    target.erase(target.begin() + place.Offset);
    --FCount;
    if (!target.empty()) {
        LengthChanged(place.Chunk, -1);
        return;
    }
    FChunks.erase(FChunks.begin() + place.Chunk);
    RebuildLengths();
}
