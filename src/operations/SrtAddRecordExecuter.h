#pragma once

#include "operations/SrtActionExecuter.h"

// Adds blank subtitles of no length next to the current one: appended ones sit at its end
// time, inserted ones at its start time, so the time order puts them after or before it.
class TSrtAddRecordExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    void AppendAfterCurrent() { AppendMultiAfterCurrent(1); }
    void AppendMultiAfterCurrent(int recordNumber);
    void InsertBeforeCurrent() { InsertMultiBeforeCurrent(1); }
    void InsertMultiBeforeCurrent(int recordNumber);

private:
    void AddRecords(int recordNumber, bool append);
};
