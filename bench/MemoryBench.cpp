/*
 * Measures the peak resident memory of the editor's file handling, at 100,000 subtitles and above.
 * Each figure comes from RunMemoryProbe with the file probe option, a mode, the generated file and
 * a save path; RunFileMemoryProbe answers by building that mode's state, a file object that is
 * bare, loaded, saved or kept with timing checks, or the whole editor window, and printing the
 * peak. MeasureFileMemory turns the peaks into per-subtitle and save-overhead rows that the
 * registered budgets limit.
 */
#include "BenchRegistry.h"
#include "PaintWatch.h"
#include "ProcessMemory.h"

#include "formats/SrtSubTitleFile.h"
#include "operations/TimingChecker.h"
#include "commands/SrtActionCommander.h"

#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace {

const QString EmptyRow = QStringLiteral("peak memory, empty editor (MB)");
const QString LoadedRow = QStringLiteral("peak memory, file loaded (MB)");
const QString SavedRow = QStringLiteral("peak memory, loaded and saved (MB)");
const QString PerSubtitleRow = QStringLiteral("bytes per subtitle above the empty editor");
const QString SaveAddsRow = QStringLiteral("save adds to the peak (%)");
const QString CheckedPerSubtitleRow = QStringLiteral("bytes per subtitle with the timing checks kept");
const QString WindowEmptyRow = QStringLiteral("peak memory, editor window empty (MB)");
const QString WindowLoadedRow = QStringLiteral("peak memory, editor window with the file (MB)");
const QString WindowSavedRow = QStringLiteral("peak memory, editor window, file saved (MB)");
const QString WindowPerSubtitleRow = QStringLiteral("bytes per subtitle, editor window");
const QString WindowSaveAddsRow = QStringLiteral("save in the window adds to the peak (%)");
const QString FileMemoryProbeOption = QStringLiteral("--file-memory-probe");
// Below this the figure per subtitle is mostly the allocator's and the libraries' own noise.
constexpr int LeastMeasuredSize = 100000;

double ProbePeakMb(const QString &mode, const TBenchContext &context)
{
    bool ok = false;
    const double peak = RunMemoryProbe({FileMemoryProbeOption, mode, context.SrtPath,
                                        context.WorkFile(QStringLiteral("memory-saved"))})
                            .toDouble(&ok);
    if (!ok || peak <= 0)
        throw std::runtime_error("memory probe gave no figure");
    return peak;
}

void MeasureFileMemory(const TBenchContext &context)
{
    // Smaller sizes run no probe and add no rows.
    if (context.Size < LeastMeasuredSize)
        return;
    const double empty = ProbePeakMb(QStringLiteral("empty"), context);
    const double loaded = ProbePeakMb(QStringLiteral("loaded"), context);
    const double saved = ProbePeakMb(QStringLiteral("saved"), context);
    const double checked = ProbePeakMb(QStringLiteral("checked"), context);
    TBenchReport &report = context.Report;
    report.AddFigure(context.Size, EmptyRow, empty);
    report.AddFigure(context.Size, LoadedRow, loaded);
    report.AddFigure(context.Size, SavedRow, saved);
    // The peaks are in MB, so the difference is scaled to bytes: 150 MB loaded over 50 MB empty at
    // 1,000,000 subtitles gives 100 x 1,048,576 / 1,000,000, about 105 bytes.
    report.AddFigure(context.Size, PerSubtitleRow, (loaded - empty) * 1024 * 1024 / context.Size);
    // Relative to the loaded peak: 150 MB loaded and 160 MB saved gives 10 x 100 / 150, about
    // 6.7%.
    report.AddFigure(context.Size, SaveAddsRow, (saved - loaded) * 100 / loaded);
    // The editor also keeps the timing checks of every subtitle beside the file.
    report.AddFigure(context.Size, CheckedPerSubtitleRow, (checked - empty) * 1024 * 1024 / context.Size);

    // The whole editor: the window with its grid, checks, history and recovery copy.
    const double windowEmpty = ProbePeakMb(QStringLiteral("window-empty"), context);
    const double windowLoaded = ProbePeakMb(QStringLiteral("window-loaded"), context);
    const double windowSaved = ProbePeakMb(QStringLiteral("window-saved"), context);
    report.AddFigure(context.Size, WindowEmptyRow, windowEmpty);
    report.AddFigure(context.Size, WindowLoadedRow, windowLoaded);
    report.AddFigure(context.Size, WindowSavedRow, windowSaved);
    report.AddFigure(context.Size, WindowPerSubtitleRow, (windowLoaded - windowEmpty) * 1024 * 1024 / context.Size);
    report.AddFigure(context.Size, WindowSaveAddsRow, (windowSaved - windowLoaded) * 100 / windowLoaded);
}

// The editor window opens the file as a user's Open does and, for "window-saved", saves it
// under another name; the figure is taken once the window has painted and settled.
double WindowProbePeakMb(const QString &mode, const QString &srtPath, const QString &savePath)
{
    TWatchedWindow watched;
    WaitForPaint(watched.Watch);
    if (mode != QLatin1String("window-empty")) {
        // Clearing the flag before opening makes the next wait stand for a paint of the opened
        // file, not the one already seen.
        watched.Watch.Painted = false;
        watched.Window.OpenSubtitleFile(srtPath);
        WaitForPaint(watched.Watch);
    }
    if (mode == QLatin1String("window-saved"))
        watched.Window.Commander().ExecuteSaveFileAs(savePath);
    // Events run for a second in slices of at most 50 ms, so work the window queued after painting
    // also counts in the peak.
    const QDeadlineTimer settle(1000);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return PeakResidentMb();
}

} // namespace

bool IsFileMemoryProbe(const QStringList &arguments)
{
    return arguments.size() > 0 && arguments[0] == FileMemoryProbeOption;
}

int RunFileMemoryProbe(const QStringList &arguments)
{
    // Four arguments: the option, the mode, the file to load and the path to save to.
    if (arguments.size() != 4)
        return 2;
    const QString &mode = arguments[1];
    const QStringList modes{QStringLiteral("empty"), QStringLiteral("loaded"), QStringLiteral("saved"),
                            QStringLiteral("checked")};
    const QStringList windowModes{QStringLiteral("window-empty"), QStringLiteral("window-loaded"),
                                  QStringLiteral("window-saved")};
    // Window modes build their own window and never construct the file object below.
    if (windowModes.contains(mode)) {
        QTextStream(stdout) << WindowProbePeakMb(mode, arguments[2], arguments[3]);
        return 0;
    }
    if (!modes.contains(mode))
        return 2;
    TSrtSubTitleFile file;
    // The file object exists in every mode, so empty measures it with nothing loaded.
    if (mode != QLatin1String("empty"))
        file.LoadFromFile(arguments[2]);
    if (mode == QLatin1String("saved"))
        file.SaveToFile(arguments[3]);
    // The checker sits in an optional at function scope so that, in checked mode, it is still
    // alive when the peak is read.
    std::optional<TTimingChecker> checker;
    if (mode == QLatin1String("checked"))
        checker.emplace(*file.SrtData()->SrtSubTitle());
    QTextStream(stdout) << PeakResidentMb();
    return 0;
}

void AddMemoryBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("file memory"), MeasureFileMemory});
    registry.AddBudget({QStringLiteral("memory <= 200 bytes per subtitle above the empty editor"), PerSubtitleRow,
                        QString(), 200.0, QStringLiteral("bytes")});
    // 1.1 times the loaded peak is the 10% the name allows.
    registry.AddBudget({QStringLiteral("save adds <= 10% to the peak"), SavedRow, LoadedRow, 1.1,
                        QStringLiteral("MB")});
    registry.AddBudget({QStringLiteral("editor window <= 200 bytes per subtitle above the empty window"),
                        WindowPerSubtitleRow, QString(), 200.0, QStringLiteral("bytes")});
    registry.AddBudget({QStringLiteral("save in the window adds <= 10% to the peak"), WindowSavedRow,
                        WindowLoadedRow, 1.1, QStringLiteral("MB")});
}
