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
// pattern too costly for the file is refused first, by its time even when the user watches,
// since the table's own pass costs about as long again and cannot be cancelled.
void TFilterExecuter::CheckAffordable(const TUserRegex &regex)
{
    const TRegexRunLimit limit(FRegexBudgetMs, FRunWatch);
    limit.Scan(AllTexts(), regex);
}

QStringList TFilterExecuter::AllTexts()
{
    TSrtSubTitleDataTable &table = Table();
    if (!table.Filtered())
        return TRegexRunLimit::ViewTexts(table);
    TControlsDisabled controls(table);
    // The bookmark is returned after the filter is back: the cursor stays where it was.
    TBookmarkRemembered bookmark(table);
    TFilterBackedUp filter(table);
    table.ClearFilter();
    return TRegexRunLimit::ViewTexts(table);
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
