/*
 * Runs one piece of work at a time on its own QThread, with a run number and a cancel flag that
 * Start takes over from Stop.
 */
#include "media/BackgroundRun.h"

quint64 TBackgroundRun::Stop()
{
    ++FNumber; // reports of the old run still queued are dropped
    if (FCancel)
        FCancel->store(true);
    Wait();
    FCancel.reset();
    return FNumber;
}

void TBackgroundRun::Wait()
{
    if (!FThread)
        return;
    FThread->wait();
    delete FThread;
    FThread = nullptr;
}

quint64 TBackgroundRun::Start(TWork work, const QString &name, QThread::Priority priority)
{
    const quint64 run = Stop();
    FCancel = std::make_shared<std::atomic<bool>>(false);
    // The lambda holds its own share of the flag, so the work can still read it after a later Stop
    // resets FCancel.
    FThread = QThread::create([run, cancel = FCancel, work = std::move(work)] { work(run, *cancel); });
    FThread->setObjectName(name);
    FThread->start(priority);
    return run;
}
