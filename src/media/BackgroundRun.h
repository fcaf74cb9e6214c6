#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// The one worker thread of a loader that lives on the window's thread. Each run gets a
// number; starting or stopping a run raises the old one's cancel flag, waits for its thread
// and moves the number on, so the reports the old run had already queued are dropped when
// they arrive. Only the owner's thread calls Start, Stop and IsCurrent.
class TBackgroundRun {
public:
    using TWork = std::function<void(quint64 run, const std::atomic<bool> &cancel)>;

    TBackgroundRun() = default;
    ~TBackgroundRun() { Stop(); }
    TBackgroundRun(const TBackgroundRun &) = delete;
    TBackgroundRun &operator=(const TBackgroundRun &) = delete;

    // Stops the running work, if any, and returns the number of the next run.
    quint64 Stop();
    // Stops the running work and starts `work` on a new thread of the given name and priority.
    // Returns the new run's number, the one `work` receives.
    quint64 Start(TWork work, const QString &name, QThread::Priority priority = QThread::LowPriority);
    // Waits for the running work to end by itself; its reports still arrive.
    void Wait();

    quint64 Number() const { return FNumber; }
    bool IsCurrent(quint64 run) const { return run == FNumber; }

    // From any thread: runs `report` on `receiver`'s thread, unless the run `run` was stopped
    // or followed by another by then (or the receiver is gone).
    template <typename TReport>
    void Post(QObject *receiver, quint64 run, TReport report) const
    {
        QMetaObject::invokeMethod(receiver, [this, run, report = std::move(report)]() mutable {
            if (IsCurrent(run))
                report();
        }, Qt::QueuedConnection);
    }

private:
    quint64 FNumber = 0;
    std::shared_ptr<std::atomic<bool>> FCancel;
    QThread *FThread = nullptr;
};
