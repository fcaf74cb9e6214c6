// Start-up as a user meets it: a process started with no file, until its window has painted
// and the event loop first has nothing left to do, and the memory it then holds. Each figure
// is a fresh process (a child run of this program with --startup-probe), beside two
// references started the same way in the same run: the editor as it started before the media
// stack was loaded lazily (the same window, the stack loaded before it is shown), and a
// minimal Qt Widgets window, the floor any Qt program on this machine starts from.
#include "BenchRegistry.h"

#include "app/Main.h"
#include "core/InterfaceLanguage.h"
#include "app/grid/SubTitleGrid.h"
#include "app/player/QtMediaPlayer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <stdexcept>

namespace {

const QString StartupProbeOption = QStringLiteral("--startup-probe");
const QString EditorStartRow = QStringLiteral("start-up to idle, no file (ms)");
const QString EagerStartRow = QStringLiteral("start-up, media stack loaded at start (reference, ms)");
const QString QtStartRow = QStringLiteral("start-up, minimal Qt Widgets window (reference, ms)");
const QString EditorMemoryRow = QStringLiteral("memory, empty editor at idle (MB)");
const QString EagerMemoryRow = QStringLiteral("memory, media stack loaded at start (MB)");
const QString QtMemoryRow = QStringLiteral("memory, minimal Qt Widgets window (MB)");

// Resident memory now (VmRSS), in megabytes.
double ResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Reports once the window has painted and the event loop is about to wait for the first time
// after that, then ends the process.
class TIdleWatch : public QObject {
public:
    explicit TIdleWatch(QWidget &window)
    {
        window.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!FPainted)
                return;
            QTextStream(stdout) << "idle " << ResidentMb() << Qt::endl;
            QCoreApplication::exit(0);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            FPainted = true;
        return false;
    }

private:
    bool FPainted = false;
};

int RunStartupProbe(const QString &mode)
{
    auto &app = *qobject_cast<QApplication *>(QCoreApplication::instance());
    if (mode == QLatin1String("qt")) {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("Cuemill")));
        window.resize(860, 650);
        TIdleWatch watch(window);
        window.show();
        return app.exec();
    }
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
    QTemporaryDir config;
    TfrmMain window({QCoreApplication::applicationFilePath()}, config.filePath(QStringLiteral("cuemill.ini")));
    if (mode == QLatin1String("eager"))
        if (auto *player = dynamic_cast<TQtMediaPlayer *>(&window.MediaPlayer()))
            player->LoadBackend();
    TIdleWatch watch(*window.SubTitleGrid());
    window.show();
    return app.exec();
}

struct TStartFigures {
    double Ms;
    double Mb;
};

TStartFigures StartOnce(const QString &mode)
{
    QProcess probe;
    QElapsedTimer clock;
    clock.start();
    probe.start(QCoreApplication::applicationFilePath(), {StartupProbeOption, mode});
    QByteArray output;
    while (!output.contains('\n')) {
        if (!probe.waitForReadyRead(30000))
            throw std::runtime_error(QStringLiteral("start-up probe %1 gave no sign of idling").arg(mode).toStdString());
        output += probe.readAllStandardOutput();
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    probe.waitForFinished(10000);
    const QList<QByteArray> words = output.trimmed().split(' ');
    return {ms, words.value(1).toDouble()};
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void MeasureStartup(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const int runs = std::max(context.Runs, 5);
    const std::pair<QString, std::pair<QString, QString>> modes[] = {
        {QStringLiteral("qt"), {QtStartRow, QtMemoryRow}},
        {QStringLiteral("editor"), {EditorStartRow, EditorMemoryRow}},
        {QStringLiteral("eager"), {EagerStartRow, EagerMemoryRow}}};
    QMap<QString, QList<double>> times;
    QMap<QString, QList<double>> memory;
    // The three take turns, so that a busy moment of the machine falls on all of them alike.
    for (int run = 0; run < runs; ++run)
        for (const auto &[mode, rows] : modes) {
            const TStartFigures figures = StartOnce(mode);
            times[mode] << figures.Ms;
            memory[mode] << figures.Mb;
        }
    for (const auto &[mode, rows] : modes) {
        context.Report.AddMs(context.Size, rows.first, Median(times[mode]));
        context.Report.AddFigure(context.Size, rows.second, Median(memory[mode]));
    }
}

} // namespace

bool IsStartupProbe(const QStringList &arguments)
{
    return arguments.value(0) == StartupProbeOption;
}

int RunStartupProbe(const QStringList &arguments)
{
    return RunStartupProbe(arguments.value(1));
}

void AddStartupBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("startup"), MeasureStartup});
    registry.AddBudget({QStringLiteral("start-up to idle within 1/2 of the editor with its media stack at start"),
                        EditorStartRow, EagerStartRow, 0.5});
    registry.AddBudget({QStringLiteral("empty editor under 80 MB"), EditorMemoryRow, QString(), 80.0, QStringLiteral("MB")});
}
