/*
 * Runs the benchmark program. The allocator is set up first, and without a display the platform is
 * set to offscreen. Then the arguments are checked for the child-probe modes, which return before
 * the normal command line is parsed. Otherwise every unit adds its sections and budgets to one
 * registry, and each requested size runs, smallest first: the SRT file is generated, then every
 * selected section runs in registration order. The shared report is printed as a table, then
 * notes, then budgets judged at the largest size. The exit code is 2 for a bad command line and 1
 * when a section stopped.
 */
#include "BenchRegistry.h"
#include "SrtGenerator.h"
#include "core/MemoryTuning.h"

#include <QCommandLineParser>
#include <QApplication>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <exception>
#include <optional>

namespace {

// ParseOptions replaces every default here; the default sizes and runs come from the option
// definitions.
struct TBenchOptions {
    QList<int> Sizes;
    int Runs = 7;
    QString Dir;
    QStringList Sections;   // empty: all of them
};

// The reference sections always run, since every budget is a ratio to one of their rows;
// the sections run on request only when --sections names them.
bool Selected(const TBenchSection &section, const TBenchOptions &options)
{
    if (section.Reference)
        return true;
    // With no --sections, every section runs except the long on-request ones.
    if (options.Sections.isEmpty())
        return !section.OnRequest;
    // A case-insensitive substring match, so "--sections cli" selects "cli convert", and one part
    // may select several sections.
    return std::any_of(options.Sections.cbegin(), options.Sections.cend(), [&](const QString &part) {
        return section.Name.contains(part, Qt::CaseInsensitive);
    });
}

// Leading and trailing spaces are trimmed: " 12 " gives 12, while "0", "-3" and "abc" give
// nothing.
std::optional<int> PositiveInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

// Returns nothing after printing the reason when the command line is unusable.
std::optional<TBenchOptions> ParseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times loading and saving generated SRT files and checks the performance budgets."));
    parser.addHelpOption();
    const QCommandLineOption sizesOption(QStringLiteral("sizes"),
        QStringLiteral("Comma-separated subtitle counts."), QStringLiteral("list"),
        QStringLiteral("1000,10000,100000"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
        QStringLiteral("Runs per figure; the median is shown."), QStringLiteral("n"),
        QStringLiteral("7"));
    const QCommandLineOption dirOption(QStringLiteral("dir"),
        QStringLiteral("Directory for the generated and saved files."), QStringLiteral("dir"),
        QStringLiteral("bench-data"));
    const QCommandLineOption sectionsOption(QStringLiteral("sections"),
        QStringLiteral("Comma-separated parts of section names: only those sections run, with the "
                       "reference sections."), QStringLiteral("list"));
    parser.addOptions({sizesOption, runsOption, dirOption, sectionsOption});
    // process handles --help and unknown options itself, which is why the probe modes are checked
    // before this is reached.
    parser.process(app);

    TBenchOptions options;
    // Empty parts are dropped, so "1000,,5000," gives two sizes; a list of only commas gives none
    // and is rejected below.
    for (const QString &item : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        const std::optional<int> size = PositiveInt(item);
        if (!size) {
            qCritical("--sizes: \"%s\" is not a positive number", qPrintable(item));
            return std::nullopt;
        }
        options.Sizes.append(*size);
    }
    const std::optional<int> runs = PositiveInt(parser.value(runsOption));
    if (options.Sizes.isEmpty() || !runs) {
        qCritical("--sizes needs at least one count and --runs a positive number");
        return std::nullopt;
    }
    // Sorted and without duplicates: "10000,1000,10000" becomes 1000,10000. Ascending order
    // matters because the last size is the one marked Largest and used for budgets, and the
    // table-operation section reads figures of a tenth of the size that must already have run.
    std::sort(options.Sizes.begin(), options.Sizes.end());
    options.Sizes.erase(std::unique(options.Sizes.begin(), options.Sizes.end()),
                        options.Sizes.end());
    options.Runs = *runs;
    options.Dir = QDir(parser.value(dirOption)).absolutePath();
    options.Sections = parser.value(sectionsOption).split(u',', Qt::SkipEmptyParts);
    return options;
}

void PrintHeader(QTextStream &out, const TBenchOptions &options)
{
    // findExecutable searches PATH and returns an empty string when nothing is found.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    out << "Cuemill benchmark: median of " << options.Runs << " runs, times in ms\n"
        << "data: " << options.Dir << '\n'
        << "Qt " << qVersion() << ", " << QThread::idealThreadCount() << " cores, ffmpeg: "
        << (ffmpeg.isEmpty() ? QStringLiteral("not found") : ffmpeg) << "\n\n";
}

// Runs every section for one size; returns false when one of them could not finish.
bool RunSize(const TBenchRegistry &registry, const TBenchOptions &options, int size,
             TBenchReport &report, QTextStream &progress)
{
    progress << "generating " << TBenchReport::SizeText(size) << " subtitles\n" << Qt::flush;
    // The file is generated and written once per size, before any section runs; every section
    // reads it and shares the generator through the context.
    const TSrtGenerator generator(size);
    const QDir workDir(options.Dir);
    const QString srtPath = workDir.filePath(QStringLiteral("subtitles-%1.srt").arg(size));
    generator.WriteUtf8WithBom(srtPath);
    const TBenchContext context{size, size == options.Sizes.last(), options.Runs, srtPath,
                                workDir, generator, report};
    bool finished = true;
    for (const TBenchSection &section : registry.Sections()) {
        if (!Selected(section, options))
            continue;
        progress << "  " << section.Name << '\n' << Qt::flush;
        // A section that throws becomes a note, and the sections after it still run for this size.
        try {
            section.Run(context);
        } catch (const std::exception &error) {
            report.AddNote(QStringLiteral("%1 at %2 subtitles stopped: %3")
                               .arg(section.Name, TBenchReport::SizeText(size),
                                    QString::fromUtf8(error.what())));
            finished = false;
        }
    }
    return finished;
}

}

int main(int argc, char *argv[])
{
    // The allocator set up as the editor is to set it up at start-up, so that the figures
    // show the program as it runs.
    KeepFreedMemoryForReuse();
    // The window section runs real widgets; without a display they draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cuemill_bench"));
    const QStringList arguments = app.arguments().mid(1);
    // The probes are child runs with their own arguments, so they are dispatched before
    // ParseOptions could reject those arguments.
    if (IsHistoryMemoryProbe(arguments))
        return RunHistoryMemoryProbe(arguments);
    if (IsFileMemoryProbe(arguments))
        return RunFileMemoryProbe(arguments);
    if (IsStartupProbe(arguments))
        return RunStartupProbe(arguments);
    const std::optional<TBenchOptions> options = ParseOptions(app);
    if (!options)
        return 2;

    TBenchRegistry registry;
    // The order of these calls is the order sections run in, which matters where a section reads
    // an earlier one's figures.
    AddFileBenchmarks(registry);
    AddEngineBenchmarks(registry);
    AddSsaBenchmarks(registry);
    AddOperationBenchmarks(registry);
    AddSearchBenchmarks(registry);
    AddTransferBenchmarks(registry);
    AddMergeBenchmarks(registry);
    AddHistoryBenchmarks(registry);
    AddMemoryBenchmarks(registry);
    AddWindowBenchmarks(registry);
    AddRecoveryBenchmarks(registry);
    AddWindowFilterBenchmarks(registry);
    AddPlayerBenchmarks(registry);
    AddTimingCheckBenchmarks(registry);
    AddStartupBenchmarks(registry);
    AddWaveformBenchmarks(registry);
    AddFormatBenchmarks(registry);
    AddCliBenchmarks(registry);
    AddShotBenchmarks(registry);

    QTextStream out(stdout);
    QTextStream progress(stderr);
    // mkpath also succeeds when the directory already exists.
    if (!QDir().mkpath(options->Dir)) {
        progress << "Cannot create " << options->Dir << '\n';
        return 1;
    }
    PrintHeader(out, *options);
    out.flush();

    TBenchReport report;
    bool finished = true;
    try {
        for (int size : options->Sizes)
            finished = RunSize(registry, *options, size, report, progress) && finished;
    } catch (const std::exception &error) {
        progress << error.what() << '\n';
        return 1;
    }
    report.PrintTable(out, options->Sizes);
    report.PrintNotes(out);
    out << '\n';
    // Budgets are judged only at the largest size.
    report.PrintBudgets(out, registry.Budgets(), options->Sizes.last());
    // Budgets report and never fail the run; a section that stopped means missing figures.
    return finished ? 0 : 1;
}
