/*
 * Times the command-line converter turning 1,000 copies of a 1,000-subtitle SRT file into VTT in a
 * single process, and checks that it wrote every file. It then times ffmpeg converting a sample of
 * the same files one process each, scales that to all 1,000, and records the ratio. The section
 * runs only on request and only at the largest size. Its budget asks the converter to take at most
 * a twentieth of ffmpeg's figure.
 */
#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "SrtGenerator.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int CliFileCount = 1000;
constexpr int SubtitlesPerFile = 1000;
// ffmpeg takes a process per file and most of a second for each on a loaded machine; a
// sample of the files, scaled to all of them, gives its figure in a reasonable time.
constexpr int CliFfmpegSample = 50;
// Each run converts all 1,000 files in a fresh process, so the run count is capped whatever --runs
// asks.
constexpr int MaxCliRuns = 3;

const QString CliRow = QStringLiteral("cuemill-cli convert 1,000 SRT x 1,000 -> VTT");
const QString CliCheckRow = QStringLiteral("  its 1,000 VTT files written");
// The caption's "50 timed x 20" matches CliFfmpegSample and CliFileCount / CliFfmpegSample.
const QString CliFfmpegRow = QStringLiteral("ffmpeg per file, 50 timed x 20");
const QString CliRatioRow = QStringLiteral("cuemill-cli convert / ffmpeg");

QString CliProgram()
{
    // Looked up relative to the benchmark's own directory; an empty result means the row is
    // skipped.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/cli/cuemill-cli"));
    return QFileInfo(path).isExecutable() ? QFileInfo(path).canonicalFilePath() : QString();
}

// The same generated file a thousand times over, under names the converter keeps apart.
QStringList WriteInputs(const QDir &dir)
{
    dir.mkpath(QStringLiteral("."));
    const QString first = dir.filePath(QStringLiteral("file-0000.srt"));
    TSrtGenerator(SubtitlesPerFile).WriteUtf8WithBom(first);
    QStringList files{first};
    for (int i = 1; i < CliFileCount; ++i) {
        // Names are zero-padded to four digits: i = 7 gives "file-0007.srt".
        const QString path = dir.filePath(QStringLiteral("file-%1.srt").arg(i, 4, 10, QChar(u'0')));
        // QFile::copy does not overwrite an existing file, so a leftover copy from an earlier run
        // is removed first.
        QFile::remove(path);
        if (!QFile::copy(first, path))
            throw ECuemillError(QStringLiteral("Cannot write %1").arg(path));
        files << path;
    }
    return files;
}

void RunProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard output is discarded while standard error stays readable for the failure message.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // No timeout is set. A crash or a nonzero exit code throws, with at most 300 characters of the
    // program's error output.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw ECuemillError(QStringLiteral("%1 failed (exit %2): %3")
                                .arg(QFileInfo(program).fileName())
                                .arg(process.exitCode())
                                .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed().left(300)));
}

// The whole process, as a user runs it: start-up, every file read and written, exit.
double MeasureCli(const TBenchContext &context, const QString &cli, const QStringList &inputs, const QDir &outDir)
{
    outDir.mkpath(QStringLiteral("."));
    const QStringList arguments =
        QStringList{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("vtt"), QStringLiteral("--out-dir"),
                    outDir.absolutePath(), QStringLiteral("--force")} + inputs;
    // Every run converts all the inputs; the count check below looks at the directory after the
    // last run.
    const double ms = MedianMsOf(std::min(context.Runs, MaxCliRuns), [&] { RunProcess(cli, arguments); });
    const int written = int(outDir.entryList({QStringLiteral("*.vtt")}, QDir::Files).size());
    context.Report.AddText(context.Size, CliCheckRow, written == CliFileCount ? "OK" : "FAIL");
    if (written != CliFileCount)
        context.Report.AddNote(QStringLiteral("cuemill-cli convert wrote %1 of %2 files").arg(written).arg(CliFileCount));
    return ms;
}

// `ffmpeg -i a.srt a.vtt` once per file, the first CliFfmpegSample files, scaled to all of them.
double MeasureFfmpegPerFile(const QString &ffmpeg, const QStringList &inputs, const QDir &outDir)
{
    outDir.mkpath(QStringLiteral("."));
    const qint64 ns = ElapsedNs([&] {
        for (int i = 0; i < CliFfmpegSample; ++i) {
            const QString output = outDir.filePath(QFileInfo(inputs[i]).completeBaseName() + QStringLiteral(".vtt"));
            RunProcess(ffmpeg, {"-nostdin", "-y", "-loglevel", "error", "-i", inputs[i], output});
        }
    });
    // Example: 50 ffmpeg runs taking 30,000 ms in all scale to 30,000 × 1,000 / 50 = 600,000 ms.
    return double(ns) / 1.0e6 * CliFileCount / CliFfmpegSample;
}

// Run once, at the largest size: the files have their own fixed size.
void MeasureCliConvert(const TBenchContext &context)
{
    // The inputs have a fixed size of their own, so running at every size would only repeat the
    // figure.
    if (!context.Largest)
        return;
    const QString cli = CliProgram();
    if (cli.isEmpty()) {
        context.Report.AddText(context.Size, CliRow, QStringLiteral("not built"));
        context.Report.AddNote(QStringLiteral("cuemill-cli is not built beside the benchmark: its row is skipped"));
        return;
    }
    const QDir base(context.WorkDir.filePath(QStringLiteral("cli-convert")));
    const QStringList inputs = WriteInputs(QDir(base.filePath(QStringLiteral("srt"))));
    const double cliMs = MeasureCli(context, cli, inputs, QDir(base.filePath(QStringLiteral("vtt"))));
    context.Report.AddMs(context.Size, CliRow, cliMs);

    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        context.Report.AddText(context.Size, CliFfmpegRow, QStringLiteral("not found"));
        context.Report.AddNote(QStringLiteral("ffmpeg is not installed: the cuemill-cli convert budget is skipped"));
        return;
    }
    const double ffmpegMs = MeasureFfmpegPerFile(ffmpeg, inputs, QDir(base.filePath(QStringLiteral("ffmpeg-vtt"))));
    context.Report.AddMs(context.Size, CliFfmpegRow, ffmpegMs);
    // The ratio row is written only when ffmpeg took a positive time.
    if (ffmpegMs > 0)
        context.Report.AddRatio(context.Size, CliRatioRow, cliMs / ffmpegMs);
}

} // namespace

void AddCliBenchmarks(TBenchRegistry &registry)
{
    // The fields in order are name, body, Reference = false and OnRequest = true, so the section
    // needs --sections to run.
    registry.AddSection({QStringLiteral("cli convert"), MeasureCliConvert, false, true});
    // The limit is the ffmpeg row × 0.05. When ffmpeg is missing, that row is text with no value,
    // and the budget prints SKIP.
    registry.AddBudget({QStringLiteral("cuemill-cli convert <= ffmpeg / 20"), CliRow, CliFfmpegRow, 1.0 / 20});
}
