#pragma once

#include "media/BackgroundRun.h"
#include "media/VideoFrameTimes.h"

#include <QObject>

// Reads a film's frame times on a worker thread, so that opening a long film never waits for
// its whole file to be read; Loaded says when they have come.
class TFrameTimesLoader : public QObject {
    Q_OBJECT

public:
    explicit TFrameTimesLoader(QObject *parent = nullptr);
    ~TFrameTimesLoader() override;

    // Starts on the file, dropping the times of any earlier one.
    void Open(const QString &fileName);
    // Stops a run and forgets the film.
    void Close();
    // Empty until the run has ended, and for a file whose video could not be read.
    const TVideoFrameTimes &Times() const { return FTimes; }

signals:
    void Loaded();

private:
    TVideoFrameTimes FTimes;
    TBackgroundRun FRun;
};
