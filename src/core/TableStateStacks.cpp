/*
 * Saves and restores a table's record number, bookmark and filter on three separate stacks. Each
 * restore pops the newest entry of its own kind.
 */
#include "core/TableStateStacks.h"

#include "core/DataTable.h"
#include "core/Errors.h"

namespace {

// Pops the top entry, or throws EDataTableError with the given message when the stack is empty, so
// an unpaired restore fails instead of going on.
template <typename T>
T Pop(QStack<T> &stack, const char *unpaired)
{
    if (stack.isEmpty())
        throw EDataTableError(QString::fromLatin1(unpaired));
    return stack.pop();
}

} // namespace

void TTableStateStacks::RememberPosition(const TDataTable &table)
{
    FSavedRecNos.push(table.RecNo());
}

void TTableStateStacks::ReturnRememberedPosition(TDataTable &table)
{
    const int recNo = Pop(FSavedRecNos, "ReturnRememberedPosition without RememberPosition");
    // A number outside 1 to RecordCount, such as 5 when the view now holds 3 records, is dropped
    // and the cursor stays where it is.
    if (recNo >= 1 && recNo <= table.RecordCount())
        table.SetRecNo(recNo);
}

void TTableStateStacks::RememberBookmark(const TDataTable &table)
{
    FSavedBookmarks.push(table.GetBookmark());
}

void TTableStateStacks::ReturnRememberedBookmark(TDataTable &table)
{
    table.GotoBookmark(Pop(FSavedBookmarks, "ReturnRememberedBookmark without RememberBookmark"));
}

void TTableStateStacks::BackupFilter(const TDataTable &table)
{
    FBackupedFilterParams.push(TFilterParams{table.FilterOptions(), table.Filter(), table.Filtered()});
}

void TTableStateStacks::RestoreFilter(TDataTable &table)
{
    const TFilterParams params = Pop(FBackupedFilterParams, "RestoreFilter without BackupFilter");
    // Options and text go back before Filtered, so filtering is switched on with the saved text
    // and options already in place.
    table.SetFilterOptions(params.FilterOptions);
    table.SetFilter(params.Filter);
    table.SetFiltered(params.Filtered);
}
