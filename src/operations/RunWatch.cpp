#include "operations/RunWatch.h"

void TRunWatch::Run(qsizetype total, const std::function<void()> &work)
{
    FCancelled.store(false);
    FDone.store(0);
    FTotal = total;
    std::future<void> finished = std::async(std::launch::async, work);
    // Should the wait itself fail, the future still waits for the work as it goes out of scope.
    Await(finished);
    finished.get();
}

void RunWatched(TRunWatch *watch, qsizetype total, const std::function<void()> &work)
{
    if (watch)
        watch->Run(total, work);
    else
        work();
}
