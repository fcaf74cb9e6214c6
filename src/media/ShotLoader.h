#pragma once

#include "media/BackgroundRun.h"
#include "media/ShotCut.h"

#include <QObject>
#include <QString>

// Finds a film's cuts for the window: from the disk cache when it holds the film, else on a
// low-priority worker thread that reports its progress; the window never waits for it.
class TShotLoader : public QObject {
    Q_OBJECT

public:
    explicit TShotLoader(QObject *parent = nullptr);
    ~TShotLoader() override;

    // The cache folder; an empty text keeps no cache.
    void SetCacheFolder(const QString &folder) { FCacheFolder = folder; }

    // Starts on the file, dropping any earlier run. The result arrives through Finished.
    void Open(const QString &fileName);
    // Stops a run; the cuts found so far are dropped and the message says it was stopped.
    void Cancel();
    // Stops the run and forgets the film.
    void Close();

    QString FileName() const { return FFileName; }
    const TShotList &Shots() const { return FShots; }
    bool IsRunning() const { return FRunning; }
    bool IsFromCache() const { return FFromCache; }
    qint64 DoneMs() const { return FDoneMs; }
    qint64 DurationMs() const { return FDurationMs; }

signals:
    void Progress(qint64 doneMs, qint64 durationMs);
    // The run ended: Shots().Message says how, when it did not end well.
    void Finished();

private:
    void Start();
    void TakeProgress(qint64 doneMs, qint64 durationMs);
    void TakeEnd(const TShotList &shots);

    QString FCacheFolder;
    QString FFileName;
    QByteArray FCacheKey;
    TShotList FShots;
    bool FRunning = false;
    bool FFromCache = false;
    qint64 FDoneMs = 0;
    qint64 FDurationMs = 0;
    TBackgroundRun FRun; // last: its thread ends before the members it reports to go
};
