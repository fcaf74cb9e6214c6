#pragma once

#include "core/SrtSubTitleDataTable.h"
#include "core/UserRegex.h"

#include <QElapsedTimer>

#include <vector>

// How long one find, replace or filter may spend matching a regular expression before it
// gives up. Each match is bounded on its own (TUserRegex), but a pattern that runs into that
// bound on every record of a large file would still hold the window for half a minute; the run
// stops instead, before it has changed anything, and says why.
class TRegexRunLimit {
public:
    static constexpr int DefaultBudgetMs = 2000;

    explicit TRegexRunLimit(int budgetMs) : FBudgetMs(budgetMs) { FTimer.start(); }

    bool IsSpent() const { return FTimer.nsecsElapsed() > qint64(FBudgetMs) * 1000000; }
    // Throws the user's message for a run that was stopped.
    [[noreturn]] void Fail() const;

    // Tests every record of the table's view once, without moving the cursor, and tells which
    // match, by record number - 1; throws when the time is spent first. Run before a filter or
    // a replacement changes anything.
    std::vector<bool> ScanView(const TSrtSubTitleDataTable &table, const TUserRegex &regex) const;

private:
    QElapsedTimer FTimer;
    int FBudgetMs;
};
