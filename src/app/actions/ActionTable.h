#pragma once

#include "app/actions/ActionIcons.h"

#include <QString>
#include <span>

// Every command of the main window, in the order of the action table below.
enum class TActionId : int {
    // 常规
    actNewFile, actOpenFile, actSaveFile, actSaveFileAs, actReopenWithEncoding, actSaveFileAsEncoding,
    actOpenVideoFile, actCloseVideoFile,
    actPlayerPlay, actPlayerPause, actPlayerFastForward, actPlayerFastBackward, actPlayerStop,
    // 编辑
    actSyncVideoToSubAuto, actSyncSubToVideoAuto, actSyncVideoToSubNow, actSyncSubToVideoNow,
    actPrevVideoToSub, actPrevSubToVideo, actNewRec, actNewRecBefore, actNewRecAndPlayerToTimeFrom,
    actPlayerToTimeFrom, actPlayerToTimeTo, actPlayerToTimeToAndNextRec, actUpdateRec,
    actCancelUpdateRec, actDeleteRec, actAutoSave, actUndo, actRedo,
    // 调整
    actResetNos, actMoveTime, actResizeTimeFrom, actResizeTimeTo, actScaleTime,
    actMoveCurrentToPlayerTime, actMoveFirstToCurrentToPlayerTime, actMoveCurrentToLastToPlayerTime,
    actMoveSelectedToPlayerTime, actMoveAllToPlayerTime,
    // 组合拆分
    actCombineMultiLineSelected, actCombineMultiLineUp, actCombineMultiLineDown,
    actCombineSingleLineSelected, actCombineSingleLineUp, actCombineSingleLineDown, actSplitSub,
    // 文本处理
    actAddAffix, actRemoveAffix, actDeleteAffixString, actTrimWhiteSpace, actDeleteEmptySubTitle,
    actConvertS2T, actConvertT2S, actConvertS2TW, actConvertTW2S, actConvertS2HK, actConvertHK2S,
    // 查找替换
    actFilter, actClearFilter, actFindFirst, actFindLast, actFindPrior, actFindNext,
    actReplaceCurrent, actReplaceAll,
    // 导入导出
    actImport, actImportText, actExport, actMergeBySequence, actMergeByNo, actMergeByTimeFrom,
    // 帮助
    actAbout, actSubHome, actTarnwickHome, actShortcutList, actLanguage,
    // 移动光标
    actFocusUp, actFocusDown,
    // 时间检查
    actPriorProblem, actNextProblem, actShowTimingColumn,
    // 播放控制
    actPlayerPlayPause, actPlayerFramePrior, actPlayerFrameNext, actPlayerBack100ms, actPlayerForward100ms,
    actPlayerBack1s, actPlayerForward1s, actPlayerBack5s, actPlayerForward5s, actPlayCurrentSub,
    actPlayBeforeStart, actPlayAfterEnd, actShowWaveform,
    // 镜头切换
    actPriorShotCut, actNextShotCut, actSnapToShotCuts, actImportShotCutList, actDetectShotCuts,
    // no category
    actExit,
};

inline constexpr int ActionCount = static_cast<int>(TActionId::actExit) + 1;

// One action as data. Texts are UTF-8; key sequences are in QKeySequence's portable text form.
struct TActionRow {
    TActionId Id;
    const char *Name;       // object name and handler stem: "actOpenFile" → actOpenFileExecute
    const char *Category;   // the action list's own grouping; empty for actExit
    const char *Caption;
    const char *Hint;       // tool tip and status tip; empty when the action has none
    const char *Shortcut;   // empty when the action has secondary shortcuts only, or none
    const char *SecondaryShortcuts; // "; "-separated
    bool Toggle;            // stays down when clicked; its buttons show the state
    const char *ThemeIcon;  // freedesktop icon name looked up in the desktop's theme
    TIconRecipe FallbackIcon; // drawn by the program when the theme has no such icon
};

// All 102 rows; row i describes the action whose id has the value i.
std::span<const TActionRow> ActionTable();
const TActionRow &ActionRow(TActionId id);
QString ActionName(TActionId id);
// A row's texts in the language of the interface; the table holds their source texts.
QString ActionCaption(const TActionRow &row);
QString ActionHint(const TActionRow &row);
QString ActionCategory(const TActionRow &row);
