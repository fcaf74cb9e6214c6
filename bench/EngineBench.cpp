#include "BenchRegistry.h"
#include "BenchTimer.h"

#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"
#include "core/TableGuards.h"
#include "formats/SrtSubTitleFile.h"

#include <map>
#include <memory>

namespace {

// The table operations every command is made of, on every record of the loaded file. Each
// figure is shown beside the same figure for a tenth of the records times ten: linear work
// keeps the two close, quadratic work would make the first ten times larger.
struct TEngineOperation {
    QString Row;
    std::function<void(TSrtSubTitleDataTable &)> Run;
};

QString ScaledRow(const QString &row)
{
    return row + QStringLiteral(", 1/10 of the records x 10");
}

void Walk(TSrtSubTitleDataTable &table)
{
    qint64 characters = 0;
    for (table.First(); !table.Eof(); table.Next())
        characters += table.CurrentContentLength();
    if (characters < 0)
        qFatal("unreachable");
}

// Every record gets a new start time, posted at once, walking from the last record to the
// first; each post moves the record to its new place in the time order.
void PostChangedTimes(TSrtSubTitleDataTable &table)
{
    TControlsDisabled controls(table);
    TSrtTimeManager time;
    for (int recNo = table.RecordCount(); recNo >= 1; --recNo) {
        table.SetRecNo(recNo);
        time.Parse(table.CurrentTimeFrom());
        time.AddMilliSeconds(-1500);
        table.Edit();
        table.SetCurrentTimeFrom(time.ToString());
        table.Post();
    }
}

// The same change the way the editing commands make it: staged, then moved in one pass.
void StageAndMoveTimes(TSrtSubTitleDataTable &table)
{
    TControlsDisabled controls(table);
    TSrtTimeManager time;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        table.SetRecNo(recNo);
        time.Parse(table.CurrentTimeFrom());
        time.AddMilliSeconds(-1500);
        table.Edit();
        table.SetCurrentTmpTimeFrom(time.ToString());
        table.Post();
    }
    table.MoveTmpTimeToTime();
}

void DeleteAll(TSrtSubTitleDataTable &table)
{
    TControlsDisabled controls(table);
    for (int recNo = table.RecordCount(); recNo >= 1; --recNo) {
        table.SetRecNo(recNo);
        table.Delete();
    }
}

// Appends as many blank records as the table has, through Append and Post with the sort on.
void AppendAsMany(TSrtSubTitleDataTable &table)
{
    TControlsDisabled controls(table);
    const int count = table.RecordCount();
    table.Last();
    for (int i = 0; i < count; ++i) {
        table.Append();
        table.SetCurrentTimeFrom(table.CurrentTimeFrom());
        table.Post();
    }
}

const QList<TEngineOperation> &Operations()
{
    static const QList<TEngineOperation> operations = {
        {QStringLiteral("walk all records"), Walk},
        {QStringLiteral("post a changed start on each"), PostChangedTimes},
        {QStringLiteral("stage and move all starts"), StageAndMoveTimes},
        {QStringLiteral("delete all, last first"), DeleteAll},
        {QStringLiteral("append as many records"), AppendAsMany},
    };
    return operations;
}

// Figures of the size a tenth of the current one, kept for the scaled rows.
std::map<int, std::map<QString, double>> &Measured()
{
    static std::map<int, std::map<QString, double>> measured;
    return measured;
}

void MeasureEngine(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    TSrtSubTitleDataTable table;
    for (const TEngineOperation &operation : Operations()) {
        std::vector<qint64> samples;
        for (int run = 0; run < context.Runs; ++run) {
            table.CopyFrom(file.SrtData()->SrtSubTitle());
            samples.push_back(ElapsedNs([&] { operation.Run(table); }));
        }
        const double ms = MedianMs(std::move(samples));
        context.Report.AddMs(context.Size, operation.Row, ms);
        Measured()[context.Size][operation.Row] = ms;
        const auto tenth = Measured().find(context.Size / 10);
        if (tenth != Measured().end())
            context.Report.AddMs(context.Size, ScaledRow(operation.Row), tenth->second[operation.Row] * 10);
    }
}

} // namespace

void AddEngineBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("table operations"), MeasureEngine});
    // Three times the scaled figure leaves room for n log n and for a table that no longer
    // fits the processor's caches, and none for quadratic work, which is ten times over.
    for (const TEngineOperation &operation : Operations())
        registry.AddBudget({operation.Row + QStringLiteral(" <= 3 x (1/10 of the records x 10)"),
                            operation.Row, ScaledRow(operation.Row), 3.0});
}
