#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "PaintWatch.h"

#include "app/Main.h"
#include "commands/SrtActionCommander.h"
#include "formats/SrtSubTitleData.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/TimingChecker.h"

namespace {

const QString FullRow = QStringLiteral("timing checks of every record");
const QString EditRow = QStringLiteral("timing checks and status count after a one-record edit");
const QString CheckRow = QStringLiteral("  checks after the edits agree with a full pass");

bool SameResults(const TTimingChecker &a, const TTimingChecker &b)
{
    return a.ErrorCount() == b.ErrorCount() && a.WarningCount() == b.WarningCount() && a.Results() == b.Results();
}

// Every check over the loaded table, as a new or opened file, an undo or an operation needs.
void MeasureFullPass(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    TTimingChecker checker(*file.SrtData()->SrtSubTitle());
    context.Report.AddMs(context.Size, FullRow, MedianMsOf(context.Runs, [&] { checker.RecheckAll(); }));
}

// A hand edit of one record in the editor window holding the file: from the post until the
// checks are updated and the status bar shows the count. The clock stops when the status bar
// has been told, which is before the grid and the window's other listeners hear of the change.
// The edits change the text of records spread over the table, and a time now and then.
void MeasureEdit(const TBenchContext &context)
{
    TWatchedWindow watched;
    TfrmMain &window = watched.Window;
    window.OpenSubtitleFile(context.SrtPath);
    WaitForPaint(watched.Watch);
    TSrtSubTitleDataTable &table = *window.Commander().SrtSubTitle();
    TTimingChecker &checker = window.TimingChecker();

    QElapsedTimer clock;
    qint64 stoppedNs = 0;
    const auto stop = QObject::connect(&checker, &TTimingChecker::ProblemsChanged, &window,
                                       [&] { stoppedNs = clock.nsecsElapsed(); });
    const int passes = checker.FullPasses();
    std::vector<qint64> samples;
    const int edits = std::max(context.Runs, 1) * 20;
    for (int edit = 1; edit <= edits; ++edit) {
        table.SetRecNo(1 + int((qint64(edit) * 7919) % table.RecordCount()));
        table.Edit();
        if (edit % 4 == 0)
            table.SetCurrentTimeTo(table.CurrentTimeFrom());
        else
            table.SetCurrentContent(QStringLiteral("编辑第 %1 次的文字").arg(edit));
        stoppedNs = -1;
        clock.start();
        table.Post();
        if (stoppedNs >= 0)
            samples.push_back(stoppedNs);
    }
    QObject::disconnect(stop);
    context.Report.AddMs(context.Size, EditRow, MedianMs(std::move(samples)));
    const TTimingChecker fresh(table);
    const bool agree = SameResults(checker, fresh) && checker.FullPasses() == passes;
    context.Report.AddText(context.Size, CheckRow, agree ? QStringLiteral("OK") : QStringLiteral("FAULT"));
}

} // namespace

void AddTimingCheckBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("timing checks"), [](const TBenchContext &context) {
                             MeasureFullPass(context);
                             MeasureEdit(context);
                         }});
    registry.AddBudget({QStringLiteral("timing checks of every record <= load / 2"), FullRow, LoadRow, 0.5});
    registry.AddBudget({QStringLiteral("timing checks after a one-record edit <= load / 100"), EditRow, LoadRow, 0.01});
}
