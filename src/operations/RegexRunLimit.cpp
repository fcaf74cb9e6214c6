#include "operations/RegexRunLimit.h"

#include "core/Errors.h"
#include <QCoreApplication>

void TRegexRunLimit::Fail() const
{
    throw ECuemillError(QCoreApplication::translate("TRegexRunLimit", "正则表达式过于复杂：匹配超过 %1 秒仍未完成，已停止，字幕没有改变。请简化表达式。")
                            .arg(FBudgetMs / 1000.0, 0, 'g', 3));
}

std::vector<bool> TRegexRunLimit::ScanView(const TSrtSubTitleDataTable &table, const TUserRegex &regex) const
{
    std::vector<bool> matches(size_t(table.RecordCount()));
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        matches[size_t(recNo - 1)] = regex.Matches(table.ValueAt(recNo, SrtTable::FieldContent).Text());
        if (IsSpent())
            Fail();
    }
    return matches;
}
