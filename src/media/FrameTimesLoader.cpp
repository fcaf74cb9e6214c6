#include "media/FrameTimesLoader.h"

#include "media/MediaError.h"

#include <QThread>

TFrameTimesLoader::TFrameTimesLoader(QObject *parent) : QObject(parent) {}

TFrameTimesLoader::~TFrameTimesLoader()
{
    Stop();
}

void TFrameTimesLoader::Stop()
{
    ++FRunNumber;
    if (FCancel)
        FCancel->store(true);
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    FCancel.reset();
}

void TFrameTimesLoader::Close()
{
    Stop();
    FTimes = {};
}

void TFrameTimesLoader::Open(const QString &fileName)
{
    Close();
    const quint64 run = FRunNumber;
    FCancel = std::make_shared<std::atomic_bool>(false);
    FThread = QThread::create([this, run, cancel = FCancel, fileName] {
        TVideoFrameTimes times;
        try {
            times = TVideoFrameTimes::Read(fileName, cancel.get());
        } catch (const EMediaError &) {
            // A film FFmpeg cannot read keeps the times the player gives.
        }
        if (cancel->load())
            return;
        QMetaObject::invokeMethod(this, [this, run, times] {
            if (run != FRunNumber)
                return;
            FTimes = times;
            emit Loaded();
        }, Qt::QueuedConnection);
    });
    FThread->setObjectName(QStringLiteral("frame times"));
    FThread->start(QThread::LowPriority);
}
