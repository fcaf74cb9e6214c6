#pragma once

#include "core/DataTable.h"

#include <exception>
#include <utility>

// Scope guards for the table's paired calls. The closing call runs on every way out of the
// scope. On the normal way an error of the closing call reaches the caller; while another
// error is already unwinding the stack, the closing call still runs and its own error is
// dropped so that the first one is what the user sees.
template <void (TDataTable::*Open)(), void (TDataTable::*Close)()>
class TTableGuard {
public:
    explicit TTableGuard(TDataTable &table) : FTable(&table), FUncaught(std::uncaught_exceptions())
    {
        (table.*Open)();
    }
    TTableGuard(TTableGuard &&other) noexcept
        : FTable(std::exchange(other.FTable, nullptr)), FUncaught(other.FUncaught) {}
    TTableGuard(const TTableGuard &) = delete;
    TTableGuard &operator=(const TTableGuard &) = delete;
    TTableGuard &operator=(TTableGuard &&) = delete;

    ~TTableGuard() noexcept(false)
    {
        if (!FTable)
            return;
        TDataTable *table = std::exchange(FTable, nullptr);
        if (std::uncaught_exceptions() > FUncaught) {
            try {
                table->Cancel();   // a half-made change is not kept after a failure
                (table->*Close)();
            } catch (...) {
            }
            return;
        }
        (table->*Close)();
    }

private:
    TDataTable *FTable;
    int FUncaught;
};

using TControlsDisabled = TTableGuard<&TDataTable::DisableControls, &TDataTable::EnableControls>;
using TPositionRemembered = TTableGuard<&TDataTable::RememberPosition, &TDataTable::ReturnRememberedPosition>;
using TBookmarkRemembered = TTableGuard<&TDataTable::RememberBookmark, &TDataTable::ReturnRememberedBookmark>;
using TFilterBackedUp = TTableGuard<&TDataTable::BackupFilter, &TDataTable::RestoreFilter>;
using TIndexDisabled = TTableGuard<&TDataTable::DisableIndexFieldNames, &TDataTable::EnableIndexFieldNames>;
