#pragma once

// The options the editing operations take from the window's dialogs and ribbon controls.

enum TSrtTimeMoveDirection { tmdBackward, tmdForward };

// The last of each is a regular expression found anywhere in the text (see TUserRegex).
enum FilterMode { fmInclude, fmStartsWith, fmEndsWith, fmRegExp };

enum FindMode { fdInclude, fdStartsWith, fdEndsWith, fdRegExp };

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

// Which way Chinese text is converted between its simplified and traditional forms. The
// Taiwan and Hong Kong forms also use those regions' characters; Taiwan's its own words
// (滑鼠 for 鼠标, 軟體 for 软件).
enum TChineseConversion {
    ccSimplifiedToTraditional,
    ccTraditionalToSimplified,
    ccSimplifiedToTaiwan,
    ccTaiwanToSimplified,
    ccSimplifiedToHongKong,
    ccHongKongToSimplified
};
