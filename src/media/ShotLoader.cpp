/*
 * Finds the cuts of one film with TShotDetector on a background run, or takes them from
 * TShotCache, and tells the window through the Progress and Finished signals. Open always calls
 * Close first, then tries the cache, and only on a miss calls Start. The worker posts its progress
 * and its end back, tagged with its run number, to TakeProgress and TakeEnd; these update FDoneMs,
 * FDurationMs and FShots on the loader's side. Cancel and Close stop the run before they touch
 * that state.
 */
#include "media/ShotLoader.h"

#include "media/MediaError.h"
#include "media/ShotCache.h"
#include "media/ShotDetector.h"

#include <QCoreApplication>

TShotLoader::TShotLoader(QObject *parent)
    : QObject(parent), FCacheFolder(TShotCache::DefaultFolder()) {}

TShotLoader::~TShotLoader()
{
    // Stopping the run here lets its thread end while the loader's members still exist.
    FRun.Stop();
}

void TShotLoader::Close()
{
    FRun.Stop();
    FRunning = false;
    FFileName.clear();
    FCacheKey.clear();
    FShots = {};
    FFromCache = false;
    FDoneMs = FDurationMs = 0;
}

void TShotLoader::Cancel()
{
    if (!FRunning)
        return;
    FRun.Stop();
    FRunning = false;
    FShots = {};
    // Finished is emitted here because a cancelled worker posts no end of its own (see the check
    // after the try block in Start).
    FShots.Message = QCoreApplication::translate("TShotLoader", "镜头切换检测已取消。");
    emit Finished();
}

void TShotLoader::Open(const QString &fileName)
{
    Close();
    FFileName = fileName;
    // With no cache folder the key stays empty, so the cache is neither read here nor written by
    // the worker.
    FCacheKey = FCacheFolder.isEmpty() ? QByteArray() : TShotCache::Key(fileName);
    if (!FCacheKey.isEmpty()) {
        if (auto cached = TShotCache(FCacheFolder).Load(FCacheKey)) {
            FShots = std::move(*cached);
            FFromCache = true;
            FDoneMs = FDurationMs = FShots.DurationMs;
            // A cache hit is posted rather than emitted inside Open, in the same way a detection
            // reports its end.
            FRun.Post(this, FRun.Number(), [this] { emit Finished(); });
            return;
        }
    }
    Start();
}

void TShotLoader::Start()
{
    FRunning = true;
    // The file name, cache and key are captured by value, so the worker never reads the loader's
    // fields, which Close clears.
    auto work = [this, fileName = FFileName, cache = TShotCache(FCacheFolder), key = FCacheKey](
                    quint64 run, const std::atomic<bool> &cancel) {
        TShotList shots;
        try {
            shots = TShotDetector::Detect(fileName, [this, run](qint64 doneMs, qint64 durationMs) {
                FRun.Post(this, run, [=, this] { TakeProgress(doneMs, durationMs); });
            }, cancel);
            // Written here, so the window's thread never waits for the disk.
            if (!cancel.load() && !key.isEmpty())
                cache.Store(key, shots);
        } catch (const EMediaError &error) {
            // On a failure the list holds no cuts, only the error's message, and nothing is
            // written to the cache.
            shots.Message = error.Message();
        }
        // A cancelled run posts no end; Cancel has already emitted Finished with its own message.
        if (!cancel.load())
            FRun.Post(this, run, [this, shots] { TakeEnd(shots); });
    };
    FRun.Start(std::move(work), QStringLiteral("shots"));
}

void TShotLoader::TakeProgress(qint64 doneMs, qint64 durationMs)
{
    FDoneMs = doneMs;
    FDurationMs = durationMs;
    emit Progress(doneMs, durationMs);
}

void TShotLoader::TakeEnd(const TShotList &shots)
{
    FRunning = false;
    FShots = shots;
    // A finished run reports the film's length as both done and total, so a progress bar shows it
    // full.
    FDoneMs = FDurationMs = shots.DurationMs;
    emit Finished();
}
