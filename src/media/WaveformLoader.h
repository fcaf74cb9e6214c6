#pragma once

#include "media/AudioTrack.h"
#include "media/BackgroundRun.h"
#include "media/PeakPyramid.h"

#include <QObject>
#include <QString>
#include <QVector>

struct TPeakPiece;

// Builds the peak pyramid of a film's sound for the window: from the disk cache when it holds
// the film, else on a worker thread that hands over pieces as it decodes; the window's thread
// merges them into the pyramid it holds and never waits for the worker.
class TWaveformLoader : public QObject {
    Q_OBJECT

public:
    explicit TWaveformLoader(QObject *parent = nullptr);
    ~TWaveformLoader() override;

    // The cache folder; an empty text keeps no cache.
    void SetCacheFolder(const QString &folder) { FCacheFolder = folder; }

    // Starts on the file's audio stream `streamIndex` (-1: its main one), dropping any earlier
    // run. The result arrives through the signals.
    void Open(const QString &fileName, int streamIndex = -1);
    // Stops the run and forgets the film.
    void Close();

    const TPeakPyramid &Peaks() const { return FPeaks; }
    QString FileName() const { return FFileName; }
    QVector<TAudioTrack> Tracks() const { return FTracks; }
    int StreamIndex() const { return FStreamIndex; }
    qint64 DurationMs() const { return FDurationMs; }
    // The film's frame length in ms, 0 without video; known once TracksFound came.
    double FrameMs() const { return FFrameMs; }
    qint64 DecodedUntilMs() const { return FDecodedUntilMs; }
    bool IsLoading() const { return FLoading; }
    bool IsFromCache() const { return FFromCache; }
    // Why there is no waveform or where it stops; empty when all went well.
    QString Message() const { return FMessage; }

signals:
    void TracksFound();
    void PeaksChanged(qint64 fromMs, qint64 toMs);
    // The run ended: Message() says how, when it did not end well.
    void Finished();

private:
    void Start(const QString &fileName, int streamIndex);
    void TakeOpened(const QVector<TAudioTrack> &tracks, int streamIndex, qint64 durationMs, double frameMs);
    void TakePiece(const TPeakPiece &piece, qint64 decodedUntilMs);
    void TakeEnd(qint64 decodedUntilMs, bool cancelled, const QString &message);
    bool LoadFromCache();
    void StoreInBackground();

    QString FCacheFolder;
    QString FFileName;
    int FRequestedStream = -1;
    QByteArray FCacheKey;
    TPeakPyramid FPeaks;
    QVector<TAudioTrack> FTracks;
    int FStreamIndex = -1;
    qint64 FDurationMs = 0;
    double FFrameMs = 0;
    qint64 FDecodedUntilMs = 0;
    bool FLoading = false;
    bool FFromCache = false;
    QString FMessage;
    TBackgroundRun FRun; // last: its thread ends before the members it reports to go
};
