/*
 * Times the Open command on an already shown main window, from the call until the grid paints, and
 * takes the median over the runs. It then checks that the grid holds every record, and registers
 * the section with a budget against the load row.
 */
#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "PaintWatch.h"

#include "app/Main.h"
#include "app/grid/SubTitleGrid.h"
#include "commands/SrtActionCommander.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

// OpenRow names the report row and is also the row the budget below refers to.
const QString OpenRow = QStringLiteral("open in the window, to the grid's first paint");
const QString GridCheckRow = QStringLiteral("  the grid shows every record");

// The user's Open command on a window that is already up, from the call to the moment the
// grid has painted the file's first rows.
void MeasureWindowOpen(const TBenchContext &context)
{
    TWatchedWindow watched;
    TfrmMain &window = watched.Window;
    TPaintWatch &watch = watched.Watch;
    // Waiting for the window's own first paint keeps that paint out of the first sample.
    WaitForPaint(watch);

    std::vector<qint64> samples;
    for (int run = 0; run < context.Runs; ++run) {
        // A new file empties the grid before each open. processEvents lets that reset paint before
        // Painted is cleared, so the reset's paint cannot end the timed wait.
        window.Commander().ExecuteNewFile();
        QCoreApplication::processEvents();
        watch.Painted = false;
        samples.push_back(ElapsedNs([&] {
            window.OpenSubtitleFile(context.SrtPath);
            WaitForPaint(watch);
        }));
    }
    context.Report.AddMs(context.Size, OpenRow, MedianMs(std::move(samples)));
    // Checked after the last run: the grid's model must have exactly context.Size rows.
    const bool complete = window.SubTitleGrid()->model()->rowCount() == context.Size;
    context.Report.AddText(context.Size, GridCheckRow, complete ? QStringLiteral("OK") : QStringLiteral("FAULT"));
}

} // namespace

void AddWindowBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("editor window"), MeasureWindowOpen});
    // The factor 2.0 relates OpenRow to LoadRow, as the label reads: a 40 ms load allows an 80 ms
    // open.
    registry.AddBudget({QStringLiteral("open in the window <= 2 x load"), OpenRow, LoadRow, 2.0});
}
