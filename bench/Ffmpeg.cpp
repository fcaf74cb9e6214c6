#include "Ffmpeg.h"
#include "BenchTimer.h"

#include "core/Errors.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Starting a process dominates ffmpeg's time at small sizes and each run is slow at
// large ones; a few runs give a steady median.
constexpr int MaxFfmpegRuns = 3;

} // namespace

std::optional<double> MedianFfmpegMs(const TBenchContext &context, const QString &input, const QString &output)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return std::nullopt;
    const QStringList arguments = {"-nostdin", "-y", "-loglevel", "error", "-i", input, output};
    return MedianMsOf(std::min(context.Runs, MaxFfmpegRuns), [&] {
        QProcess process;
        process.start(ffmpeg, arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            throw ECuemillError(QStringLiteral("ffmpeg failed: %1")
                                    .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    });
}

QString OneLine(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
}
