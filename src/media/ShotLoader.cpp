#include "media/ShotLoader.h"

#include "media/MediaError.h"
#include "media/ShotCache.h"
#include "media/ShotDetector.h"

#include <QThread>
#include <QCoreApplication>

TShotLoader::TShotLoader(QObject *parent)
    : QObject(parent), FCacheFolder(TShotCache::DefaultFolder()) {}

TShotLoader::~TShotLoader()
{
    Stop();
}

void TShotLoader::Stop()
{
    ++FRunNumber; // reports of the old run still queued are dropped
    if (FCancel)
        FCancel->store(true);
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    FCancel.reset();
    FRunning = false;
}

void TShotLoader::Close()
{
    Stop();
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
    Stop();
    FShots = {};
    FShots.Message = QCoreApplication::translate("TShotLoader", "镜头切换检测已取消。");
    emit Finished();
}

void TShotLoader::Open(const QString &fileName)
{
    Close();
    FFileName = fileName;
    FCacheKey = FCacheFolder.isEmpty() ? QByteArray() : TShotCache::Key(fileName);
    if (!FCacheKey.isEmpty()) {
        if (auto cached = TShotCache(FCacheFolder).Load(FCacheKey)) {
            FShots = std::move(*cached);
            FFromCache = true;
            FDoneMs = FDurationMs = FShots.DurationMs;
            QMetaObject::invokeMethod(this, [this, run = FRunNumber] {
                if (run == FRunNumber)
                    emit Finished();
            }, Qt::QueuedConnection);
            return;
        }
    }
    Start();
}

void TShotLoader::Start()
{
    const quint64 run = FRunNumber;
    FRunning = true;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    FThread = QThread::create([this, run, cancel = FCancel, fileName = FFileName, cache = TShotCache(FCacheFolder),
                               key = FCacheKey] {
        TShotList shots;
        try {
            shots = TShotDetector::Detect(fileName, [this, run](qint64 doneMs, qint64 durationMs) {
                QMetaObject::invokeMethod(this, [=, this] { TakeProgress(run, doneMs, durationMs); },
                                          Qt::QueuedConnection);
            }, *cancel);
            // Written here, so the window's thread never waits for the disk.
            if (!cancel->load() && !key.isEmpty())
                cache.Store(key, shots);
        } catch (const EMediaError &error) {
            shots.Message = error.Message();
        }
        QMetaObject::invokeMethod(this, [this, run, shots, cancelled = cancel->load()] {
            TakeEnd(run, shots, cancelled);
        }, Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("shots"));
    FThread->start(QThread::LowPriority);
}

void TShotLoader::TakeProgress(quint64 run, qint64 doneMs, qint64 durationMs)
{
    if (run != FRunNumber)
        return;
    FDoneMs = doneMs;
    FDurationMs = durationMs;
    emit Progress(doneMs, durationMs);
}

void TShotLoader::TakeEnd(quint64 run, const TShotList &shots, bool cancelled)
{
    if (run != FRunNumber || cancelled)
        return;
    FRunning = false;
    FShots = shots;
    FDoneMs = FDurationMs = shots.DurationMs;
    emit Finished();
}
