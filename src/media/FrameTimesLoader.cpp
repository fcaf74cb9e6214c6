/*
 * Open first stops any earlier run. The worker reads the times and posts them back with its run
 * number; that callback sets FTimes and emits Loaded.
 */
#include "media/FrameTimesLoader.h"

#include "media/MediaError.h"

TFrameTimesLoader::TFrameTimesLoader(QObject *parent) : QObject(parent) {}

TFrameTimesLoader::~TFrameTimesLoader() = default;

void TFrameTimesLoader::Close()
{
    FRun.Stop();
    FTimes = {};
}

void TFrameTimesLoader::Open(const QString &fileName)
{
    Close();
    auto work = [this, fileName](quint64 run, const std::atomic<bool> &cancel) {
        TVideoFrameTimes times;
        try {
            times = TVideoFrameTimes::Read(fileName, &cancel);
        } catch (const EMediaError &) {
            // A film FFmpeg cannot read keeps the times the player gives.
        }
        // A cancelled run posts nothing. An unreadable film still posts empty times and emits
        // Loaded.
        if (cancel.load())
            return;
        FRun.Post(this, run, [this, times] {
            FTimes = times;
            emit Loaded();
        });
    };
    FRun.Start(std::move(work), QStringLiteral("frame times"));
}
