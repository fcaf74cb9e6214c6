// Start-up as a user meets it: a process started with no file, until its window has painted
// and the event loop first has nothing left to do, and the memory it then holds. Each figure
// is a fresh process (a child run of this program with --startup-probe), beside two
// references started the same way in the same run: the editor as it started before the media
// stack was loaded lazily (the same window, the stack loaded before it is shown), and a
// minimal Qt Widgets window, the floor any Qt program on this machine starts from. On an X
// display with Aegisub installed, Aegisub is the peer reference: it cannot tell when it idles,
// so it is timed until its main window is viewable, which is before it idles; the editor is
// timed that way too, beside its time to idle.
#include "BenchRegistry.h"
#include "WindowAppearance.h"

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
#include <QStandardPaths>
#include <QThread>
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
const QString EditorShownRow = QStringLiteral("start-up until the window shows, no file (ms)");
const QString AegisubShownRow = QStringLiteral("start-up of Aegisub until its window shows, no file (reference, ms)");
const QString AegisubMemoryRow = QStringLiteral("memory, Aegisub when its window shows (reference, MB)");
// The probe stays after reporting idle until it is ended, so that its window can be watched.
const QString StayOption = QStringLiteral("stay");
constexpr int WindowTimeoutMs = 60000;

// Resident memory (VmRSS) of a process, in megabytes.
double ResidentMbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double ResidentMb()
{
    return ResidentMbOf(QCoreApplication::applicationPid());
}

// Reports once the window has painted and the event loop is about to wait for the first time
// after that, then ends the process.
class TIdleWatch : public QObject {
public:
    TIdleWatch(QWidget &window, bool stay)
    {
        FStay = stay;
        window.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!FPainted)
                return;
            if (FReported)
                return;
            FReported = true;
            QTextStream(stdout) << "idle " << ResidentMb() << Qt::endl;
            if (!FStay)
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
    bool FReported = false;
    bool FStay = false;
};

int RunStartupProbe(const QString &mode, bool stay)
{
    auto &app = *qobject_cast<QApplication *>(QCoreApplication::instance());
    if (mode == QLatin1String("qt")) {
        QMainWindow window;
        window.setCentralWidget(new QLabel(QStringLiteral("Cuemill")));
        window.resize(860, 650);
        TIdleWatch watch(window, stay);
        window.show();
        return app.exec();
    }
    InterfaceLanguage::Install(TInterfaceLanguage::Chinese);
    QTemporaryDir config;
    TfrmMain window({QCoreApplication::applicationFilePath()}, config.filePath(QStringLiteral("cuemill.ini")));
    if (mode == QLatin1String("eager"))
        if (auto *player = dynamic_cast<TQtMediaPlayer *>(&window.MediaPlayer()))
            player->LoadBackend();
    TIdleWatch watch(*window.SubTitleGrid(), stay);
    window.show();
    return app.exec();
}

struct TStartFigures {
    double Ms;
    double Mb;
    double ShownMs = -1; // when its window was seen viewable; -1 when not watched
};

// Starts the probe in `mode` and waits for its idle report; with a window watch, also for its
// window to be viewable (the probe then stays until it is ended).
TStartFigures StartOnce(const QString &mode, TWindowAppearance *windows)
{
    QProcess probe;
    QElapsedTimer clock;
    clock.start();
    QStringList arguments{StartupProbeOption, mode};
    if (windows)
        arguments << StayOption;
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    probe.waitForStarted();
    QByteArray output;
    double idleMs = -1;
    double shownMs = -1;
    while (idleMs < 0 || (windows && shownMs < 0)) {
        if (clock.elapsed() > WindowTimeoutMs)
            throw std::runtime_error(QStringLiteral("start-up probe %1 gave no sign of idling").arg(mode).toStdString());
        probe.waitForReadyRead(windows ? 2 : 1000);
        output += probe.readAllStandardOutput();
        if (idleMs < 0 && output.contains('\n'))
            idleMs = clock.nsecsElapsed() / 1e6;
        if (windows && shownMs < 0 && windows->IsShown(probe.processId(), QStringLiteral("Cuemill")))
            shownMs = clock.nsecsElapsed() / 1e6;
    }
    if (windows)
        probe.kill();
    probe.waitForFinished(10000);
    const QList<QByteArray> words = output.trimmed().split(' ');
    return {idleMs, words.value(1).toDouble(), shownMs};
}

// Aegisub with no file and its own settings folder, until its main window is viewable. Its
// Debian build stops on wxWidgets' sizer consistency checks with a dialog unless told not to.
TStartFigures StartAegisub(const QString &program, const QString &home, TWindowAppearance &windows)
{
    QProcess aegisub;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("WXSUPPRESS_SIZER_FLAGS_CHECK"), QStringLiteral("1"));
    aegisub.setProcessEnvironment(environment);
    aegisub.setStandardOutputFile(QProcess::nullDevice());
    aegisub.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    aegisub.start(program, {});
    if (!aegisub.waitForStarted())
        throw std::runtime_error("Aegisub did not start");
    while (!windows.IsShown(aegisub.processId(), QStringLiteral("Aegisub"))) {
        if (clock.elapsed() > WindowTimeoutMs || aegisub.state() != QProcess::Running)
            throw std::runtime_error("Aegisub's window did not show");
        QThread::msleep(2);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const double mb = ResidentMbOf(aegisub.processId());
    aegisub.kill();
    aegisub.waitForFinished(10000);
    return {ms, mb, ms};
}

QString AegisubProgram()
{
    for (const char *name : {"aegisub-3.2", "aegisub"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The editor and Aegisub, taking turns, each timed until its window is viewable.
void MeasureAgainstAegisub(const TBenchContext &context, int runs)
{
    const QString program = AegisubProgram();
    TWindowAppearance windows;
    if (program.isEmpty() || !windows.Connected()) {
        context.Report.AddNote(QStringLiteral("no Aegisub reference: it needs Aegisub installed and an X display"));
        return;
    }
    QTemporaryDir home;
    QList<double> editorShown, aegisubShown, aegisubMemory;
    StartAegisub(program, home.path(), windows); // its first start writes its settings
    for (int run = 0; run < runs; ++run) {
        editorShown << StartOnce(QStringLiteral("editor"), &windows).ShownMs;
        const TStartFigures aegisub = StartAegisub(program, home.path(), windows);
        aegisubShown << aegisub.Ms;
        aegisubMemory << aegisub.Mb;
    }
    context.Report.AddMs(context.Size, EditorShownRow, Median(editorShown));
    context.Report.AddMs(context.Size, AegisubShownRow, Median(aegisubShown));
    context.Report.AddFigure(context.Size, AegisubMemoryRow, Median(aegisubMemory));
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
            const TStartFigures figures = StartOnce(mode, nullptr);
            times[mode] << figures.Ms;
            memory[mode] << figures.Mb;
        }
    for (const auto &[mode, rows] : modes) {
        context.Report.AddMs(context.Size, rows.first, Median(times[mode]));
        context.Report.AddFigure(context.Size, rows.second, Median(memory[mode]));
    }
    MeasureAgainstAegisub(context, runs);
}

} // namespace

bool IsStartupProbe(const QStringList &arguments)
{
    return arguments.value(0) == StartupProbeOption;
}

int RunStartupProbe(const QStringList &arguments)
{
    return RunStartupProbe(arguments.value(1), arguments.value(2) == StayOption);
}

void AddStartupBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("startup"), MeasureStartup});
    registry.AddBudget({QStringLiteral("start-up to idle within 1/2 of Aegisub's start until its window shows"),
                        EditorStartRow, AegisubShownRow, 0.5});
    registry.AddBudget({QStringLiteral("empty editor under 80 MB"), EditorMemoryRow, QString(), 80.0, QStringLiteral("MB")});
}
