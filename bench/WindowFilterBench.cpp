#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"
#include "commands/SrtActionCommander.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

const QString FilterRow = QStringLiteral("filter from the ribbon, to the grid's repaint");
const QString FilterCheckRow = QStringLiteral("  the grid shows the filtered records");

class TRepaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return false;
    }
};

void WaitForRepaint(TRepaintWatch &watch)
{
    const QDeadlineTimer deadline(10000);
    while (!watch.Painted) {
        if (deadline.hasExpired())
            throw std::runtime_error("the grid did not paint within 10 s");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// One filter of live filtering as the user gets it: a text set in the ribbon's filter box,
// the filter command run, until the grid has painted the records that pass. The text is one
// letter, as after the first keystroke, which most records pass. The filter is cleared
// between runs, so each run filters the whole file.
void MeasureWindowFilter(const TBenchContext &context)
{
    QTemporaryDir configDir;
    TfrmMain window({QCoreApplication::applicationFilePath()}, configDir.filePath(QStringLiteral("bench.ini")));
    TRepaintWatch watch;
    window.SubTitleGrid()->viewport()->installEventFilter(&watch);
    window.show();
    window.OpenSubtitleFile(context.SrtPath);
    WaitForRepaint(watch);

    std::vector<qint64> samples;
    int shown = 0;
    for (int run = 0; run < context.Runs; ++run) {
        window.Commander().ExecuteClearFilter();
        window.Ribbon()->FilterEdit()->setText(QStringLiteral("e"));
        QCoreApplication::processEvents();
        watch.Painted = false;
        samples.push_back(ElapsedNs([&] {
            window.Actions().Action(TActionId::actFilter)->trigger();
            WaitForRepaint(watch);
        }));
        shown = window.SubTitleGrid()->model()->rowCount();
    }
    context.Report.AddMs(context.Size, FilterRow, MedianMs(std::move(samples)));
    const bool filtered = shown == window.Commander().SrtSubTitle()->RecordCount() && shown > 0 && shown < context.Size;
    context.Report.AddText(context.Size, FilterCheckRow, filtered ? QStringLiteral("OK") : QStringLiteral("FAULT"));
}

} // namespace

void AddWindowFilterBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("editor window filter"), MeasureWindowFilter});
    registry.AddBudget({QStringLiteral("filter refresh of the grid <= load / 2"), FilterRow, LoadRow, 0.5});
}
