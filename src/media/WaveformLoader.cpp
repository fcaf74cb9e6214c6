#include "media/WaveformLoader.h"

#include "media/MediaError.h"
#include "media/MediaInput.h"
#include "media/PeakCache.h"
#include "media/PeakDecoder.h"

#include <QThread>

TWaveformLoader::TWaveformLoader(QObject *parent)
    : QObject(parent), FCacheFolder(TPeakCache::DefaultFolder()) {}

TWaveformLoader::~TWaveformLoader()
{
    Stop();
}

void TWaveformLoader::Stop()
{
    ++FRunNumber; // pieces of the old run still queued are dropped
    if (FCancel)
        FCancel->store(true);
    if (FThread) {
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
    FCancel.reset();
    FLoading = false;
}

void TWaveformLoader::Close()
{
    Stop();
    FFileName.clear();
    FPeaks.Clear();
    FTracks.clear();
    FStreamIndex = -1;
    FDurationMs = FDecodedUntilMs = 0;
    FFrameMs = 0;
    FFromCache = false;
    FMessage.clear();
}

void TWaveformLoader::Open(const QString &fileName, int streamIndex)
{
    Close();
    FFileName = fileName;
    FRequestedStream = streamIndex;
    FCacheKey = FCacheFolder.isEmpty() ? QByteArray() : TPeakCache::Key(fileName, streamIndex);
    if (LoadFromCache())
        return;
    Start(fileName, streamIndex);
}

bool TWaveformLoader::LoadFromCache()
{
    if (FCacheKey.isEmpty())
        return false;
    auto entry = TPeakCache(FCacheFolder).Load(FCacheKey);
    if (!entry)
        return false;
    FPeaks = std::move(entry->Peaks);
    FDurationMs = entry->DurationMs;
    FDecodedUntilMs = FPeaks.LengthMs();
    FMessage = entry->Message;
    FFromCache = true;
    // The track list is a quick look at the headers; the peaks are what took long.
    ++FRunNumber;
    const quint64 run = FRunNumber;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    FThread = QThread::create([this, run, fileName = FFileName, streamIndex = FRequestedStream] {
        try {
            TMediaInput input(fileName);
            const QVector<TAudioTrack> tracks = input.AudioTracks();
            const int stream = input.MainAudioStream(streamIndex);
            const double frameMs = input.VideoFrameMs();
            QMetaObject::invokeMethod(this, [this, run, tracks, stream, frameMs] {
                TakeOpened(run, tracks, stream, FDurationMs, frameMs);
            }, Qt::QueuedConnection);
        } catch (const EMediaError &) {
            // The peaks are shown all the same; only the track list stays empty.
        }
    });
    FThread->start();
    QMetaObject::invokeMethod(this, [this, run, length = FPeaks.LengthMs()] {
        if (run != FRunNumber)
            return; // another film was opened meanwhile
        emit PeaksChanged(0, length);
        emit Finished();
    }, Qt::QueuedConnection);
    return true;
}

void TWaveformLoader::Start(const QString &fileName, int streamIndex)
{
    ++FRunNumber;
    const quint64 run = FRunNumber;
    FLoading = true;
    FCancel = std::make_shared<std::atomic<bool>>(false);
    auto cancel = FCancel;
    FThread = QThread::create([this, run, cancel, fileName, streamIndex] {
        TPeakDecoder::TCallbacks callbacks;
        callbacks.Opened = [this, run](const QVector<TAudioTrack> &tracks, int stream, qint64 durationMs,
                                       double frameMs) {
            QMetaObject::invokeMethod(this, [=, this] { TakeOpened(run, tracks, stream, durationMs, frameMs); },
                                      Qt::QueuedConnection);
        };
        callbacks.Piece = [this, run](TPeakPiece piece, qint64 decodedUntilMs) {
            QMetaObject::invokeMethod(this, [this, run, piece = std::move(piece), decodedUntilMs] {
                TakePiece(run, piece, decodedUntilMs);
            }, Qt::QueuedConnection);
        };
        try {
            const TPeakDecodeEnd end = TPeakDecoder::Decode(fileName, streamIndex, callbacks, *cancel);
            QMetaObject::invokeMethod(this, [this, run, end] {
                TakeEnd(run, end.DecodedUntilMs, end.Cancelled, end.Message);
            }, Qt::QueuedConnection);
        } catch (const EMediaError &error) {
            QMetaObject::invokeMethod(this, [this, run, message = error.Message()] {
                TakeEnd(run, 0, false, message);
            }, Qt::QueuedConnection);
        }
    });
    FThread->setObjectName(QStringLiteral("waveform"));
    FThread->start(QThread::LowPriority);
}

void TWaveformLoader::TakeOpened(quint64 run, const QVector<TAudioTrack> &tracks, int streamIndex, qint64 durationMs,
                                 double frameMs)
{
    if (run != FRunNumber)
        return;
    FFrameMs = frameMs;
    FTracks = tracks;
    FStreamIndex = streamIndex;
    if (!FFromCache) {
        FDurationMs = durationMs;
        FPeaks.Reserve(durationMs);
    }
    emit TracksFound();
}

void TWaveformLoader::TakePiece(quint64 run, const TPeakPiece &piece, qint64 decodedUntilMs)
{
    if (run != FRunNumber)
        return;
    FPeaks.Merge(piece.First, piece.Peaks);
    FDecodedUntilMs = std::max(FDecodedUntilMs, decodedUntilMs);
    emit PeaksChanged(piece.First, piece.First + qint64(piece.Peaks.size()));
}

void TWaveformLoader::TakeEnd(quint64 run, qint64 decodedUntilMs, bool cancelled, const QString &message)
{
    if (run != FRunNumber)
        return;
    FLoading = false;
    FDecodedUntilMs = std::max(FDecodedUntilMs, decodedUntilMs);
    FMessage = message;
    if (!cancelled && FPeaks.LengthMs() > 0 && !FCacheKey.isEmpty())
        StoreInBackground();
    emit Finished();
}

void TWaveformLoader::StoreInBackground()
{
    // Writing megabytes is the worker's job too; the window keeps its own pyramid.
    if (FThread) {
        FThread->wait();
        delete FThread;
    }
    TPeakCache::TEntry entry{FPeaks, std::max(FDurationMs, FDecodedUntilMs), FMessage};
    FThread = QThread::create([cache = TPeakCache(FCacheFolder), key = FCacheKey, entry = std::move(entry)] {
        cache.Store(key, entry);
    });
    FThread->start(QThread::LowPriority);
}
