#pragma once

#include "operations/OperationOptions.h"
#include "operations/RegexRunLimit.h"
#include "operations/SrtActionExecuter.h"
#include "core/UserRegex.h"

#include <QStringList>

#include <optional>

// Finds subtitles whose text contains, starts with or ends with a text, in the current view,
// and replaces that text in them. The search text is literal. Without case sensitivity a
// record matches ignoring the case of A to Z only, while the replacement inside a matching
// record ignores case by the full Unicode rules. In fdRegExp mode the search text is a
// regular expression (TUserRegex), found anywhere in a record and replaced with group
// references expanded; an invalid one makes every method throw before anything moves.
class TFindReplaceExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    FindMode Mode() const { return FMode; }
    void SetMode(FindMode mode) { FMode = mode; FRegex.reset(); }
    QString FindText() const { return FFindText; }
    void SetFindText(const QString &findText) { FFindText = findText; FRegex.reset(); }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive) { FCaseSensitive = caseSensitive; FRegex.reset(); }
    // How long a run may spend matching a regular expression before it stops (TRegexRunLimit).
    void SetRegexBudgetMs(int budgetMs) { FRegexBudgetMs = budgetMs; }
    // Who follows a regular expression's run over the records and may cancel it; a watched
    // run has no time limit, the user decides when it has taken too long.
    void SetRunWatch(TRunWatch *watch) { FRunWatch = watch; }

    // Each returns whether a matching record was found and leaves the cursor on it; a failed
    // search leaves the cursor on the record number it had.
    bool FindFirst();
    bool FindLast();
    bool FindPrior();
    bool FindNext();
    bool FindCurrentOrNext();

    bool ReplaceCurrent(const QString &replaceText);
    bool ReplaceAll(const QString &replaceText);

private:
    enum TStart { stFirst, stLast, stCurrent, stNext, stPrior };

    bool Search(TStart start);
    bool SearchByRegex(TStart start);
    static bool IsForward(TStart start);
    int FirstRecNoToTest(TStart start);
    bool MoveToStart(TStart start);
    bool IsCurrentMatched();
    // The compiled expression of fdRegExp mode; throws ECuemillError when it is invalid.
    const TUserRegex &Regex();
    QString ReplacedText(const QString &text, const QString &replaceText);
    // Replaces in the current record; false when the change took it out of a user's filter.
    bool ReplaceInCurrent(const QString &replaceText);
    // Where to go on after a replacement: from the following record when the changed one
    // left the view, else from the one after it.
    bool FindAfterReplaced(bool stillInView, int changedRecNo);
    // The records of the view that match, by number, with their texts replaced.
    struct TListedReplacements {
        TRecNoList RecNos;
        QStringList Texts;
    };
    TListedReplacements ListReplacements(const QString &replaceText);
    TListedReplacements ListRegexReplacements(const QString &replaceText);

    FindMode FMode = fdInclude;
    QString FFindText;
    bool FCaseSensitive = false;
    std::optional<TUserRegex> FRegex;
    int FRegexBudgetMs = TRegexRunLimit::DefaultBudgetMs;
    TRunWatch *FRunWatch = nullptr;
};
