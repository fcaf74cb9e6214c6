#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <future>

// Lets whoever starts a long run of matching follow it and stop it. The run does its work on a
// worker thread, counting the records it has done and asking IsCancelled() between them; the
// thread that started it waits in Await, which a window answers with a progress dialog and a
// cancel button while its own events go on. The table is changed only after the wait, on the
// starting thread, so a cancelled run leaves it as it was.
class TRunWatch {
public:
    virtual ~TRunWatch() = default;

    // Any thread.
    void Cancel() { FCancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return FCancelled.load(std::memory_order_relaxed); }
    void AddDone(qsizetype count) { FDone.fetch_add(count, std::memory_order_relaxed); }
    qsizetype Done() const { return FDone.load(std::memory_order_relaxed); }
    qsizetype Total() const { return FTotal; }

    // Runs `work` on a worker thread over `total` records and returns once it has ended; a
    // failure of the work is thrown here. A watch serves one run at a time.
    void Run(qsizetype total, const std::function<void()> &work);

protected:
    // Returns once `finished` is ready. This one just blocks.
    virtual void Await(std::future<void> &finished) { finished.wait(); }

private:
    std::atomic<bool> FCancelled = false;
    std::atomic<qsizetype> FDone = 0;
    qsizetype FTotal = 0;
};

// Runs `work` through `watch`, or right here when there is none.
void RunWatched(TRunWatch *watch, qsizetype total, const std::function<void()> &work);
