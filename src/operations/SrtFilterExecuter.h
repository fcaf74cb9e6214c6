#pragma once

#include "operations/OperationOptions.h"
#include "operations/RegexRunLimit.h"
#include "operations/SrtActionExecuter.h"

// Shows only the subtitles whose text contains, starts with or ends with a given text, or holds
// a match of a regular expression, through the table's own filter. In the first three modes a
// "%" in the text is a wildcard for any run of characters; every other character, quotes
// included, stands for itself. An invalid regular expression throws before the filter changes.
class TFilterExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    FilterMode Mode() const { return FMode; }
    void SetMode(FilterMode mode) { FMode = mode; }
    QString FindText() const { return FFindText; }
    void SetFindText(const QString &findText) { FFindText = findText; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive) { FCaseSensitive = caseSensitive; }
    // How long a regular expression may take over the records before the filter is refused
    // (TRegexRunLimit).
    void SetRegexBudgetMs(int budgetMs) { FRegexBudgetMs = budgetMs; }
    // Who follows the test of a regular expression over the records and may cancel it.
    void SetRunWatch(TRunWatch *watch) { FRunWatch = watch; }

    void FilterSubTitle();

    // The expression FilterSubTitle sets: content LIKE 'pattern' (content REGEXP 'pattern' for
    // a regular expression), quotes doubled.
    static QString FilterExpression(FilterMode mode, const QString &findText);

private:
    void CheckAffordable(const TUserRegex &regex);
    // The texts of every record, filtered out or not.
    QStringList AllTexts();

    FilterMode FMode = fmInclude;
    QString FFindText;
    bool FCaseSensitive = false;
    int FRegexBudgetMs = TRegexRunLimit::DefaultBudgetMs;
    TRunWatch *FRunWatch = nullptr;
};
