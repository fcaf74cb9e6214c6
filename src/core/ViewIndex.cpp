#include "core/ViewIndex.h"

#include <algorithm>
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
    FChunkStart = QList<int>(FChunks.size(), 0);
    RecountFrom(0);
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
    FChunkStart.clear();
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

int TViewIndex::ChunkOf(int position) const
{
    const auto it = std::upper_bound(FChunkStart.begin(), FChunkStart.end(), position);
    return static_cast<int>(it - FChunkStart.begin()) - 1;
}

TViewIndex::TSlot TViewIndex::At(int position) const
{
    // Walking and appending touch the last chunk most; it needs no search.
    const int last = static_cast<int>(FChunks.size()) - 1;
    const int chunk = position >= FChunkStart[last] ? last : ChunkOf(position);
    return Chunk(chunk)[position - FChunkStart[chunk]];
}

void TViewIndex::InsertAt(int position, TSlot slot)
{
    if (FChunks.empty()) {
        FChunks.push_back(NewChunk({slot}));
        FChunkStart = {0};
        FCount = 1;
        return;
    }
    int chunk = position == FCount ? static_cast<int>(FChunks.size()) - 1 : ChunkOf(position);
    auto &target = MutableChunk(chunk);
    target.insert(target.begin() + (position - FChunkStart[chunk]), slot);
    ++FCount;
    if (static_cast<int>(target.size()) > MaxChunk) {
        std::vector<TSlot> upper(target.begin() + MaxChunk / 2, target.end());
        target.resize(MaxChunk / 2);
        FChunks.insert(FChunks.begin() + chunk + 1, NewChunk(std::move(upper)));
        FChunkStart.insert(FChunkStart.begin() + chunk + 1, 0);
    }
    RecountFrom(chunk);
}

void TViewIndex::RemoveAt(int position)
{
    const int chunk = ChunkOf(position);
    auto &target = MutableChunk(chunk);
    target.erase(target.begin() + (position - FChunkStart[chunk]));
    --FCount;
    if (target.empty()) {
        FChunks.erase(FChunks.begin() + chunk);
        FChunkStart.erase(FChunkStart.begin() + chunk);
    }
    RecountFrom(chunk);
}

void TViewIndex::RecountFrom(int chunk)
{
    int start = chunk > 0 ? FChunkStart[chunk - 1] + static_cast<int>(Chunk(chunk - 1).size()) : 0;
    for (qsizetype i = chunk; i < FChunks.size(); ++i) {
        FChunkStart[i] = start;
        start += static_cast<int>(Chunk(i).size());
    }
}
