#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

// Hands items from one thread to another, holding at most `capacity` of them: a producer
// that runs ahead waits, so the pieces of a large file in flight stay few. Either side may
// close the queue; the taker still gets what was put before, and a putter is refused.
template <typename T>
class TBoundedQueue {
public:
    explicit TBoundedQueue(size_t capacity) : FCapacity(capacity) {}

    // Waits for room; false, with the item dropped, once the queue is closed.
    bool Put(T item)
    {
        std::unique_lock lock(FMutex);
        FRoom.wait(lock, [&] { return FClosed || FItems.size() < FCapacity; });
        if (FClosed)
            return false;
        FItems.push_back(std::move(item));
        FFilled.notify_one();
        return true;
    }

    // Waits for an item; nothing once the queue is closed and empty.
    std::optional<T> Take()
    {
        std::unique_lock lock(FMutex);
        FFilled.wait(lock, [&] { return FClosed || !FItems.empty(); });
        if (FItems.empty())
            return std::nullopt;
        std::optional<T> item(std::move(FItems.front()));
        FItems.pop_front();
        FRoom.notify_one();
        return item;
    }

    void Close()
    {
        std::lock_guard lock(FMutex);
        FClosed = true;
        FRoom.notify_all();
        FFilled.notify_all();
    }

private:
    const size_t FCapacity;
    std::mutex FMutex;
    std::condition_variable FRoom;
    std::condition_variable FFilled;
    std::deque<T> FItems;
    bool FClosed = false;
};
