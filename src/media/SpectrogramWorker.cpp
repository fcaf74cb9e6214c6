/*
 * Computes spectrogram tiles on one thread of its own, which alone owns the TSpectrogramComputer.
 * The window's thread only adds requests, drops them or switches film, all under FLock. Each film
 * switch bumps FMediaNumber. The thread reopens the computer when it sees a new number. A finished
 * tile is emitted on the worker object's thread only while that number is still current.
 */
#include "media/SpectrogramWorker.h"

#include "media/MediaError.h"

#include <memory>

TSpectrogramWorker::TSpectrogramWorker(QObject *parent)
    : QObject(parent)
{
    // Registering the type lets a tile travel through queued signal connections.
    qRegisterMetaType<TSpectrogramTile>("TSpectrogramTile");
    FThread = std::thread([this] { Run(); });
}

TSpectrogramWorker::~TSpectrogramWorker()
{
    {
        std::lock_guard guard(FLock);
        FQuit = true;
        FPending.clear();
    }
    FWake.notify_all();
    // join waits for a tile already being computed to finish.
    FThread.join();
}

void TSpectrogramWorker::SetMedia(const QString &fileName, int streamIndex)
{
    std::lock_guard guard(FLock);
    FFileName = fileName;
    FStreamIndex = streamIndex;
    // A new number makes the thread open a new computer and makes tiles of the old film be dropped
    // on arrival.
    ++FMediaNumber;
    FPending.clear();
}

void TSpectrogramWorker::Request(const TRequest &request)
{
    {
        std::lock_guard guard(FLock);
        FPending.push_back(request);
    }
    FWake.notify_one();
}

void TSpectrogramWorker::DropPending()
{
    std::lock_guard guard(FLock);
    FPending.clear();
}

void TSpectrogramWorker::Run()
{
    std::unique_ptr<TSpectrogramComputer> computer;
    quint64 computerMedia = 0;
    QString failure;
    for (;;) {
        TRequest request;
        QString fileName;
        int streamIndex = -1;
        quint64 media = 0;
        {
            std::unique_lock guard(FLock);
            FWake.wait(guard, [this] { return FQuit || !FPending.empty(); });
            if (FQuit)
                return;
            // Requests are taken newest first, so older requests wait while new ones keep coming.
            request = FPending.back(); // what the view asked for last is what it shows now
            FPending.pop_back();
            fileName = FFileName;
            streamIndex = FStreamIndex;
            media = FMediaNumber;
        }
        // The computer is opened on the first request for a film. When opening fails, its message
        // is sent with every tile of that film.
        if (media != computerMedia) {
            computer.reset();
            failure.clear();
            computerMedia = media;
            try {
                computer = std::make_unique<TSpectrogramComputer>(fileName, streamIndex);
            } catch (const EMediaError &error) {
                failure = error.Message();
            }
        }
        TSpectrogramTile tile;
        if (computer)
            tile = computer->Compute(request.StartMs, request.MsPerColumn, request.Columns);
        else
            tile.Message = failure;
        // The tile is copied into a call queued to this object's thread, where the film number is
        // checked again before emitting.
        QMetaObject::invokeMethod(this, [this, key = request.Key, tile, media] {
            bool current;
            {
                std::lock_guard guard(FLock);
                current = media == FMediaNumber;
            }
            if (current)
                emit TileReady(key, tile);
        }, Qt::QueuedConnection);
    }
}
