#include "BenchRegistry.h"
#include "TableRuns.h"

#include "formats/SrtSubTitleFile.h"
#include "operations/SrtFileNoMergeExecuter.h"
#include "operations/SrtFileSequenceMergeExecuter.h"
#include "operations/SrtFileTimeFromMergeExecuter.h"

#include <functional>
#include <memory>

namespace {


// One merge of the generated file into a table holding that same file: each subtitle finds
// its partner in every pairing, as a translation with the same timing would. The budgeted
// rows use the merge dialog's defaults; the midpoint row shows what moving every time adds.
struct TMergeCase {
    QString Row;
    std::function<std::unique_ptr<TFileMergeExecuterBase>(TSrtSubTitleDataTable *)> Create;
    TSrtTimeMergeMode TimeMode;
    bool Budgeted = true;
};

const QList<TMergeCase> &MergeCases()
{
    static const QList<TMergeCase> cases = {
        {QStringLiteral("merge by sequence"),
         [](TSrtSubTitleDataTable *table) { return std::make_unique<TFileSequenceMergeExecuter>(table); },
         tgmEditingTime},
        {QStringLiteral("merge by number"),
         [](TSrtSubTitleDataTable *table) { return std::make_unique<TFileNoMergeExecuter>(table); },
         tgmEditingTime},
        {QStringLiteral("merge by start time"),
         [](TSrtSubTitleDataTable *table) { return std::make_unique<TFileTimeFromMergeExecuter>(table); },
         tgmEditingTime},
        {QStringLiteral("merge by sequence, mid times"),
         [](TSrtSubTitleDataTable *table) { return std::make_unique<TFileSequenceMergeExecuter>(table); },
         tgmMidTime, false},
    };
    return cases;
}

// The records whose text is not the original one twice, joined by a line break.
int UnmergedRecords(const TSrtSubTitleDataTable &merged, const TSrtSubTitleDataTable &original)
{
    int unmerged = 0;
    for (int recNo = 1; recNo <= original.RecordCount(); ++recNo) {
        const QString &text = original.ValueAt(recNo, SrtTable::FieldContent).Text();
        if (merged.ValueAt(recNo, SrtTable::FieldContent).Text() != text + SrtTable::LineBreak + text)
            ++unmerged;
    }
    return unmerged;
}

void MeasureMerges(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    const TSrtSubTitleDataTable &loaded = *file.SrtData()->SrtSubTitle();
    TSrtSubTitleDataTable table;
    for (const TMergeCase &merge : MergeCases()) {
        const double ms = MedianOnCopies(context, loaded, table, [&](TSrtSubTitleDataTable &copy) {
            std::unique_ptr<TFileMergeExecuterBase> executer = merge.Create(&copy);
            executer->SetTimeMergeMode(merge.TimeMode);
            executer->SetSeparator(SrtTable::LineBreak);
            executer->SetMergePosition(mpAppendAfter);
            executer->SetImportFileName(context.SrtPath);
            executer->Merge();
        });
        context.Report.AddMs(context.Size, merge.Row, ms);
        if (const int unmerged = UnmergedRecords(table, loaded))
            context.Report.AddNote(QStringLiteral("%1 at %2 subtitles: %3 records not merged as expected")
                                       .arg(merge.Row).arg(context.Size).arg(unmerged));
    }
}

} // namespace

void AddMergeBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("merge import"), MeasureMerges});
    for (const TMergeCase &merge : MergeCases())
        if (merge.Budgeted)
            registry.AddBudget({merge.Row + QStringLiteral(" <= 2 x load"), merge.Row, LoadRow, 2.0});
}
