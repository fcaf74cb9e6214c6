#pragma once

#include <QIcon>
#include <cstdint>

// The main figure of an icon the program draws itself.
enum class TIconShape : std::uint8_t {
    Page, Folder, Disk, Film, Play, Pause, FastForward, FastBackward, Stop, Exit,
    SyncFromVideo, SyncToVideo, Rows, Clock, Trash, Undo, Redo, NumberedRows,
    SpanFrom, SpanTo, SpanBoth, CombineSingle, CombineMulti, Split, Brackets, Eraser, Funnel, Magnifier,
    Replace, TextPage, Merge, Info, House, Globe, Application,
};

// A small sign in the lower right corner that tells related icons apart.
enum class TIconBadge : std::uint8_t {
    None, Plus, Minus, Cross, Check, Up, Down, First, Last, LeftRight, Loop, Play, Pencil,
    Start, End, In, Out, Back, Number, Clock, All, Above,
};

// Which rows of a Rows figure are highlighted.
enum class TRowMark : std::uint8_t { None, Current, FirstToCurrent, CurrentToLast, Selected, All, Empty };

struct TIconRecipe {
    TIconShape Shape;
    TIconBadge Badge = TIconBadge::None;
    TRowMark Rows = TRowMark::None;
};

// An icon drawn at whatever size is asked for, so it is sharp at 16 and 32 pixels alike.
QIcon DrawnIcon(const TIconRecipe &recipe);

// The desktop theme's icon `themeName` when the theme has one, else the drawn icon.
QIcon ThemedIcon(const char *themeName, const TIconRecipe &fallback);

// The program's own icon, for its windows.
QIcon ApplicationIcon();
