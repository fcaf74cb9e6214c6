/*
 * Fills a peak pyramid (FPeaks) for one audio track, either from TPeakCache or by running
 * TPeakDecoder on a background run. It reports through TracksFound, PeaksChanged and Finished. The
 * decoder's callbacks are posted back, tagged with the run number, to TakeOpened, TakePiece and
 * TakeEnd, which change the loader's fields on its own side. After a complete decode, one more run
 * writes the peaks to the cache. Open begins with Close, so each film starts from cleared state.
 */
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
    FRun.Stop();
}

void TWaveformLoader::Close()
{
    FRun.Stop();
    FLoading = false;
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
    // The key depends on the stream asked for as well as the file, so each track has its own cache
    // entry.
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
    // Cached peaks count as fully decoded, so the decoded end is where they stop.
    FDecodedUntilMs = FPeaks.LengthMs();
    FMessage = entry->Message;
    FFromCache = true;
    // The track list is a quick look at the headers; the peaks are what took long.
    const quint64 run = FRun.Start([this, fileName = FFileName, streamIndex = FRequestedStream](
                                       quint64 run, const std::atomic<bool> &) {
        // Failures are swallowed: the cached peaks are shown and only the track list stays empty.
        try {
            TMediaInput input(fileName);
            const QVector<TAudioTrack> tracks = input.AudioTracks();
            const int stream = input.MainAudioStream(streamIndex);
            const double frameMs = input.VideoFrameMs();
            FRun.Post(this, run, [this, tracks, stream, frameMs] {
                // The cached duration is passed back, and TakeOpened keeps it anyway for cache
                // loads.
                TakeOpened(tracks, stream, FDurationMs, frameMs);
            });
        } catch (const EMediaError &) {
            // The peaks are shown all the same; only the track list stays empty.
        }
    }, QStringLiteral("waveform tracks"), QThread::NormalPriority);
    // Posted rather than emitted inside Open; the whole cached range is announced as changed in
    // one signal.
    FRun.Post(this, run, [this, length = FPeaks.LengthMs()] {
        emit PeaksChanged(0, length);
        emit Finished();
    });
    return true;
}

void TWaveformLoader::Start(const QString &fileName, int streamIndex)
{
    FLoading = true;
    auto work = [this, fileName, streamIndex](quint64 run, const std::atomic<bool> &cancel) {
        TPeakDecoder::TCallbacks callbacks;
        callbacks.Opened = [this, run](const QVector<TAudioTrack> &tracks, int stream, qint64 durationMs,
                                       double frameMs) {
            // The track list and values are copied into the posted call, since the worker's
            // arguments do not outlive the callback.
            FRun.Post(this, run, [=, this] { TakeOpened(tracks, stream, durationMs, frameMs); });
        };
        callbacks.Piece = [this, run](TPeakPiece piece, qint64 decodedUntilMs) {
            // The piece is moved into the posted call instead of copied.
            FRun.Post(this, run, [this, piece = std::move(piece), decodedUntilMs] {
                TakePiece(piece, decodedUntilMs);
            });
        };
        try {
            const TPeakDecodeEnd end = TPeakDecoder::Decode(fileName, streamIndex, callbacks, cancel);
            FRun.Post(this, run, [this, end] { TakeEnd(end.DecodedUntilMs, end.Cancelled, end.Message); });
        } catch (const EMediaError &error) {
            // A thrown error ends the load with nothing decoded and the error's message.
            FRun.Post(this, run, [this, message = error.Message()] { TakeEnd(0, false, message); });
        }
    };
    FRun.Start(std::move(work), QStringLiteral("waveform"));
}

void TWaveformLoader::TakeOpened(const QVector<TAudioTrack> &tracks, int streamIndex, qint64 durationMs, double frameMs)
{
    FFrameMs = frameMs;
    FTracks = tracks;
    FStreamIndex = streamIndex;
    if (!FFromCache) {
        FDurationMs = durationMs;
        // Only a decode sizes the pyramid from the header's duration; cached peaks already fill
        // it.
        FPeaks.Reserve(durationMs);
    }
    emit TracksFound();
}

void TWaveformLoader::TakePiece(const TPeakPiece &piece, qint64 decodedUntilMs)
{
    FPeaks.Merge(piece.First, piece.Peaks);
    // Taking the maximum means a smaller decoded end never moves the decoded front back.
    FDecodedUntilMs = std::max(FDecodedUntilMs, decodedUntilMs);
    emit PeaksChanged(piece.First, piece.First + qint64(piece.Peaks.size()));
}

void TWaveformLoader::TakeEnd(qint64 decodedUntilMs, bool cancelled, const QString &message)
{
    FLoading = false;
    FDecodedUntilMs = std::max(FDecodedUntilMs, decodedUntilMs);
    FMessage = message;
    // Only a complete, non-empty decode with caching on is stored; a cancelled partial result is
    // not.
    if (!cancelled && FPeaks.LengthMs() > 0 && !FCacheKey.isEmpty())
        StoreInBackground();
    emit Finished();
}

void TWaveformLoader::StoreInBackground()
{
    // Writing megabytes is the worker's job too; the window keeps its own pyramid. The decoding
    // run has ended, so starting this one drops nothing.
    TPeakCache::TEntry entry{FPeaks, std::max(FDurationMs, FDecodedUntilMs), FMessage};
    // The stored duration is the larger of the header's and the decoded end. For example, a header
    // saying 0 with peaks decoded to 95,000 ms stores 95,000.
    FRun.Start([cache = TPeakCache(FCacheFolder), key = FCacheKey, entry = std::move(entry)](
                   quint64, const std::atomic<bool> &) { cache.Store(key, entry); },
               QStringLiteral("waveform cache"));
}
