#include "BenchRegistry.h"
#include "TableRuns.h"
#include "BenchTimer.h"

#include "formats/SrtSubTitleFile.h"
#include "operations/SrtFilterExecuter.h"
#include "operations/SrtFindReplaceExecuter.h"
#include "operations/SrtChineseConvertExecuter.h"
#include "operations/SrtCombineExecuter.h"
#include "operations/SrtSplitExecuter.h"

#include <functional>
#include <optional>

namespace {


// One search command on the loaded file. Run returns a count that shows the command did its
// work (records visible, found, changed or made); Fits tells whether the count is right for a
// table of that many records, Expect says in words what it should be.
struct TSearchCase {
    QString Row;
    std::function<int(TSrtSubTitleDataTable &)> Run;
    std::function<bool(int count, int size)> Fits;
    QString Expect;
    // Brings the copy to where the command starts, outside the timing; none for most.
    std::function<void(TSrtSubTitleDataTable &)> Prepare = {};
};

bool Some(int count, int size) { return count > 0 && count < size; }

// Filters with a word of the generated texts: the view is built when the filter is switched
// on, so the count afterwards costs nothing.
int FilterBy(TSrtSubTitleDataTable &table, FilterMode mode, const QString &text)
{
    TFilterExecuter executer(&table);
    executer.SetMode(mode);
    executer.SetFindText(text);
    executer.FilterSubTitle();
    return table.RecordCount();
}

// A text no subtitle holds, searched from the first record: every record is tested.
int FindNothing(TSrtSubTitleDataTable &table)
{
    table.First();
    TFindReplaceExecuter executer(&table);
    executer.SetFindText(QStringLiteral("no such text"));
    return executer.FindNext() ? 1 : 0;
}

// "o" is in most English words of the generated texts; case is ignored, the harder search.
int ReplaceMany(TSrtSubTitleDataTable &table)
{
    int changed = 0;
    table.SetAfterPost([&](TDataTable &) { ++changed; });
    TFindReplaceExecuter executer(&table);
    executer.SetFindText(QStringLiteral("O"));
    executer.ReplaceAll(QStringLiteral("0"));
    table.SetAfterPost({});
    return changed;
}

// The same with a simple regular expression and a group reference in the replacement.
int ReplaceManyByRegex(TSrtSubTitleDataTable &table)
{
    int changed = 0;
    table.SetAfterPost([&](TDataTable &) { ++changed; });
    TFindReplaceExecuter executer(&table);
    executer.SetMode(fdRegExp);
    executer.SetFindText(QStringLiteral("O(\\w)"));
    executer.ReplaceAll(QStringLiteral("0$1"));
    table.SetAfterPost({});
    return changed;
}

// Every record from one form of Chinese to another, words included: OpenCC's tables on every
// text, then a post of each text that changed.
int ConvertAll(TSrtSubTitleDataTable &table, TChineseConversion conversion)
{
    int changed = 0;
    table.SetAfterPost([&](TDataTable &) { ++changed; });
    const TRecNoList all = table.GetAllRecNos();
    TSrtChineseConvertExecuter executer(&table);
    executer.SetConversion(conversion);
    executer.SetRecNos(all);
    executer.ConvertChinese();
    table.SetAfterPost({});
    return changed;
}

// A conversion row; one back to simplified Chinese starts from the file converted the other
// way, untimed, since the generated texts are simplified.
TSearchCase ConversionCase(const QString &row, TChineseConversion conversion,
                           std::optional<TChineseConversion> from = std::nullopt)
{
    TSearchCase search{row, [conversion](TSrtSubTitleDataTable &table) { return ConvertAll(table, conversion); },
                       [](int count, int size) { return count > size / 4; }, QStringLiteral("over a quarter")};
    if (from)
        search.Prepare = [conversion = *from](TSrtSubTitleDataTable &table) { ConvertAll(table, conversion); };
    return search;
}

int CombineAll(TSrtSubTitleDataTable &table)
{
    TRecNoList all;
    all.reserve(table.RecordCount());
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        all.append(recNo);
    TSrtCombineExecuter executer(&table);
    executer.SetRecNos(all);
    executer.CombineSingleLine();
    return table.RecordCount();
}

int SplitThousand(TSrtSubTitleDataTable &table)
{
    QStringList pieces;
    for (int i = 0; i < 1000; ++i)
        pieces.append(QStringLiteral("piece %1").arg(i));
    const int before = table.RecordCount();
    table.SetRecNo(before / 2);
    TSrtSplitExecuter executer(&table);
    executer.SetSplitedSubs(pieces);
    executer.SplitCurrent();
    return table.RecordCount() - before + 1;
}

const QList<TSearchCase> &SearchCases()
{
    static const QList<TSearchCase> cases = {
        {QStringLiteral("filter include"),
         [](TSrtSubTitleDataTable &table) { return FilterBy(table, fmInclude, QStringLiteral("coffee")); },
         Some, QStringLiteral("some, not all")},
        {QStringLiteral("filter starts with"),
         [](TSrtSubTitleDataTable &table) { return FilterBy(table, fmStartsWith, QString::fromUtf8("我们")); },
         Some, QStringLiteral("some, not all")},
        {QStringLiteral("filter ends with"),
         [](TSrtSubTitleDataTable &table) { return FilterBy(table, fmEndsWith, QString::fromUtf8("。")); },
         Some, QStringLiteral("some, not all")},
        {QStringLiteral("find next, no match"), FindNothing, [](int count, int) { return count == 0; },
         QStringLiteral("none")},
        {QStringLiteral("replace all (many records)"), ReplaceMany,
         [](int count, int size) { return count > size / 4; }, QStringLiteral("over a quarter")},
        {QStringLiteral("filter regex"),
         [](TSrtSubTitleDataTable &table) { return FilterBy(table, fmRegExp, QStringLiteral("^\\p{Han}+\\P{Han}")); },
         Some, QStringLiteral("some, not all")},
        {QStringLiteral("replace all regex (many records)"), ReplaceManyByRegex,
         [](int count, int size) { return count > size / 4; }, QStringLiteral("over a quarter")},
        ConversionCase(QStringLiteral("simplified to Taiwan Chinese, all"), ccSimplifiedToTaiwan),
        ConversionCase(QStringLiteral("Taiwan to simplified Chinese, all"), ccTaiwanToSimplified, ccSimplifiedToTaiwan),
        ConversionCase(QStringLiteral("simplified to traditional Chinese, all"), ccSimplifiedToTraditional),
        ConversionCase(QStringLiteral("traditional to simplified Chinese, all"), ccTraditionalToSimplified,
                       ccSimplifiedToTraditional),
        ConversionCase(QStringLiteral("simplified to Hong Kong Chinese, all"), ccSimplifiedToHongKong),
        ConversionCase(QStringLiteral("Hong Kong to simplified Chinese, all"), ccHongKongToSimplified,
                       ccSimplifiedToHongKong),
        {QStringLiteral("combine all into one line"), CombineAll, [](int count, int) { return count == 1; },
         QStringLiteral("one record left")},
        {QStringLiteral("split one into 1,000"), SplitThousand, [](int count, int) { return count == 1000; },
         QStringLiteral("1000 pieces")},
    };
    return cases;
}

void MeasureSearches(const TBenchContext &context)
{
    TSrtSubTitleFile file;
    file.LoadFromFile(context.SrtPath);
    const TSrtSubTitleDataTable &loaded = *file.SrtData()->SrtSubTitle();
    TSrtSubTitleDataTable table;
    for (const TSearchCase &search : SearchCases()) {
        int count = 0;
        const double ms = MedianOnCopies(context, loaded, table, [&](TSrtSubTitleDataTable &copy) { count = search.Run(copy); },
                                         search.Prepare);
        context.Report.AddMs(context.Size, search.Row, ms);
        if (!search.Fits(count, loaded.RecordCount()))
            context.Report.AddNote(QStringLiteral("%1 at %2 subtitles: count %3, expected %4")
                                       .arg(search.Row).arg(context.Size).arg(count).arg(search.Expect));
    }
}

} // namespace

void AddSearchBenchmarks(TBenchRegistry &registry)
{
    registry.AddSection({QStringLiteral("find, replace, filter, combine, split"), MeasureSearches});
    for (const TSearchCase &search : SearchCases())
        registry.AddBudget({search.Row + QStringLiteral(" <= 2 x load"), search.Row, LoadRow, 2.0});
}
