/*
 * Holds the compile-time table of every action, one row per TActionId stored at its id's index,
 * plus the lookups and translations that read it. Each row gives the id, the object name, the
 * category, caption and hint, a primary key and further keys separated by ';', whether the action
 * is checkable, a desktop theme icon name, and the recipe of the icon drawn when the theme has
 * none. Texts are marked with QT_TRANSLATE_NOOP in the TActionTable context and translated only
 * when read, so the table keeps the Chinese source texts. No key appears in two rows, and a new
 * key must be checked against all the others.
 */
#include "app/actions/ActionTable.h"

#include <QCoreApplication>
#include <array>

namespace {

using A = TActionId;

// actPlayerFastForward would also answer Shift+F3, but a key shared by two actions of one
// window makes Qt trigger neither; Shift+F3 goes to actNewRecBefore, whose only key it is,
// and fast forward keeps Alt+F.
constexpr std::array<TActionRow, ActionCount> Rows{{
    {A::actNewFile, "actNewFile", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "新建"), QT_TRANSLATE_NOOP("TActionTable", "新建"), "", "", false,
     "document-new", {TIconShape::Page, TIconBadge::Plus}},
    {A::actOpenFile, "actOpenFile", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "打开"), QT_TRANSLATE_NOOP("TActionTable", "打开"), "Ctrl+O", "", false,
     "document-open", {TIconShape::Folder}},
    {A::actSaveFile, "actSaveFile", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "保存"), QT_TRANSLATE_NOOP("TActionTable", "保存"), "Ctrl+S", "", false,
     "document-save", {TIconShape::Disk}},
    {A::actSaveFileAs, "actSaveFileAs", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "另存为"), QT_TRANSLATE_NOOP("TActionTable", "另存为"), "", "", false,
     "document-save-as", {TIconShape::Disk, TIconBadge::Pencil}},
    {A::actReopenWithEncoding, "actReopenWithEncoding", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "按编码重新打开"), QT_TRANSLATE_NOOP("TActionTable", "以选定的编码重新读取当前文件"), "", "", false,
     "view-refresh", {TIconShape::Folder, TIconBadge::Loop}},
    {A::actSaveFileAsEncoding, "actSaveFileAsEncoding", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "按编码另存为"), QT_TRANSLATE_NOOP("TActionTable", "以选定的编码另存为新文件"), "", "", false,
     "document-save-as", {TIconShape::Disk, TIconBadge::LeftRight}},
    {A::actOpenVideoFile, "actOpenVideoFile", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "打开视频"), QT_TRANSLATE_NOOP("TActionTable", "打开视频"), "", "", false,
     "video-x-generic", {TIconShape::Film, TIconBadge::Plus}},
    {A::actCloseVideoFile, "actCloseVideoFile", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "关闭视频"), "", "", "", false,
     "media-eject", {TIconShape::Film, TIconBadge::Cross}},
    {A::actPlayerPlay, "actPlayerPlay", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "播放"), QT_TRANSLATE_NOOP("TActionTable", "播放"), "Shift+F1", "Alt+S", false,
     "media-playback-start", {TIconShape::Play}},
    {A::actPlayerPause, "actPlayerPause", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "暂停"), QT_TRANSLATE_NOOP("TActionTable", "暂停"), "Shift+F2", "Alt+D", false,
     "media-playback-pause", {TIconShape::Pause}},
    {A::actPlayerFastForward, "actPlayerFastForward", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "快进"), QT_TRANSLATE_NOOP("TActionTable", "快进"), "Alt+F", "", false,
     "media-seek-forward", {TIconShape::FastForward}},
    {A::actPlayerFastBackward, "actPlayerFastBackward", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "快退"), QT_TRANSLATE_NOOP("TActionTable", "快退"), "Shift+F4", "Alt+A", false,
     "media-seek-backward", {TIconShape::FastBackward}},
    {A::actPlayerStop, "actPlayerStop", QT_TRANSLATE_NOOP("TActionTable", "常规"), QT_TRANSLATE_NOOP("TActionTable", "停止"), QT_TRANSLATE_NOOP("TActionTable", "停止"), "Shift+F5", "", false,
     "media-playback-stop", {TIconShape::Stop}},
    {A::actSyncVideoToSubAuto, "actSyncVideoToSubAuto", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "自动同步字幕←视频"), "", "", "", true,
     "media-playlist-repeat", {TIconShape::SyncFromVideo, TIconBadge::Loop}},
    {A::actSyncSubToVideoAuto, "actSyncSubToVideoAuto", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "自动同步字幕→视频"), "", "", "", true,
     "media-playlist-repeat", {TIconShape::SyncToVideo, TIconBadge::Loop}},
    // Ctrl+Left and Ctrl+Right move by words in the text field; Ctrl+[ and Ctrl+] sync from
    // every field.
    {A::actSyncVideoToSubNow, "actSyncVideoToSubNow", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "立即同步字幕←视频"), QT_TRANSLATE_NOOP("TActionTable", "立即同步字幕←视频(Ctrl+←)"), "", "Ctrl+Left; Ctrl+[", false,
     "go-previous", {TIconShape::SyncFromVideo}},
    {A::actSyncSubToVideoNow, "actSyncSubToVideoNow", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "立即同步字幕→视频"), QT_TRANSLATE_NOOP("TActionTable", "立即同步字幕→视频(Ctrl+→)"), "", "Ctrl+Right; Ctrl+]", false,
     "go-next", {TIconShape::SyncToVideo}},
    {A::actPrevVideoToSub, "actPrevVideoToSub", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "上次立即同步点 "), "", "", "", false,
     "go-jump", {TIconShape::SyncFromVideo, TIconBadge::Back}},
    {A::actPrevSubToVideo, "actPrevSubToVideo", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "上次立即同步点"), "", "", "", false,
     "go-jump", {TIconShape::SyncToVideo, TIconBadge::Back}},
    {A::actNewRec, "actNewRec", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "新增记录"), QT_TRANSLATE_NOOP("TActionTable", "新增记录"), "F3", "", false,
     "list-add", {TIconShape::Rows, TIconBadge::Plus}},
    {A::actNewRecBefore, "actNewRecBefore", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "新增记录(前置)"), "", "Shift+F3", "", false,
     "list-add", {TIconShape::Rows, TIconBadge::Above}},
    {A::actNewRecAndPlayerToTimeFrom, "actNewRecAndPlayerToTimeFrom", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "新增为起始时间"), QT_TRANSLATE_NOOP("TActionTable", "新增记录，并将播放器时间作为起始时间"), "F4", "", false,
     "appointment-new", {TIconShape::Clock, TIconBadge::Plus}},
    {A::actPlayerToTimeFrom, "actPlayerToTimeFrom", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "设为起始时间"), QT_TRANSLATE_NOOP("TActionTable", "将当前记录的开始时间设为播放器时间"), "F5", "", false,
     "go-first", {TIconShape::Clock, TIconBadge::Start}},
    {A::actPlayerToTimeTo, "actPlayerToTimeTo", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "设置为结束时间"), QT_TRANSLATE_NOOP("TActionTable", "将当前记录的结束时间设为播放器时间"), "F6", "", false,
     "go-last", {TIconShape::Clock, TIconBadge::End}},
    {A::actPlayerToTimeToAndNextRec, "actPlayerToTimeToAndNextRec", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "设为结束时间并下移"), QT_TRANSLATE_NOOP("TActionTable", "将当前记录的结束时间设为播放器时间，并将光标移动到下一条字幕"), "F7", "", false,
     "go-down", {TIconShape::Clock, TIconBadge::Down}},
    {A::actUpdateRec, "actUpdateRec", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "提交更改"), QT_TRANSLATE_NOOP("TActionTable", "确认当前记录的修改"), "F8", "", false,
     "dialog-ok-apply", {TIconShape::Rows, TIconBadge::Check}},
    {A::actCancelUpdateRec, "actCancelUpdateRec", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "取消更改"), QT_TRANSLATE_NOOP("TActionTable", "取消当前记录的修改"), "", "", false,
     "dialog-cancel", {TIconShape::Rows, TIconBadge::Cross}},
    {A::actDeleteRec, "actDeleteRec", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "删除记录"), QT_TRANSLATE_NOOP("TActionTable", "删除多条选定的记录"), "", "", false,
     "edit-delete", {TIconShape::Trash}},
    {A::actAutoSave, "actAutoSave", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "自动保存"), "", "", "", true,
     "document-save", {TIconShape::Disk, TIconBadge::Loop}},
    // Undo and redo keep the keys every editor has; a focused text field takes them first for
    // its own undo, through Qt's shortcut override.
    {A::actUndo, "actUndo", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "撤销"), "", "", "Ctrl+Z", false,
     "edit-undo", {TIconShape::Undo}},
    {A::actRedo, "actRedo", QT_TRANSLATE_NOOP("TActionTable", "编辑"), QT_TRANSLATE_NOOP("TActionTable", "重做"), "", "", "Ctrl+Y; Ctrl+Shift+Z", false,
     "edit-redo", {TIconShape::Redo}},
    {A::actResetNos, "actResetNos", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "整理序号"), "", "", "", false,
     "format-list-ordered", {TIconShape::NumberedRows}},
    {A::actMoveTime, "actMoveTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移时间"), QT_TRANSLATE_NOOP("TActionTable", "平移时间"), "Ctrl+E", "", false,
     "chronometer", {TIconShape::Clock, TIconBadge::LeftRight}},
    {A::actResizeTimeFrom, "actResizeTimeFrom", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "伸缩起始时间"), "", "", "", false,
     "", {TIconShape::SpanFrom}},
    {A::actResizeTimeTo, "actResizeTimeTo", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "伸缩终止时间"), "", "", "", false,
     "", {TIconShape::SpanTo}},
    {A::actScaleTime, "actScaleTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "时间轴缩放"), "", "", "", false,
     "zoom-fit-best", {TIconShape::SpanBoth}},
    {A::actMoveCurrentToPlayerTime, "actMoveCurrentToPlayerTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移当前"), "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::Current}},
    {A::actMoveFirstToCurrentToPlayerTime, "actMoveFirstToCurrentToPlayerTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移第一条到当前"), "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::FirstToCurrent}},
    {A::actMoveCurrentToLastToPlayerTime, "actMoveCurrentToLastToPlayerTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移当前到最后一条"), "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::CurrentToLast}},
    {A::actMoveSelectedToPlayerTime, "actMoveSelectedToPlayerTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移选中记录"), "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::Selected}},
    {A::actMoveAllToPlayerTime, "actMoveAllToPlayerTime", QT_TRANSLATE_NOOP("TActionTable", "调整"), QT_TRANSLATE_NOOP("TActionTable", "平移全部"), "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::All}},
    {A::actCombineMultiLineSelected, "actCombineMultiLineSelected", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "组合选中记录"), QT_TRANSLATE_NOOP("TActionTable", "组合选中记录"), "Ctrl+G", "", false,
     "", {TIconShape::CombineMulti}},
    {A::actCombineMultiLineUp, "actCombineMultiLineUp", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "向上组合"), QT_TRANSLATE_NOOP("TActionTable", "向上组合"), "", "", false,
     "", {TIconShape::CombineMulti, TIconBadge::Up}},
    {A::actCombineMultiLineDown, "actCombineMultiLineDown", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "向下组合"), QT_TRANSLATE_NOOP("TActionTable", "向下组合"), "", "", false,
     "", {TIconShape::CombineMulti, TIconBadge::Down}},
    {A::actCombineSingleLineSelected, "actCombineSingleLineSelected", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "组合选中记录"), QT_TRANSLATE_NOOP("TActionTable", "组合选中记录"), "Ctrl+Alt+G", "", false,
     "", {TIconShape::CombineSingle}},
    {A::actCombineSingleLineUp, "actCombineSingleLineUp", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "向上组合"), QT_TRANSLATE_NOOP("TActionTable", "向上组合"), "", "", false,
     "", {TIconShape::CombineSingle, TIconBadge::Up}},
    {A::actCombineSingleLineDown, "actCombineSingleLineDown", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "向下组合"), QT_TRANSLATE_NOOP("TActionTable", "向下组合"), "", "", false,
     "", {TIconShape::CombineSingle, TIconBadge::Down}},
    {A::actSplitSub, "actSplitSub", QT_TRANSLATE_NOOP("TActionTable", "组合拆分"), QT_TRANSLATE_NOOP("TActionTable", "拆分当前字幕"), "", "", "", false,
     "edit-cut", {TIconShape::Split}},
    {A::actAddAffix, "actAddAffix", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "添加前缀后缀"), "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Plus}},
    {A::actRemoveAffix, "actRemoveAffix", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "删除前缀后缀"), "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Minus}},
    {A::actDeleteAffixString, "actDeleteAffixString", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "删除前后n个字符"), "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Cross}},
    {A::actTrimWhiteSpace, "actTrimWhiteSpace", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "清除空白文本"), QT_TRANSLATE_NOOP("TActionTable", "清除字幕文本两边的空白或空行"), "", "", false,
     "edit-clear", {TIconShape::Eraser}},
    {A::actDeleteEmptySubTitle, "actDeleteEmptySubTitle", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "删除空字幕"), QT_TRANSLATE_NOOP("TActionTable", "删除没有内容的字幕"), "", "", false,
     "", {TIconShape::Rows, TIconBadge::Minus, TRowMark::Empty}},
    {A::actConvertS2T, "actConvertS2T", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "简→繁"), QT_TRANSLATE_NOOP("TActionTable", "把简体中文转换为繁体中文"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actConvertT2S, "actConvertT2S", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "繁→简"), QT_TRANSLATE_NOOP("TActionTable", "把繁体中文转换为简体中文"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actConvertS2TW, "actConvertS2TW", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "简→台湾正体"), QT_TRANSLATE_NOOP("TActionTable", "把简体中文转换为台湾正体，并换用台湾常用词语(如 软件→軟體)"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actConvertTW2S, "actConvertTW2S", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "台湾正体→简"), QT_TRANSLATE_NOOP("TActionTable", "把台湾正体转换为简体中文，并换用大陆常用词语(如 軟體→软件)"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actConvertS2HK, "actConvertS2HK", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "简→香港繁体"), QT_TRANSLATE_NOOP("TActionTable", "把简体中文转换为香港繁体"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actConvertHK2S, "actConvertHK2S", QT_TRANSLATE_NOOP("TActionTable", "文本处理"), QT_TRANSLATE_NOOP("TActionTable", "香港繁体→简"), QT_TRANSLATE_NOOP("TActionTable", "把香港繁体转换为简体中文"), "", "", false,
     "", {TIconShape::TextPage, TIconBadge::LeftRight}},
    {A::actFilter, "actFilter", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "筛选"), "", "", "", false,
     "view-filter", {TIconShape::Funnel}},
    {A::actClearFilter, "actClearFilter", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "清除筛选"), "", "", "", false,
     "", {TIconShape::Funnel, TIconBadge::Cross}},
    {A::actFindFirst, "actFindFirst", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "查找第一个"), "", "", "", false,
     "go-top", {TIconShape::Magnifier, TIconBadge::First}},
    {A::actFindLast, "actFindLast", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "查找最后一个"), "", "", "", false,
     "go-bottom", {TIconShape::Magnifier, TIconBadge::Last}},
    {A::actFindPrior, "actFindPrior", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "向前查找"), QT_TRANSLATE_NOOP("TActionTable", "向前查找(Shift+↑)"), "", "Shift+Up", false,
     "go-up", {TIconShape::Magnifier, TIconBadge::Up}},
    {A::actFindNext, "actFindNext", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "向后查找"), QT_TRANSLATE_NOOP("TActionTable", "向后查找(Shift+↓)"), "", "Shift+Down", false,
     "edit-find", {TIconShape::Magnifier, TIconBadge::Down}},
    {A::actReplaceCurrent, "actReplaceCurrent", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "替换"), "", "", "", false,
     "edit-find-replace", {TIconShape::Replace}},
    {A::actReplaceAll, "actReplaceAll", QT_TRANSLATE_NOOP("TActionTable", "查找替换"), QT_TRANSLATE_NOOP("TActionTable", "全部替换"), "", "", "", false,
     "", {TIconShape::Replace, TIconBadge::All}},
    {A::actImport, "actImport", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "导入"), QT_TRANSLATE_NOOP("TActionTable", "将外部字幕追加到当前编辑环境中"), "", "", false,
     "document-import", {TIconShape::Page, TIconBadge::In}},
    {A::actImportText, "actImportText", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "导入文本"), "", "", "", false,
     "", {TIconShape::TextPage, TIconBadge::In}},
    {A::actExport, "actExport", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "导出"), "", "", "", false,
     "document-export", {TIconShape::Page, TIconBadge::Out}},
    {A::actMergeBySequence, "actMergeBySequence", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "按顺序合成"), QT_TRANSLATE_NOOP("TActionTable", "对每条字幕按顺序与导入文件组合"), "", "", false,
     "", {TIconShape::Merge, TIconBadge::Down}},
    {A::actMergeByNo, "actMergeByNo", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "按字幕序号合成"), QT_TRANSLATE_NOOP("TActionTable", "对每条字幕按序号与导入文件组合"), "", "", false,
     "", {TIconShape::Merge, TIconBadge::Number}},
    {A::actMergeByTimeFrom, "actMergeByTimeFrom", QT_TRANSLATE_NOOP("TActionTable", "导入导出"), QT_TRANSLATE_NOOP("TActionTable", "按起始时间合成"), QT_TRANSLATE_NOOP("TActionTable", "对每条字幕按起始时间与导入文件组合"), "", "", false,
     "", {TIconShape::Merge, TIconBadge::Clock}},
    {A::actAbout, "actAbout", QT_TRANSLATE_NOOP("TActionTable", "帮助"), QT_TRANSLATE_NOOP("TActionTable", "关于"), "", "", "", false,
     "help-about", {TIconShape::Info}},
    {A::actSubHome, "actSubHome", QT_TRANSLATE_NOOP("TActionTable", "帮助"), QT_TRANSLATE_NOOP("TActionTable", "字幕编辑器主页"), "", "", "", false,
     "go-home", {TIconShape::House}},
    {A::actTarnwickHome, "actTarnwickHome", QT_TRANSLATE_NOOP("TActionTable", "帮助"), QT_TRANSLATE_NOOP("TActionTable", "Tarnwick主页"), "", "", "", false,
     "applications-internet", {TIconShape::Globe}},
    {A::actShortcutList, "actShortcutList", QT_TRANSLATE_NOOP("TActionTable", "帮助"), QT_TRANSLATE_NOOP("TActionTable", "快捷键"), QT_TRANSLATE_NOOP("TActionTable", "列出全部命令的快捷键"), "F1", "", false,
     "help-keyboard-shortcuts", {TIconShape::Info}},
    // Named in both languages, so that whoever cannot read the one shown finds it.
    {A::actLanguage, "actLanguage", QT_TRANSLATE_NOOP("TActionTable", "帮助"), QT_TRANSLATE_NOOP("TActionTable", "语言 / Language"), QT_TRANSLATE_NOOP("TActionTable", "选择界面的语言：中文或 English"), "", "", false,
     "preferences-desktop-locale", {TIconShape::Globe, TIconBadge::LeftRight}},
    {A::actFocusUp, "actFocusUp", QT_TRANSLATE_NOOP("TActionTable", "移动光标"), QT_TRANSLATE_NOOP("TActionTable", "光标上移"), QT_TRANSLATE_NOOP("TActionTable", "光标上移(Ctrl+↑)"), "", "Ctrl+Up", false,
     "go-up", {TIconShape::Rows, TIconBadge::Up, TRowMark::Current}},
    {A::actFocusDown, "actFocusDown", QT_TRANSLATE_NOOP("TActionTable", "移动光标"), QT_TRANSLATE_NOOP("TActionTable", "光标下移"), QT_TRANSLATE_NOOP("TActionTable", "光标下移(Ctrl+↓)"), "", "Ctrl+Down", false,
     "go-down", {TIconShape::Rows, TIconBadge::Down, TRowMark::Current}},
    {A::actPriorProblem, "actPriorProblem", QT_TRANSLATE_NOOP("TActionTable", "时间检查"), QT_TRANSLATE_NOOP("TActionTable", "上一个问题"), QT_TRANSLATE_NOOP("TActionTable", "转到上一条时间或文本有问题的字幕(Shift+F9)"), "Shift+F9", "", false,
     "", {TIconShape::Clock, TIconBadge::Up}},
    {A::actNextProblem, "actNextProblem", QT_TRANSLATE_NOOP("TActionTable", "时间检查"), QT_TRANSLATE_NOOP("TActionTable", "下一个问题"), QT_TRANSLATE_NOOP("TActionTable", "转到下一条时间或文本有问题的字幕(F9)"), "F9", "", false,
     "", {TIconShape::Clock, TIconBadge::Down}},
    {A::actShowTimingColumn, "actShowTimingColumn", QT_TRANSLATE_NOOP("TActionTable", "时间检查"), QT_TRANSLATE_NOOP("TActionTable", "时长与字速"), QT_TRANSLATE_NOOP("TActionTable", "显示或隐藏每条字幕的时长和每秒字数"), "", "", true,
     "", {TIconShape::Clock, TIconBadge::Number}},
    // The player's keys leave text fields their own: Alt with the arrows and page keys is no
    // editing key, and F9 and Shift+F9 already go to the timing problems.
    {A::actPlayerPlayPause, "actPlayerPlayPause", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "播放/暂停"), QT_TRANSLATE_NOOP("TActionTable", "播放或暂停视频"), "Ctrl+Space", "Ctrl+P", false,
     "media-playback-start", {TIconShape::Play, TIconBadge::LeftRight}},
    {A::actPlayerFramePrior, "actPlayerFramePrior", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "上一帧"), QT_TRANSLATE_NOOP("TActionTable", "后退一帧并暂停"), "Alt+Left", "", false,
     "", {TIconShape::FastBackward, TIconBadge::Minus}},
    {A::actPlayerFrameNext, "actPlayerFrameNext", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "下一帧"), QT_TRANSLATE_NOOP("TActionTable", "前进一帧并暂停"), "Alt+Right", "", false,
     "", {TIconShape::FastForward, TIconBadge::Plus}},
    {A::actPlayerBack100ms, "actPlayerBack100ms", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "后退0.1秒"), "", "Alt+Shift+Left", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward100ms, "actPlayerForward100ms", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "前进0.1秒"), "", "Alt+Shift+Right", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayerBack1s, "actPlayerBack1s", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "后退1秒"), "", "Alt+PgUp", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward1s, "actPlayerForward1s", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "前进1秒"), "", "Alt+PgDown", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayerBack5s, "actPlayerBack5s", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "后退5秒"), "", "Alt+Shift+PgUp", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward5s, "actPlayerForward5s", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "前进5秒"), "", "Alt+Shift+PgDown", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayCurrentSub, "actPlayCurrentSub", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "播放当前字幕"), QT_TRANSLATE_NOOP("TActionTable", "从当前字幕的起始时间播放到终止时间"), "F10", "", false,
     "", {TIconShape::Play, TIconBadge::Clock}},
    {A::actPlayBeforeStart, "actPlayBeforeStart", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "播放起始前0.5秒"), QT_TRANSLATE_NOOP("TActionTable", "播放当前字幕起始时间之前的0.5秒"), "F11", "", false,
     "", {TIconShape::Play, TIconBadge::Start}},
    {A::actPlayAfterEnd, "actPlayAfterEnd", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "播放结束后0.5秒"), QT_TRANSLATE_NOOP("TActionTable", "播放当前字幕终止时间之后的0.5秒"), "F12", "", false,
     "", {TIconShape::Play, TIconBadge::End}},
    {A::actShowWaveform, "actShowWaveform", QT_TRANSLATE_NOOP("TActionTable", "播放控制"), QT_TRANSLATE_NOOP("TActionTable", "显示波形"), QT_TRANSLATE_NOOP("TActionTable", "显示或隐藏视频声音的波形"), "Ctrl+Shift+W", "", true,
     "", {TIconShape::Film, TIconBadge::Check}},
    // Alt with the arrows steps the player: left and right by frames, up and down by shots.
    {A::actPriorShotCut, "actPriorShotCut", QT_TRANSLATE_NOOP("TActionTable", "镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "上一个镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "播放器转到上一个镜头切换"), "Alt+Up", "", false,
     "", {TIconShape::Film, TIconBadge::Up}},
    {A::actNextShotCut, "actNextShotCut", QT_TRANSLATE_NOOP("TActionTable", "镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "下一个镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "播放器转到下一个镜头切换"), "Alt+Down", "", false,
     "", {TIconShape::Film, TIconBadge::Down}},
    {A::actSnapToShotCuts, "actSnapToShotCuts", QT_TRANSLATE_NOOP("TActionTable", "镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "对齐镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "把靠近镜头切换的起止时间对齐到镜头切换"), "", "", false,
     "", {TIconShape::Film, TIconBadge::Check}},
    {A::actImportShotCutList, "actImportShotCutList", QT_TRANSLATE_NOOP("TActionTable", "镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "导入镜头切换列表"), QT_TRANSLATE_NOOP("TActionTable", "从其他工具导出的列表（帧号或时间，每行一个）读入镜头切换"), "", "", false,
     "", {TIconShape::Film, TIconBadge::In}},
    {A::actDetectShotCuts, "actDetectShotCuts", QT_TRANSLATE_NOOP("TActionTable", "镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "检测镜头切换"), QT_TRANSLATE_NOOP("TActionTable", "在后台查找视频的镜头切换"), "", "", false,
     "", {TIconShape::Film, TIconBadge::Loop}},
    {A::actExit, "actExit", "", QT_TRANSLATE_NOOP("TActionTable", "退出"), "", "", "", false,
     "application-exit", {TIconShape::Exit}},
}};

// Evaluated at compile time: true only when every row's id equals its position. ActionRow, the
// registry's arrays and ActionTable's order all rely on this, since they index by id without
// searching.
constexpr bool RowsFollowIds()
{
    for (int i = 0; i < ActionCount; ++i) {
        // A row out of place makes this false and stops the build at the static_assert below. This
        // happens, for example, when a row is inserted in the middle of the table but not at the
        // same place in the enum.
        if (static_cast<int>(Rows[i].Id) != i)
            return false;
    }
    return true;
}
static_assert(RowsFollowIds(), "a row stands at another place than its id");

} // namespace

// Returns the whole table in id order. Rows of one category stand together, and actExit comes
// last. The span views the static array, so it stays valid for the program's whole run.
std::span<const TActionRow> ActionTable()
{
    // Five rows are checkable: the two automatic syncs, auto save, the timing column and the
    // waveform. Rows with an empty theme name always get the drawn icon. The six text conversions
    // share one recipe, so their icons look the same.
    return Rows;
}

const TActionRow &ActionRow(TActionId id)
{
    // There is no bounds check: id must be one of the table's ids.
    return Rows[static_cast<std::size_t>(id)];
}

QString ActionName(TActionId id)
{
    // The same name the registry gives the action as its object name, so Find(ActionName(id))
    // returns Action(id).
    return QString::fromLatin1(ActionRow(id).Name);
}

QString ActionCaption(const TActionRow &row)
{
    // Translated in the same context the table marks its texts with. When no translation is
    // installed, Qt returns the source text, so the Chinese caption is shown.
    return QCoreApplication::translate("TActionTable", row.Caption);
}

QString ActionHint(const TActionRow &row)
{
    // Rows with an empty hint return an empty string without a lookup, and their tool tips fall
    // back to the caption. Some hints already end in their key, such as actFindPrior's
    // "(Shift+↑)"; ToolTipWithKeys finds that key there and leaves the tip as it is.
    return *row.Hint ? QCoreApplication::translate("TActionTable", row.Hint) : QString();
}

QString ActionCategory(const TActionRow &row)
{
    // actExit is the only row with an empty category, so it alone gets an empty string here.
    return *row.Category ? QCoreApplication::translate("TActionTable", row.Category) : QString();
}
