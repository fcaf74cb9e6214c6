/*
 * Tick adds one record to the watch and reports a cancel or a spent budget. Scan tests each text
 * under RunWatched and stops early when Tick says so. Fail then throws the matching exception.
 */
#include "operations/RegexRunLimit.h"

#include "core/Errors.h"
#include <QCoreApplication>

TRegexRunLimit::TRegexRunLimit(int budgetMs, TRunWatch *watch) : FBudgetMs(budgetMs), FWatch(watch)
{
    FTimer.start();
}

bool TRegexRunLimit::Tick() const
{
    if (FWatch) {
        FWatch->AddDone(1);
        if (FWatch->IsCancelled())
            return true;
    }
    // The budget is in ms and the timer in ns: 2000 ms allows 2,000,000,000 ns. NoBudget never
    // times out.
    return FBudgetMs != NoBudget && FTimer.nsecsElapsed() > qint64(FBudgetMs) * 1000000;
}

void TRegexRunLimit::Fail() const
{
    if (FWatch && FWatch->IsCancelled())
        throw ECancelledRun(QCoreApplication::translate("TRegexRunLimit", "正则表达式的匹配已取消，字幕没有改变。"));
    throw EStoppedRun(QCoreApplication::translate("TRegexRunLimit", "正则表达式过于复杂：匹配超过 %1 秒仍未完成，已停止，字幕没有改变。请简化表达式。")
                            .arg(FBudgetMs / 1000.0, 0, 'g', 3));
}

std::vector<bool> TRegexRunLimit::Scan(const QStringList &texts, const TUserRegex &regex) const
{
    std::vector<bool> matches(size_t(texts.size()));
    bool stopped = false;
    RunWatched(FWatch, texts.size(), [&] {
        for (qsizetype i = 0; i < texts.size() && !stopped; ++i) {
            matches[size_t(i)] = regex.Matches(texts[i]);
            // A stop after the last text is ignored, because every result is in by then.
            stopped = Tick() && i + 1 < texts.size();
        }
    });
    // This runs after RunWatched has returned, so the exception is thrown on the starting thread.
    if (stopped)
        Fail();
    return matches;
}

QStringList TRegexRunLimit::ViewTexts(const TSrtSubTitleDataTable &table)
{
    QStringList texts;
    texts.reserve(table.RecordCount());
    // Record numbers start at 1, so record n is at index n − 1.
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        texts.append(table.ValueAt(recNo, SrtTable::FieldContent).Text());
    return texts;
}
