#include "operations/SrtFilterExecuter.h"

#include "core/Errors.h"
#include "core/UserRegex.h"
#include "operations/RegexRunLimit.h"

namespace {

QString Pattern(FilterMode mode, const QString &findText)
{
    const QString wildcard = QStringLiteral("%");
    switch (mode) {
    case fmStartsWith: return findText + wildcard;
    case fmEndsWith: return wildcard + findText;
    case fmRegExp: return findText;
    case fmInclude: break;
    }
    return wildcard + findText + wildcard;
}

// A text literal of the filter language: the only character with a meaning inside the quotes
// is the quote itself, which is written twice.
QString Quoted(QString text)
{
    const QChar quote = u'\'';
    return quote + text.replace(quote, QStringLiteral("''")) + quote;
}

} // namespace

QString TFilterExecuter::FilterExpression(FilterMode mode, const QString &findText)
{
    const QString op = mode == fmRegExp ? QStringLiteral(" REGEXP ") : QStringLiteral(" LIKE ");
    return SrtTable::FieldNameContent + op + Quoted(Pattern(mode, findText));
}

// The table tests every record itself, filtered out or not, and cannot stop half-way: a
// pattern too costly for the file is refused first. One that passes costs the table about as
// long again.
void TFilterExecuter::CheckAffordable(const TUserRegex &regex)
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    const TRegexRunLimit limit(FRegexBudgetMs);
    if (!table.Filtered()) {
        limit.ScanView(table, regex);
        return;
    }
    // The bookmark is returned after the filter is back: a refused filter leaves the cursor.
    TBookmarkRemembered bookmark(table);
    TFilterBackedUp filter(table);
    table.ClearFilter();
    limit.ScanView(table, regex);
}

void TFilterExecuter::FilterSubTitle()
{
    if (FMode == fmRegExp) {
        const TUserRegex regex(FFindText, FCaseSensitive);
        if (!regex.IsValid())
            throw ECuemillError(regex.ErrorMessage());
        CheckAffordable(regex);
    }
    TSrtSubTitleDataTable &table = Table();
    // Options, expression and switch each rebuild the view; the grid repaints once.
    TControlsDisabled controls(table);
    table.SetFilterOptions(FCaseSensitive ? TFilterOptions() : TFilterOptions(TFilterOption::foCaseInsensitive));
    table.SetFilter(FilterExpression(FMode, FFindText));
    table.SetFiltered(true);
}
