#pragma once

#include "core/SrtSubTitleDataTable.h"
#include "core/UserRegex.h"
#include "operations/RunWatch.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

// How long one find, replace or filter may spend matching a regular expression, and who may
// stop it. Each match is bounded on its own (TUserRegex), but a pattern that runs into that
// bound on every record of a large file would still take half a minute. Unwatched, the run
// stops when its time is spent; watched (TRunWatch), it runs off the starting thread until it
// ends or the user cancels it. Either way it stops before it has changed anything, and says why.
class TRegexRunLimit {
public:
    static constexpr int DefaultBudgetMs = 2000;
    // For a run that only the user stops.
    static constexpr int NoBudget = -1;

    TRegexRunLimit(int budgetMs, TRunWatch *watch = nullptr);

    // Counts one record done; whether the run must stop there. Any thread.
    bool Tick() const;
    // Throws the user's message for a run that was stopped: EStoppedRun, or ECancelledRun
    // when the user cancelled it.
    [[noreturn]] void Fail() const;
    TRunWatch *Watch() const { return FWatch; }

    // Tests each text once and tells which match; throws when the run is stopped first. Run
    // before a filter or a replacement changes anything.
    std::vector<bool> Scan(const QStringList &texts, const TUserRegex &regex) const;
    // The texts of the table's view, by record number - 1, read without moving the cursor.
    static QStringList ViewTexts(const TSrtSubTitleDataTable &table);

private:
    QElapsedTimer FTimer;
    int FBudgetMs;
    TRunWatch *FWatch;
};
