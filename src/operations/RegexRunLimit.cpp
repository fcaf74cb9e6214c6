#include "operations/RegexRunLimit.h"

#include "core/Errors.h"

void TRegexRunLimit::Fail() const
{
    throw ECuemillError(QStringLiteral("正则表达式过于复杂：匹配超过 %1 秒仍未完成，已停止，字幕没有改变。请简化表达式。")
                            .arg(FBudgetMs / 1000.0, 0, 'g', 3));
}

void TRegexRunLimit::ScanView(const TSrtSubTitleDataTable &table, const TUserRegex &regex) const
{
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        regex.Matches(table.ValueAt(recNo, SrtTable::FieldContent).Text());
        if (IsSpent())
            Fail();
    }
}
