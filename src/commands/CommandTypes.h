#pragma once

// What the window passes down to the commands: the operations' options and the range of
// records a command works on. The window needs no operation header besides this.
#include "operations/OperationOptions.h"
#include "operations/TextChange.h"

// The range of records a command works on, turned into a record-number list by the window.
enum ActionScope {
    asCurrent,
    asSelected,
    asEntire,
    asFirstToCurrent,
    asCurrentToLast,
    asCurrentAndPrev,
    asCurrentAndNext,
};
