#include "BenchRegistry.h"
#include "ProcessMemory.h"

#include "formats/SrtSubTitleFile.h"
#include "operations/TimingChecker.h"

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
    report.AddFigure(context.Size, PerSubtitleRow, (loaded - empty) * 1024 * 1024 / context.Size);
    report.AddFigure(context.Size, SaveAddsRow, (saved - loaded) * 100 / loaded);
    // The editor also keeps the timing checks of every subtitle beside the file.
    report.AddFigure(context.Size, CheckedPerSubtitleRow, (checked - empty) * 1024 * 1024 / context.Size);
}

} // namespace

bool IsFileMemoryProbe(const QStringList &arguments)
{
    return arguments.size() > 0 && arguments[0] == FileMemoryProbeOption;
}

int RunFileMemoryProbe(const QStringList &arguments)
{
    if (arguments.size() != 4)
        return 2;
    const QString &mode = arguments[1];
    const QStringList modes{QStringLiteral("empty"), QStringLiteral("loaded"), QStringLiteral("saved"),
                            QStringLiteral("checked")};
    if (!modes.contains(mode))
        return 2;
    TSrtSubTitleFile file;
    if (mode != QLatin1String("empty"))
        file.LoadFromFile(arguments[2]);
    if (mode == QLatin1String("saved"))
        file.SaveToFile(arguments[3]);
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
    registry.AddBudget({QStringLiteral("save adds <= 10% to the peak"), SavedRow, LoadedRow, 1.1,
                        QStringLiteral("MB")});
}
