#pragma once

#include "media/SpectrogramTile.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Computes spectrogram tiles of one film on a thread of its own, newest request first, and
// hands each finished tile to the window through a queued signal.
class TSpectrogramWorker : public QObject {
    Q_OBJECT

public:
    struct TRequest {
        quint64 Key = 0; // the caller's name for the tile
        qint64 StartMs = 0;
        double MsPerColumn = 1;
        int Columns = 0;
    };

    explicit TSpectrogramWorker(QObject *parent = nullptr);
    ~TSpectrogramWorker() override;

    // Drops every pending request and works on this film from now on.
    void SetMedia(const QString &fileName, int streamIndex);
    void Request(const TRequest &request);
    // Drops the requests not yet started.
    void DropPending();

signals:
    void TileReady(quint64 key, const TSpectrogramTile &tile);

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<TRequest> FPending;
    QString FFileName;
    int FStreamIndex = -1;
    quint64 FMediaNumber = 0;
    bool FQuit = false;
    std::thread FThread;
};
