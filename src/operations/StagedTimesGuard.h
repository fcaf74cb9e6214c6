#pragma once

#include "core/SrtSubTitleDataTable.h"

#include <exception>

// Drops the staged times of a walk that fails before it applies them. Left in the staging
// fields, they would be applied by the next command that moves times, to records it never
// listed.
class TStagedTimesGuard {
public:
    explicit TStagedTimesGuard(TSrtSubTitleDataTable &table)
        : FTable(table), FUncaught(std::uncaught_exceptions()) {}
    TStagedTimesGuard(const TStagedTimesGuard &) = delete;
    TStagedTimesGuard &operator=(const TStagedTimesGuard &) = delete;

    ~TStagedTimesGuard()
    {
        if (std::uncaught_exceptions() <= FUncaught)
            return;
        try {
            FTable.DiscardTmpTimes();
        } catch (...) {
            // The first error is the one the user sees.
        }
    }

private:
    TSrtSubTitleDataTable &FTable;
    int FUncaught;
};
