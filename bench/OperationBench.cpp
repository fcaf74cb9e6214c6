/*
 * Times each editing command and the player's time lookups on one loaded subtitle file, then
 * registers the report rows and their budgets against the load time. MeasureOperations loads the
 * file once, lists every record number, and for each case hands Run and the optional Prepare to
 * MedianOnCopies, whose median goes into the report. MeasureLookups works on the loaded table
 * itself: it times 2000 lookups per run, then times a single lookup after each of several edits.
 * AddOperationBenchmarks registers both sections, one budget per operation case and one for the
 * lookup row.
 */
#include "BenchRegistry.h"
#include "BenchTimer.h"
#include "TableRuns.h"

#include "core/TableGuards.h"
#include "formats/SrtSubTitleFile.h"
#include "operations/SrtAddRecordExecuter.h"
#include "operations/SrtAffixAddExecuter.h"
#include "operations/SrtAffixRemoveExecuter.h"
#include "operations/SrtAffixStringDeleteExecuter.h"
#include "operations/SrtDeleteEmptyExecuter.h"
#include "operations/SrtMoveToPlayerTimeExecuter.h"
#include "operations/SrtResetNosExecuter.h"
#include "operations/SrtTimeFromResizeExecuter.h"
#include "operations/SrtTimeLocateExecuter.h"
#include "operations/SrtTimeMoveExecuter.h"
#include "operations/SrtTimeExecuter.h"
#include "operations/SrtTimeScaleExecuter.h"
#include "operations/SrtTrimExecuter.h"

#include <functional>

namespace {

const QString LookupRow = QStringLiteral("one LocateTime + one GetDisplayingSubtitle");
const QString LookupAfterChangeRow = QStringLiteral("  the same, first call after a change");

// One editing command applied to every record of the loaded file. Prepare brings the
// table into the state the command works on and is not timed.
struct TOperationCase {
    QString Row;
    std::function<void(TSrtSubTitleDataTable &, const TRecNoList &)> Run;
    std::function<void(TSrtSubTitleDataTable &, const TRecNoList &)> Prepare;
};

// Shared by the shift and the start resize: builds the offset from milliseconds and moves every
// listed record in the given direction; Shift, for example, moves forward by 1500 ms.
template <typename TExecuter>
void MoveTimes(TSrtSubTitleDataTable &table, const TRecNoList &all, TSrtTimeMoveDirection direction, qint32 ms)
{
    TSrtTimeManager offset;
    offset.SetTotalMilliSeconds(ms);
    TExecuter executer(&table);
    executer.SetDirection(direction);
    executer.SetOffsetTime(offset);
    executer.SetRecNos(all);
    executer.MoveTime();
}

void Shift(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    MoveTimes<TSrtTimeMoveExecuter>(table, all, tmdForward, 1500);
}

void ResizeStart(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    MoveTimes<TSrtTimeFromResizeExecuter>(table, all, tmdBackward, 200);
}

// Squeezes the whole file into nine tenths of its length, as for another frame rate.
void Scale(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtTimeManager newMin;
    TSrtTimeManager newMax;
    newMin.Parse(table.ValueAt(1, SrtTable::FieldTimeFrom).Text());
    newMax.Parse(table.ValueAt(table.RecordCount(), SrtTable::FieldTimeTo).Text());
    // The first start is kept and the last end becomes nine tenths of itself, truncated by the
    // cast; a last end of 100000 ms gives 90000 ms.
    newMax.SetTotalMilliSeconds(qint32(newMax.TotalMilliSeconds() * 0.9));
    TSrtTimeScaleExecuter executer(&table);
    executer.SetNewTimeMin(newMin);
    executer.SetNewTimeMax(newMax);
    executer.SetRecNos(all);
    executer.ScaleTime();
}

void MoveToPlayer(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    // Makes the first record current, so every run starts from the same record.
    table.SetRecNo(1);
    TSrtMoveToPlayerTimeExecuter executer(&table);
    executer.SetCurrentPlayerSeconds(12.345);
    executer.SetRecNos(all);
    executer.MoveToPlayerTime();
}

void AddAffix(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtAffixAddExecuter executer(&table);
    executer.SetPrefix(QStringLiteral("<i>"));
    executer.SetPostfix(QStringLiteral("</i>"));
    executer.SetRecNos(all);
    executer.AddAffix();
}

// The case's Prepare runs AddAffix first, so the records carry an affix before this runs.
void RemoveAffix(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtAffixRemoveExecuter executer(&table);
    executer.SetPrefix(QStringLiteral("<I>"));
    executer.SetPostfix(QStringLiteral("</I>"));
    executer.SetRecNos(all);
    executer.RemoveAffix();
}

void DeleteCharacters(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtAffixStringDeleteExecuter executer(&table);
    // Cuts 2 characters from the start and 3 from the end of each listed text.
    executer.SetDeletePrefixLength(2);
    executer.SetDeletePostfixLength(3);
    executer.SetRecNos(all);
    executer.DeleteAffix();
}

void Trim(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtTrimExecuter executer(&table);
    executer.SetTrimLeft(true);
    executer.SetTrimRight(true);
    executer.SetTrimEmptyLine(true);
    executer.SetRecNos(all);
    executer.Trim();
}

// Every tenth text becomes blanks, so that a tenth of the records is deleted.
void BlankEveryTenth(TSrtSubTitleDataTable &table, const TRecNoList &)
{
    TControlsDisabled controls(table);
    // Visits records 1, 11, 21 and so on; a 100-record table gets 10 blanked texts.
    for (int recNo = 1; recNo <= table.RecordCount(); recNo += 10) {
        table.SetRecNo(recNo);
        table.Edit();
        // The text holds only blanks and a line break, so it counts as empty only because
        // DeleteEmpty sets IncludeWhiteSpace.
        table.SetCurrentContent(QStringLiteral(" \r\n "));
        table.Post();
    }
}

void DeleteEmpty(TSrtSubTitleDataTable &table, const TRecNoList &all)
{
    TSrtDeleteEmptyExecuter executer(&table);
    executer.SetIncludeWhiteSpace(true);
    executer.SetRecNos(all);
    executer.DeleteEmptySubTitle();
}

void Renumber(TSrtSubTitleDataTable &table, const TRecNoList &)
{
    TResetNosExecuter(&table).ResetNos();
}

void AddThousand(TSrtSubTitleDataTable &table, const TRecNoList &)
{
    // Integer division picks the middle record; 101 records give record 50.
    table.SetRecNo(table.RecordCount() / 2);
    TSrtAddRecordExecuter(&table).AppendMultiAfterCurrent(1000);
}

const QList<TOperationCase> &OperationCases()
{
    // Built once and shared by MeasureOperations and AddOperationBenchmarks, so every measured row
    // has a matching budget; the list order is the report order.
    static const QList<TOperationCase> cases = {
        {QStringLiteral("shift all"), Shift, {}},
        {QStringLiteral("resize all starts"), ResizeStart, {}},
        {QStringLiteral("scale all"), Scale, {}},
        {QStringLiteral("move all to player time"), MoveToPlayer, {}},
        {QStringLiteral("add affix to all"), AddAffix, {}},
        {QStringLiteral("remove affix from all"), RemoveAffix, AddAffix},
        {QStringLiteral("delete n characters of all"), DeleteCharacters, {}},
        {QStringLiteral("trim all"), Trim, {}},
        {QStringLiteral("delete empty (a tenth)"), DeleteEmpty, BlankEveryTenth},
        {QStringLiteral("renumber all"), Renumber, {}},
        {QStringLiteral("add 1,000 after current"), AddThousand, {}},
    };
    return cases;
}

void MeasureOperations(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    const TSrtSubTitleDataTable &loaded = *file.SrtData()->SrtSubTitle();
    // Numbers come from the loaded table and are reused for every case, including those whose
    // Prepare changes the copy.
    TRecNoList all;
    for (int recNo = 1; recNo <= loaded.RecordCount(); ++recNo)
        all.append(recNo);
    TSrtSubTitleDataTable table;
    for (const TOperationCase &operation : OperationCases()) {
        // Wraps Prepare because most cases leave it empty, and calling an empty std::function
        // throws.
        const auto prepare = [&](TSrtSubTitleDataTable &copy) {
            if (operation.Prepare)
                operation.Prepare(copy, all);
        };
        const double ms = MedianOnCopies(context, loaded, table,
                                         [&](TSrtSubTitleDataTable &copy) { operation.Run(copy, all); }, prepare);
        context.Report.AddMs(context.Size, operation.Row, ms);
    }
}

// The lookups the player's timers make several times a second, at positions spread over
// the file, on an unchanged table; and once right after a change, when the lookup has to
// read the table again.
void MeasureLookups(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    TSrtSubTitleDataTable &table = *file.SrtData()->SrtSubTitle();
    TSrtTimeExecuter times(&table);
    // The lookup range runs up to the last record's end time, in seconds.
    const double length = times.GetTimeSeconds(table.ValueAt(table.RecordCount(), SrtTable::FieldTimeTo).Text());
    TSrtTimeLocateExecuter locate(&table);
    constexpr int Calls = 2000;
    qint64 shown = 0;
    auto lookup = [&](int i) {
        // 7919 shares no factor with 2000, so i from 0 to 1999 reaches each of the 2000 fractions
        // once, scattered: i = 1 gives 1919/2000 of the length, i = 2 gives 1838/2000.
        const double seconds = length * ((i * 7919) % Calls) / Calls;
        locate.LocateTime(seconds);
        // Summing the shown text sizes gives the lookups a result that is used later; a zero sum
        // produces the note at the end.
        shown += locate.GetDisplayingSubtitle(seconds).size();
    };
    // One untimed call before the runs.
    lookup(0);
    std::vector<qint64> samples;
    for (int run = 0; run < context.Runs; ++run)
        samples.push_back(ElapsedNs([&] {
            for (int i = 0; i < Calls; ++i)
                lookup(i);
        }) / Calls);
    context.Report.AddMs(context.Size, LookupRow, MedianMs(std::move(samples)));

    std::vector<qint64> afterChange;
    for (int run = 0; run < context.Runs; ++run) {
        // Each run appends a dot to the middle record so that the table has just changed before
        // the one timed lookup.
        table.SetRecNo(table.RecordCount() / 2);
        table.Edit();
        table.SetCurrentContent(table.CurrentContent() + QLatin1Char('.'));
        table.Post();
        afterChange.push_back(ElapsedNs([&] { lookup(run); }));
    }
    context.Report.AddMs(context.Size, LookupAfterChangeRow, MedianMs(std::move(afterChange)));
    if (shown == 0)
        context.Report.AddNote(QStringLiteral("lookups at %1 subtitles showed no text").arg(context.Size));
}

} // namespace

void AddOperationBenchmarks(TBenchRegistry &registry)
{
    // Two sections: the editing commands and the lookups.
    registry.AddSection({QStringLiteral("editing operations"), MeasureOperations});
    registry.AddSection({QStringLiteral("player-time lookups"), MeasureLookups});
    for (const TOperationCase &operation : OperationCases())
        registry.AddBudget({operation.Row + QStringLiteral(" <= load"), operation.Row, LoadRow, 1.0});
    // A lookup may cost at most 1/200 of the load; a 400 ms load allows 2 ms.
    registry.AddBudget({LookupRow + QStringLiteral(" <= load / 200"), LookupRow, LoadRow, 1.0 / 200});
}
