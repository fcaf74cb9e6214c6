#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "PaintWatch.h"

#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"
#include "commands/SrtActionCommander.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString FilterRow = QStringLiteral("filter from the ribbon, to the grid's repaint");
const QString FilterCheckRow = QStringLiteral("  the grid shows the filtered records");

// One filter of live filtering as the user gets it: a text set in the ribbon's filter box,
// the filter command run, until the grid has painted the records that pass. The text is one
// letter, as after the first keystroke, which most records pass. The filter is cleared
// between runs, so each run filters the whole file.
void MeasureWindowFilter(const TBenchContext &context)
{
    TWatchedWindow watched;
    TfrmMain &window = watched.Window;
    TPaintWatch &watch = watched.Watch;
    window.OpenSubtitleFile(context.SrtPath);
    WaitForPaint(watch);

    std::vector<qint64> samples;
    int shown = 0;
    for (int run = 0; run < context.Runs; ++run) {
        window.Commander().ExecuteClearFilter();
        window.Ribbon()->FilterEdit()->setText(QStringLiteral("e"));
        QCoreApplication::processEvents();
        watch.Painted = false;
        samples.push_back(ElapsedNs([&] {
            window.Actions().Action(TActionId::actFilter)->trigger();
            WaitForPaint(watch);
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
