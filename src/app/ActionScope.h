#pragma once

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
