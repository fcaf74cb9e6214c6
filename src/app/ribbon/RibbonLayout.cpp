/*
 * Describes the whole ribbon as constant tables. Each tab lists its groups, each group is a span
 * over an item array, and the three drop-downs and the quick-access bar have item arrays of their
 * own. The helper functions build TRibbonItem values in constexpr form, so every table is fixed at
 * compile time. The three functions at the end only return spans over these static arrays, and
 * those arrays last for the whole program. Captions are marked with QT_TRANSLATE_NOOP in the
 * TRibbonLayout context, so the tables keep the source text and the translation is looked up where
 * they are shown.
 */
#include "app/ribbon/RibbonLayout.h"

#include <array>

namespace {

using A = TActionId;
using K = TRibbonItemKind;
using D = TRibbonDropDown;

// A large button. separatorBefore draws a vertical line between it and the item before it in its
// group.
constexpr TRibbonItem Large(const char *name, A action, bool separatorBefore = false)
{
    return {name, action, K::Large, separatorBefore};
}

// A small button, stacked three to a column, with the action's own caption and no drop-down.
constexpr TRibbonItem Small(const char *name, A action)
{
    return {name, action, K::Small};
}

// A large button whose DropDown selects one of the item lists that RibbonDropDownItems returns.
constexpr TRibbonItem WithDropDown(const char *name, A action, D dropDown)
{
    return {name, action, K::Large, false, nullptr, dropDown};
}

// An edit control, which has no action; its kind alone says which control it is.
constexpr TRibbonItem Control(const char *name, K kind)
{
    return {name, std::nullopt, kind};
}

// 常规
constexpr std::array SubtitleFileItems{
    Large("btnNewFile", A::actNewFile), Large("btnOpenFile", A::actOpenFile),
    Large("btnSaveFile", A::actSaveFile), Large("btnSaveFileAs", A::actSaveFileAs, true),
    Small("btnReopenWithEncoding", A::actReopenWithEncoding), Small("btnSaveFileAsEncoding", A::actSaveFileAsEncoding)};
// The separator before btnPlayerPlay divides the two video-file buttons from the five player
// buttons.
constexpr std::array VideoFileItems{
    Large("btnOpenVideoFile", A::actOpenVideoFile), Large("btnCloseVideoFile", A::actCloseVideoFile),
    Large("btnPlayerPlay", A::actPlayerPlay, true), Large("btnPlayerPause", A::actPlayerPause),
    Large("btnPlayerFastBackward", A::actPlayerFastBackward),
    Large("btnPlayerFastForward", A::actPlayerFastForward), Large("btnPlayerStop", A::actPlayerStop)};
// This group is placed on the edit tab, not the general one. Its seven small buttons fill columns
// of 3, 3 and 1 in the designed size.
constexpr std::array PlaybackItems{
    Small("btnPlayerPlayPause", A::actPlayerPlayPause), Small("btnPlayerFramePrior", A::actPlayerFramePrior),
    Small("btnPlayerFrameNext", A::actPlayerFrameNext), Small("btnPlayCurrentSub", A::actPlayCurrentSub),
    Small("btnPlayBeforeStart", A::actPlayBeforeStart), Small("btnPlayAfterEnd", A::actPlayAfterEnd),
    Small("btnShowWaveform", A::actShowWaveform)};
constexpr std::array ExitItems{Large("btnExit", A::actExit)};
constexpr std::array GeneralGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "字幕文件"), SubtitleFileItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "参考视频文件"), VideoFileItems},
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "关闭退出"), ExitItems}};

// 编辑
constexpr std::array CommonEditItems{
    Large("btnUndo", A::actUndo), Large("btnRedo", A::actRedo),
    Large("btnAutoSave", A::actAutoSave, true)};
// Six small buttons make exactly two full columns of three.
constexpr std::array SyncItems{
    Small("btnSyncVideoToSub", A::actSyncVideoToSubAuto), Small("btnSyncVideoToSubNow", A::actSyncVideoToSubNow),
    Small("btnPrevVideoToSub", A::actPrevVideoToSub), Small("btnSyncSubToVideo", A::actSyncSubToVideoAuto),
    Small("btnSyncSubToVideoNow", A::actSyncSubToVideoNow), Small("btnPrevSubToVideo", A::actPrevSubToVideo)};
// Only btnPlayerToTimeTo is written out in full, because it needs a caption of its own in place of
// its action's. At the designed size, the large btnNewRec takes column 0, then the seven small
// items stack as 3, 3 and 1 in columns 1 to 3.
constexpr std::array EditItems{
    WithDropDown("btnNewRec", A::actNewRec, D::NewRec),
    Small("btnNewRecAndPlayerToTimeFrom", A::actNewRecAndPlayerToTimeFrom),
    Small("btnPlayerToTimeFrom", A::actPlayerToTimeFrom),
    TRibbonItem{"btnPlayerToTimeTo", A::actPlayerToTimeTo, K::Small, false, QT_TRANSLATE_NOOP("TRibbonLayout", "设为结束时间")},
    Small("btnPlayerToTimeToAndNextRec", A::actPlayerToTimeToAndNextRec),
    Small("btnUpdateRec", A::actUpdateRec), Small("btnCancelUpdateRec", A::actCancelUpdateRec),
    Small("btnDeleteRec", A::actDeleteRec)};
// Groups appear on the tab in the order of this array, left to right.
constexpr std::array EditGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "编辑常用"), CommonEditItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "同步"), SyncItems},
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "播放控制"), PlaybackItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "编辑"), EditItems}};

// 调整
constexpr std::array TimeItems{
    Large("btnResetNos", A::actResetNos), Large("btnMoveTime", A::actMoveTime),
    Large("btnResizeTimeFrom", A::actResizeTimeFrom), Large("btnResizeTimeTo", A::actResizeTimeTo),
    Large("btnScaleTime", A::actScaleTime)};
constexpr std::array PlayerTimeItems{
    Large("btnMoveCurrentToPlayerTime", A::actMoveCurrentToPlayerTime),
    Large("btnMoveFirstToCurrentToPlayerTime", A::actMoveFirstToCurrentToPlayerTime),
    Large("btnMoveCurrentToLastToPlayerTime", A::actMoveCurrentToLastToPlayerTime),
    Large("btnMoveSelectedToPlayerTime", A::actMoveSelectedToPlayerTime),
    Large("btnMoveAllToPlayerTime", A::actMoveAllToPlayerTime)};
constexpr std::array CheckItems{
    Small("btnPriorProblem", A::actPriorProblem), Small("btnNextProblem", A::actNextProblem),
    Small("btnShowTimingColumn", A::actShowTimingColumn)};
constexpr std::array ShotCutItems{
    Small("btnPriorShotCut", A::actPriorShotCut), Small("btnNextShotCut", A::actNextShotCut),
    Small("btnSnapToShotCuts", A::actSnapToShotCuts), Small("btnImportShotCutList", A::actImportShotCutList),
    Small("btnDetectShotCuts", A::actDetectShotCuts)};
constexpr std::array AdjustGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "时间"), TimeItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "按播放器时间平移"), PlayerTimeItems},
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "时间检查"), CheckItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "镜头切换"), ShotCutItems}};

// 组合拆分
constexpr std::array SingleLineItems{
    Large("btnCombineSingleLineSelected", A::actCombineSingleLineSelected),
    Large("btnCombineSingleLineUp", A::actCombineSingleLineUp),
    Large("btnCombineSingleLineDown", A::actCombineSingleLineDown)};
constexpr std::array MultiLineItems{
    Large("btnCombineMultiLineSelected", A::actCombineMultiLineSelected),
    Large("btnCombineMultiLineUp", A::actCombineMultiLineUp),
    Large("btnCombineMultiLineDown", A::actCombineMultiLineDown)};
constexpr std::array SplitItems{Large("btnSplitSub", A::actSplitSub)};
constexpr std::array CombineGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "组合为单行"), SingleLineItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "组合为多行"), MultiLineItems},
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "拆分"), SplitItems}};

// 文本处理
constexpr std::array AffixItems{
    Large("btnAddAffix", A::actAddAffix), Large("btnRemoveAffix", A::actRemoveAffix),
    Large("btnDeleteAffixString", A::actDeleteAffixString)};
constexpr std::array WhiteSpaceItems{
    Large("btnTrimWhiteSpace", A::actTrimWhiteSpace), Large("btnDeleteEmptySubTitle", A::actDeleteEmptySubTitle)};
// Two large conversions come first, then four small ones stacked as 3 and 1.
constexpr std::array ChineseItems{
    Large("btnConvertS2T", A::actConvertS2T), Large("btnConvertT2S", A::actConvertT2S),
    Small("btnConvertS2TW", A::actConvertS2TW), Small("btnConvertTW2S", A::actConvertTW2S),
    Small("btnConvertS2HK", A::actConvertS2HK), Small("btnConvertHK2S", A::actConvertHK2S)};
constexpr std::array TextGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "前缀后缀"), AffixItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "空白清除"), WhiteSpaceItems},
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "简繁转换"), ChineseItems}};

// 查找替换
constexpr std::array FilterFindItems{
    Control("drpFilter", K::FilterMode), Control("edtFilter", K::FilterText),
    Control("chkFilterCaseSensitive", K::FilterCaseSensitive),
    WithDropDown("btnLargeFilter", A::actFilter, D::Filter), WithDropDown("btnLargeFind", A::actFindNext, D::Find)};
// The replace box is not a large kind, so it takes a row of its own column before the two large
// buttons.
constexpr std::array ReplaceItems{
    Control("edtReplace", K::ReplaceText), Large("btnReplace", A::actReplaceCurrent),
    Large("btnReplaceAll", A::actReplaceAll)};
// In the first group, the three filter controls fill one column of three rows. The two large
// buttons carrying the filter and find drop-downs follow it.
constexpr std::array FindGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "筛选与查找"), FilterFindItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "替换"), ReplaceItems}};

// 导入导出
constexpr std::array ImportExportItems{
    Large("btnImport", A::actImport), Large("btnImportText", A::actImportText), Large("btnExport", A::actExport)};
constexpr std::array MergeItems{
    Large("btnMergeBySequence", A::actMergeBySequence), Large("btnMergeByNo", A::actMergeByNo),
    Large("btnMergeByTimeFrom", A::actMergeByTimeFrom)};
constexpr std::array TransferGroups{
    TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "导入导出"), ImportExportItems}, TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "合成导入"), MergeItems}};

// 帮助
constexpr std::array HelpItems{
    Large("btnAbout", A::actAbout), Large("btnHomePage", A::actSubHome), Large("btnWebsite", A::actTarnwickHome),
    Large("btnShortcutList", A::actShortcutList), Large("btnLanguage", A::actLanguage)};
constexpr std::array HelpGroups{TRibbonGroupLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "帮助"), HelpItems}};

// Tabs are displayed in the order of this array, each page built from its groups in their listed
// order.
constexpr std::array Tabs{
    TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "常规"), GeneralGroups}, TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "编辑"), EditGroups},
    TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "调整"), AdjustGroups}, TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "组合拆分"), CombineGroups},
    TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "文本处理"), TextGroups}, TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "查找替换"), FindGroups},
    TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "导入导出"), TransferGroups}, TRibbonTabLayout{QT_TRANSLATE_NOOP("TRibbonLayout", "帮助"), HelpGroups}};

// The first entry runs the same action as the large btnNewRec under a different name. Buttons are
// looked up by name across pages and their drop-downs, which is also why btnFilter and btnFindNext
// differ from btnLargeFilter and btnLargeFind.
constexpr std::array NewRecDropDown{Small("btnNewRec2", A::actNewRec), Small("btnNewRecBefore", A::actNewRecBefore)};
constexpr std::array FilterDropDown{Small("btnFilter", A::actFilter), Small("btnClearFilter", A::actClearFilter)};
constexpr std::array FindDropDown{
    Small("btnFindPrior", A::actFindPrior), Small("btnFindNext", A::actFindNext),
    Small("btnFindFirst", A::actFindFirst), Small("btnFindLast", A::actFindLast)};

// Every entry is small and reuses the name of a page button; these buttons belong to the
// quick-access bar, not to a page.
constexpr std::array QuickAccess{
    Small("btnNewFile", A::actNewFile), Small("btnOpenFile", A::actOpenFile), Small("btnSaveFile", A::actSaveFile),
    Small("btnSaveFileAs", A::actSaveFileAs), Small("btnOpenVideoFile", A::actOpenVideoFile),
    Small("btnUndo", A::actUndo), Small("btnRedo", A::actRedo)};

} // namespace

std::span<const TRibbonTabLayout> RibbonTabs()
{
    // The span points into a static array, so it stays valid for the program's lifetime.
    return Tabs;
}

std::span<const TRibbonItem> RibbonDropDownItems(TRibbonDropDown dropDown)
{
    // None, or any value outside the enum, falls through to an empty span, so a button without a
    // drop-down gets no items.
    switch (dropDown) {
    case D::NewRec: return NewRecDropDown;
    case D::Filter: return FilterDropDown;
    case D::Find: return FindDropDown;
    case D::None: break;
    }
    return {};
}

std::span<const TRibbonItem> QuickAccessItems()
{
    return QuickAccess;
}
