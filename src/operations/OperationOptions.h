#pragma once

// The options the editing operations take from the window's dialogs and ribbon controls.

enum TSrtTimeMoveDirection { tmdBackward, tmdForward };

enum FilterMode { fmInclude, fmStartsWith, fmEndsWith };

enum FindMode { fdInclude, fdStartsWith, fdEndsWith };

// Which times a merged subtitle ends up with.
enum TSrtTimeMergeMode {
    tgmEditingTime,     // its own
    tgmImportingTime,   // the imported subtitle's
    tgmMidTime          // halfway between the two
};

// Where the imported text goes.
enum MergePosition {
    mpInsertBefore,
    mpAppendAfter
};
