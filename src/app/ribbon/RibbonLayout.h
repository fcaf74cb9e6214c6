#pragma once

#include "app/actions/ActionTable.h"

#include <optional>
#include <span>

// How an item sits in its group: large buttons fill the group's height, small ones and the
// edit controls stack three to a column.
enum class TRibbonItemKind { Large, Small, FilterMode, FilterText, FilterCaseSensitive, ReplaceText };

// The drop-downs some large buttons carry beside their own command.
enum class TRibbonDropDown { None, NewRec, Filter, Find };

struct TRibbonItem {
    const char *Name;                  // object name of the item's widget
    std::optional<TActionId> Action;   // none for the edit controls
    TRibbonItemKind Kind = TRibbonItemKind::Large;
    bool SeparatorBefore = false;      // a vertical line between this item and the one before
    const char *Caption = nullptr;     // shown instead of the action's caption
    TRibbonDropDown DropDown = TRibbonDropDown::None;
};

struct TRibbonGroupLayout {
    const char *Caption;
    std::span<const TRibbonItem> Items;
};

struct TRibbonTabLayout {
    const char *Caption;
    std::span<const TRibbonGroupLayout> Groups;
};

// The ribbon's tabs, groups and items, in display order.
std::span<const TRibbonTabLayout> RibbonTabs();

// The buttons of a drop-down, in display order.
std::span<const TRibbonItem> RibbonDropDownItems(TRibbonDropDown dropDown);

// The quick-access toolbar's buttons.
std::span<const TRibbonItem> QuickAccessItems();
