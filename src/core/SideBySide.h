#pragma once

#include <future>

// Runs `first` on a thread of its own while `second` runs on the calling thread, and returns
// once both are done: two halves of one large job on two cores. A failure of either is thrown
// here; when both fail, the calling thread's.
template <typename TFirst, typename TSecond>
void RunSideBySide(TFirst first, TSecond second)
{
    std::future<void> other = std::async(std::launch::async, std::move(first));
    second();   // should it throw, the future waits for `first` as it goes out of scope
    other.get();
}
