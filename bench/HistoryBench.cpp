/*
 * Times and sizes the undo history of the SRT table. The timing part loads the generated file,
 * makes many one-record edits each followed by a timed history step, then alternates timed undo
 * and redo of the newest step while checking the last edited record's text. The memory part calls
 * RunMemoryProbe with the probe option and a mode; RunHistoryMemoryProbe answers by loading the
 * file, building that mode's state and printing peak resident memory and heap in use, which
 * ProbeMemory parses. Memory is measured only at the largest size.
 */
#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "ProcessMemory.h"

#include "commands/SrtHistoryManager.h"
#include "formats/SrtSubTitleData.h"
#include "formats/SrtSubTitleFile.h"

#include <QFile>
#include <QTextStream>
#include <malloc.h>

namespace {

const QString RecordRow = QStringLiteral("record a step after a one-record edit");
const QString UndoRow = QStringLiteral("undo one step");
const QString RedoRow = QStringLiteral("redo one step");
const QString EmptyPeakRow = QStringLiteral("peak memory, no steps (MB)");
const QString StepsPeakRow = QStringLiteral("peak memory, 1,000 one-record steps (MB)");
const QString CopyPeakRow = QStringLiteral("peak memory, one unshared copy (MB)");
const QString StepsHeapRow = QStringLiteral("heap added by 1,000 one-record steps (MB)");
const QString CopyHeapRow = QStringLiteral("heap of one unshared copy of the table (MB)");
const QString UndoCheckRow = QStringLiteral("undo and redo restore the steps");
const QString HistoryProbeOption = QStringLiteral("--history-memory-probe");
// Number of edits, each recorded as a step, in the probe's steps mode; the rows' 1,000 refer to
// it.
constexpr int MemorySteps = 1000;

// A different record each time, spread over the whole table.
int EditedRecNo(int step, int recordCount)
{
    // qint64 keeps step * 7919 from overflowing int for large steps; the result lies in
    // 1..recordCount and needs recordCount > 0. For 1,000 records, step 1 gives 1 + 919 = 920 and
    // step 2 gives 1 + 838 = 839.
    return 1 + int((qint64(step) * 7919) % recordCount);
}

void EditOneRecord(TSrtSubTitleDataTable &table, int step)
{
    // The content is set between Edit and Post, and the cursor is left on the edited record, which
    // the caller passes to the history as the step's record number.
    table.SetRecNo(EditedRecNo(step, table.RecordCount()));
    table.Edit();
    table.SetCurrentContent(QStringLiteral("edited in step %1").arg(step));
    table.Post();
}

void MeasureStepTimes(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    TSrtSubTitleDataTable &table = *file.SrtData()->SrtSubTitle();
    TSrtHistoryManager history;
    history.Add(QStringLiteral("打开"), 1, table);

    // A step is far below a millisecond, so each figure is the median of many.
    const int samples = std::max(context.Runs, 1) * 20;
    std::vector<qint64> recordNs;
    for (int step = 1; step <= samples; ++step) {
        EditOneRecord(table, step);
        // Only the history step is timed; the edit before it is not.
        recordNs.push_back(ElapsedNs([&] { history.Add(QStringLiteral("编辑"), table.RecNo(), table); }));
    }
    std::vector<qint64> undoNs;
    std::vector<qint64> redoNs;
    // The last sample edited this record, so its text tells whether the newest step is undone or
    // redone.
    const int lastEdited = EditedRecNo(samples, table.RecordCount());
    const QString newest = table.ValueAt(lastEdited, SrtTable::FieldContent).Text();
    bool restored = true;
    for (int i = 0; i < samples; ++i) {
        // The call comes before && so that every undo runs and is timed even after an earlier
        // fault.
        undoNs.push_back(ElapsedNs([&] { restored = history.GoToPrevStep(table) && restored; }));
        // Undoing the newest step must change the record's text, and redoing it must bring the
        // same text back.
        restored = restored && table.ValueAt(lastEdited, SrtTable::FieldContent).Text() != newest;
        redoNs.push_back(ElapsedNs([&] { restored = history.GoToNextStep(table) && restored; }));
        restored = restored && table.ValueAt(lastEdited, SrtTable::FieldContent).Text() == newest;
    }
    context.Report.AddText(context.Size, UndoCheckRow, restored ? QStringLiteral("OK") : QStringLiteral("FAULT"));
    context.Report.AddMs(context.Size, RecordRow, MedianMs(std::move(recordNs)));
    context.Report.AddMs(context.Size, UndoRow, MedianMs(std::move(undoNs)));
    context.Report.AddMs(context.Size, RedoRow, MedianMs(std::move(redoNs)));
}

struct TMemoryFigures {
    double PeakMb = 0;
    double HeapMb = 0;
};

// Peak resident memory and heap in use of this process.
TMemoryFigures OwnMemory()
{
    TMemoryFigures figures;
    figures.PeakMb = PeakResidentMb();
    const struct mallinfo2 heap = mallinfo2();
    // In glibc's figures uordblks counts bytes allocated from the arenas and hblkhd bytes in
    // mmapped blocks; their sum is the heap in use, here in MiB.
    figures.HeapMb = double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    return figures;
}

TMemoryFigures ProbeMemory(const QString &mode, const QString &srtPath)
{
    // The probe prints the peak, one space, then the heap.
    const QStringList figures = RunMemoryProbe({HistoryProbeOption, mode, srtPath}).split(u' ');
    if (figures.size() != 2)
        throw std::runtime_error("memory probe gave no figures");
    return {figures[0].toDouble(), figures[1].toDouble()};
}

void MeasureStepMemory(const TBenchContext &context)
{
    if (!context.Largest)
        return;
    const TMemoryFigures empty = ProbeMemory(QStringLiteral("empty"), context.SrtPath);
    const TMemoryFigures steps = ProbeMemory(QStringLiteral("steps"), context.SrtPath);
    const TMemoryFigures copy = ProbeMemory(QStringLiteral("copy"), context.SrtPath);
    TBenchReport &report = context.Report;
    report.AddFigure(context.Size, EmptyPeakRow, empty.PeakMb);
    report.AddFigure(context.Size, StepsPeakRow, steps.PeakMb);
    report.AddFigure(context.Size, CopyPeakRow, copy.PeakMb);
    // The heap rows subtract the empty mode's heap, leaving only what the steps or the copy added
    // over the loaded file; the peak rows stay whole.
    report.AddFigure(context.Size, StepsHeapRow, steps.HeapMb - empty.HeapMb);
    report.AddFigure(context.Size, CopyHeapRow, copy.HeapMb - empty.HeapMb);
}

// A copy that shares no storage with the table, as a copy of every record was before copies
// shared them; the texts are shared as any QString copy shares them.
void MakeUnsharedCopy(const TSrtSubTitleDataTable &table, TSrtSubTitleDataTable &copy)
{
    copy.AppendRecords(table.RecordCount(), [&](TFieldValue *values, int recordCount) {
        // The callback fills values with every field of source record recordCount + 1, counted
        // from 1 as RecordAt counts.
        const TFieldValue *record = table.RecordAt(recordCount + 1);
        std::copy(record, record + table.FieldCount(), values);
    });
}

} // namespace

int RunHistoryMemoryProbe(const QStringList &arguments)
{
    if (arguments.size() != 3 || arguments[0] != HistoryProbeOption)
        return 2;
    const QString &mode = arguments[1];
    TSrtSubTitleFile file;
    file.LoadFromFile(arguments[2]);
    TSrtSubTitleDataTable &table = *file.SrtData()->SrtSubTitle();
    TSrtHistoryManager history;
    // The history and the copy live at function scope so they still hold their memory when
    // OwnMemory reads the figures below.
    TSrtSubTitleDataTable copy;
    if (mode == QLatin1String("steps")) {
        history.Add(QStringLiteral("打开"), 1, table);
        for (int step = 1; step <= MemorySteps; ++step) {
            EditOneRecord(table, step);
            history.Add(QStringLiteral("编辑"), table.RecNo(), table);
        }
    } else if (mode == QLatin1String("copy")) {
        MakeUnsharedCopy(table, copy);
    } else if (mode != QLatin1String("empty")) {
        return 2;
    }
    const TMemoryFigures figures = OwnMemory();
    QTextStream(stdout) << figures.PeakMb << ' ' << figures.HeapMb;
    return 0;
}

bool IsHistoryMemoryProbe(const QStringList &arguments)
{
    return arguments.size() > 0 && arguments[0] == HistoryProbeOption;
}

void AddHistoryBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("undo history"), [](const TBenchContext &context) {
                             MeasureStepTimes(context);
                             MeasureStepMemory(context);
                         }});
    // The step's median must stay within a twentieth of the load's: a 200 ms load allows 10 ms a
    // step.
    registry.AddBudget({QStringLiteral("record a step <= load / 20"), RecordRow, LoadRow, 0.05});
    registry.AddBudget({QStringLiteral("1,000 steps' heap <= one unshared copy"), StepsHeapRow, CopyHeapRow, 1.0,
                        QStringLiteral("MB")});
}
