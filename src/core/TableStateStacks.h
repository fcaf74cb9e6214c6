#pragma once

#include "core/TableTypes.h"

#include <QStack>

class TDataTable;

// The three last-in, first-out stacks of a table through which an operation puts the cursor,
// a bookmarked record or the filter back as they were. A pop without a push is a program
// error and throws EDataTableError.
class TTableStateStacks {
public:
    void RememberPosition(const TDataTable &table);
    // Goes back to the remembered record number when the view still has it.
    void ReturnRememberedPosition(TDataTable &table);
    void RememberBookmark(const TDataTable &table);
    void ReturnRememberedBookmark(TDataTable &table);
    void BackupFilter(const TDataTable &table);
    void RestoreFilter(TDataTable &table);

    int SavedPositionCount() const { return FSavedRecNos.size(); }
    int SavedBookmarkCount() const { return FSavedBookmarks.size(); }
    int BackupedFilterCount() const { return FBackupedFilterParams.size(); }

private:
    QStack<int> FSavedRecNos;
    QStack<TBookmark> FSavedBookmarks;
    QStack<TFilterParams> FBackupedFilterParams;
};
