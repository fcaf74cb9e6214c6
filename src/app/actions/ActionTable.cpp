#include "app/actions/ActionTable.h"

#include <array>

namespace {

using A = TActionId;

// actPlayerFastForward would also answer Shift+F3, but a key shared by two actions of one
// window makes Qt trigger neither; Shift+F3 goes to actNewRecBefore, whose only key it is,
// and fast forward keeps Alt+F.
constexpr std::array<TActionRow, ActionCount> Rows{{
    {A::actNewFile, "actNewFile", "常规", "新建", "新建", "", "", false,
     "document-new", {TIconShape::Page, TIconBadge::Plus}},
    {A::actOpenFile, "actOpenFile", "常规", "打开", "打开", "Ctrl+O", "", false,
     "document-open", {TIconShape::Folder}},
    {A::actSaveFile, "actSaveFile", "常规", "保存", "保存", "Ctrl+S", "", false,
     "document-save", {TIconShape::Disk}},
    {A::actSaveFileAs, "actSaveFileAs", "常规", "另存为", "另存为", "", "", false,
     "document-save-as", {TIconShape::Disk, TIconBadge::Pencil}},
    {A::actReopenWithEncoding, "actReopenWithEncoding", "常规", "按编码重新打开", "以选定的编码重新读取当前文件", "", "", false,
     "view-refresh", {TIconShape::Folder, TIconBadge::Loop}},
    {A::actSaveFileAsEncoding, "actSaveFileAsEncoding", "常规", "按编码另存为", "以选定的编码另存为新文件", "", "", false,
     "document-save-as", {TIconShape::Disk, TIconBadge::LeftRight}},
    {A::actOpenVideoFile, "actOpenVideoFile", "常规", "打开视频", "打开视频", "", "", false,
     "video-x-generic", {TIconShape::Film, TIconBadge::Plus}},
    {A::actCloseVideoFile, "actCloseVideoFile", "常规", "关闭视频", "", "", "", false,
     "media-eject", {TIconShape::Film, TIconBadge::Cross}},
    {A::actPlayerPlay, "actPlayerPlay", "常规", "播放", "播放", "Shift+F1", "Alt+S", false,
     "media-playback-start", {TIconShape::Play}},
    {A::actPlayerPause, "actPlayerPause", "常规", "暂停", "暂停", "Shift+F2", "Alt+D", false,
     "media-playback-pause", {TIconShape::Pause}},
    {A::actPlayerFastForward, "actPlayerFastForward", "常规", "快进", "快进", "Alt+F", "", false,
     "media-seek-forward", {TIconShape::FastForward}},
    {A::actPlayerFastBackward, "actPlayerFastBackward", "常规", "快退", "快退", "Shift+F4", "Alt+A", false,
     "media-seek-backward", {TIconShape::FastBackward}},
    {A::actPlayerStop, "actPlayerStop", "常规", "停止", "停止", "Shift+F5", "", false,
     "media-playback-stop", {TIconShape::Stop}},
    {A::actSyncVideoToSubAuto, "actSyncVideoToSubAuto", "编辑", "自动同步字幕←视频", "", "", "", true,
     "media-playlist-repeat", {TIconShape::SyncFromVideo, TIconBadge::Loop}},
    {A::actSyncSubToVideoAuto, "actSyncSubToVideoAuto", "编辑", "自动同步字幕→视频", "", "", "", true,
     "media-playlist-repeat", {TIconShape::SyncToVideo, TIconBadge::Loop}},
    // Ctrl+Left and Ctrl+Right move by words in the text field; Ctrl+[ and Ctrl+] sync from
    // every field.
    {A::actSyncVideoToSubNow, "actSyncVideoToSubNow", "编辑", "立即同步字幕←视频", "立即同步字幕←视频(Ctrl+←)", "", "Ctrl+Left; Ctrl+[", false,
     "go-previous", {TIconShape::SyncFromVideo}},
    {A::actSyncSubToVideoNow, "actSyncSubToVideoNow", "编辑", "立即同步字幕→视频", "立即同步字幕→视频(Ctrl+→)", "", "Ctrl+Right; Ctrl+]", false,
     "go-next", {TIconShape::SyncToVideo}},
    {A::actPrevVideoToSub, "actPrevVideoToSub", "编辑", "上次立即同步点 ", "", "", "", false,
     "go-jump", {TIconShape::SyncFromVideo, TIconBadge::Back}},
    {A::actPrevSubToVideo, "actPrevSubToVideo", "编辑", "上次立即同步点", "", "", "", false,
     "go-jump", {TIconShape::SyncToVideo, TIconBadge::Back}},
    {A::actNewRec, "actNewRec", "编辑", "新增记录", "新增记录", "F3", "", false,
     "list-add", {TIconShape::Rows, TIconBadge::Plus}},
    {A::actNewRecBefore, "actNewRecBefore", "编辑", "新增记录(前置)", "", "Shift+F3", "", false,
     "list-add", {TIconShape::Rows, TIconBadge::Above}},
    {A::actNewRecAndPlayerToTimeFrom, "actNewRecAndPlayerToTimeFrom", "编辑", "新增为起始时间", "新增记录，并将播放器时间作为起始时间", "F4", "", false,
     "appointment-new", {TIconShape::Clock, TIconBadge::Plus}},
    {A::actPlayerToTimeFrom, "actPlayerToTimeFrom", "编辑", "设为起始时间", "将当前记录的开始时间设为播放器时间", "F5", "", false,
     "go-first", {TIconShape::Clock, TIconBadge::Start}},
    {A::actPlayerToTimeTo, "actPlayerToTimeTo", "编辑", "设置为结束时间", "将当前记录的结束时间设为播放器时间", "F6", "", false,
     "go-last", {TIconShape::Clock, TIconBadge::End}},
    {A::actPlayerToTimeToAndNextRec, "actPlayerToTimeToAndNextRec", "编辑", "设为结束时间并下移", "将当前记录的结束时间设为播放器时间，并将光标移动到下一条字幕", "F7", "", false,
     "go-down", {TIconShape::Clock, TIconBadge::Down}},
    {A::actUpdateRec, "actUpdateRec", "编辑", "提交更改", "确认当前记录的修改", "F8", "", false,
     "dialog-ok-apply", {TIconShape::Rows, TIconBadge::Check}},
    {A::actCancelUpdateRec, "actCancelUpdateRec", "编辑", "取消更改", "取消当前记录的修改", "", "", false,
     "dialog-cancel", {TIconShape::Rows, TIconBadge::Cross}},
    {A::actDeleteRec, "actDeleteRec", "编辑", "删除记录", "删除多条选定的记录", "", "", false,
     "edit-delete", {TIconShape::Trash}},
    {A::actAutoSave, "actAutoSave", "编辑", "自动保存", "", "", "", true,
     "document-save", {TIconShape::Disk, TIconBadge::Loop}},
    // Undo and redo keep the keys every editor has; a focused text field takes them first for
    // its own undo, through Qt's shortcut override.
    {A::actUndo, "actUndo", "编辑", "撤销", "", "", "Ctrl+Z", false,
     "edit-undo", {TIconShape::Undo}},
    {A::actRedo, "actRedo", "编辑", "重做", "", "", "Ctrl+Y; Ctrl+Shift+Z", false,
     "edit-redo", {TIconShape::Redo}},
    {A::actResetNos, "actResetNos", "调整", "整理序号", "", "", "", false,
     "format-list-ordered", {TIconShape::NumberedRows}},
    {A::actMoveTime, "actMoveTime", "调整", "平移时间", "平移时间", "Ctrl+E", "", false,
     "chronometer", {TIconShape::Clock, TIconBadge::LeftRight}},
    {A::actResizeTimeFrom, "actResizeTimeFrom", "调整", "伸缩起始时间", "", "", "", false,
     "", {TIconShape::SpanFrom}},
    {A::actResizeTimeTo, "actResizeTimeTo", "调整", "伸缩终止时间", "", "", "", false,
     "", {TIconShape::SpanTo}},
    {A::actScaleTime, "actScaleTime", "调整", "时间轴缩放", "", "", "", false,
     "zoom-fit-best", {TIconShape::SpanBoth}},
    {A::actMoveCurrentToPlayerTime, "actMoveCurrentToPlayerTime", "调整", "平移当前", "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::Current}},
    {A::actMoveFirstToCurrentToPlayerTime, "actMoveFirstToCurrentToPlayerTime", "调整", "平移第一条到当前", "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::FirstToCurrent}},
    {A::actMoveCurrentToLastToPlayerTime, "actMoveCurrentToLastToPlayerTime", "调整", "平移当前到最后一条", "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::CurrentToLast}},
    {A::actMoveSelectedToPlayerTime, "actMoveSelectedToPlayerTime", "调整", "平移选中记录", "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::Selected}},
    {A::actMoveAllToPlayerTime, "actMoveAllToPlayerTime", "调整", "平移全部", "", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Play, TRowMark::All}},
    {A::actCombineMultiLineSelected, "actCombineMultiLineSelected", "组合拆分", "组合选中记录", "组合选中记录", "Ctrl+G", "", false,
     "", {TIconShape::CombineMulti}},
    {A::actCombineMultiLineUp, "actCombineMultiLineUp", "组合拆分", "向上组合", "向上组合", "", "", false,
     "", {TIconShape::CombineMulti, TIconBadge::Up}},
    {A::actCombineMultiLineDown, "actCombineMultiLineDown", "组合拆分", "向下组合", "向下组合", "", "", false,
     "", {TIconShape::CombineMulti, TIconBadge::Down}},
    {A::actCombineSingleLineSelected, "actCombineSingleLineSelected", "组合拆分", "组合选中记录", "组合选中记录", "Ctrl+Alt+G", "", false,
     "", {TIconShape::CombineSingle}},
    {A::actCombineSingleLineUp, "actCombineSingleLineUp", "组合拆分", "向上组合", "向上组合", "", "", false,
     "", {TIconShape::CombineSingle, TIconBadge::Up}},
    {A::actCombineSingleLineDown, "actCombineSingleLineDown", "组合拆分", "向下组合", "向下组合", "", "", false,
     "", {TIconShape::CombineSingle, TIconBadge::Down}},
    {A::actSplitSub, "actSplitSub", "组合拆分", "拆分当前字幕", "", "", "", false,
     "edit-cut", {TIconShape::Split}},
    {A::actAddAffix, "actAddAffix", "文本处理", "添加前缀后缀", "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Plus}},
    {A::actRemoveAffix, "actRemoveAffix", "文本处理", "删除前缀后缀", "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Minus}},
    {A::actDeleteAffixString, "actDeleteAffixString", "文本处理", "删除前后n个字符", "", "", "", false,
     "", {TIconShape::Brackets, TIconBadge::Cross}},
    {A::actTrimWhiteSpace, "actTrimWhiteSpace", "文本处理", "清除空白文本", "清除字幕文本两边的空白或空行", "", "", false,
     "edit-clear", {TIconShape::Eraser}},
    {A::actDeleteEmptySubTitle, "actDeleteEmptySubTitle", "文本处理", "删除空字幕", "删除没有内容的字幕", "", "", false,
     "", {TIconShape::Rows, TIconBadge::Minus, TRowMark::Empty}},
    {A::actFilter, "actFilter", "查找替换", "筛选", "", "", "", false,
     "view-filter", {TIconShape::Funnel}},
    {A::actClearFilter, "actClearFilter", "查找替换", "清除筛选", "", "", "", false,
     "", {TIconShape::Funnel, TIconBadge::Cross}},
    {A::actFindFirst, "actFindFirst", "查找替换", "查找第一个", "", "", "", false,
     "go-top", {TIconShape::Magnifier, TIconBadge::First}},
    {A::actFindLast, "actFindLast", "查找替换", "查找最后一个", "", "", "", false,
     "go-bottom", {TIconShape::Magnifier, TIconBadge::Last}},
    {A::actFindPrior, "actFindPrior", "查找替换", "向前查找", "向前查找(Shift+↑)", "", "Shift+Up", false,
     "go-up", {TIconShape::Magnifier, TIconBadge::Up}},
    {A::actFindNext, "actFindNext", "查找替换", "向后查找", "向后查找(Shift+↓)", "", "Shift+Down", false,
     "edit-find", {TIconShape::Magnifier, TIconBadge::Down}},
    {A::actReplaceCurrent, "actReplaceCurrent", "查找替换", "替换", "", "", "", false,
     "edit-find-replace", {TIconShape::Replace}},
    {A::actReplaceAll, "actReplaceAll", "查找替换", "全部替换", "", "", "", false,
     "", {TIconShape::Replace, TIconBadge::All}},
    {A::actImport, "actImport", "导入导出", "导入", "将外部字幕追加到当前编辑环境中", "", "", false,
     "document-import", {TIconShape::Page, TIconBadge::In}},
    {A::actImportText, "actImportText", "导入导出", "导入文本", "", "", "", false,
     "", {TIconShape::TextPage, TIconBadge::In}},
    {A::actExport, "actExport", "导入导出", "导出", "", "", "", false,
     "document-export", {TIconShape::Page, TIconBadge::Out}},
    {A::actMergeBySequence, "actMergeBySequence", "导入导出", "按顺序合成", "对每条字幕按顺序与导入文件组合", "", "", false,
     "", {TIconShape::Merge, TIconBadge::Down}},
    {A::actMergeByNo, "actMergeByNo", "导入导出", "按字幕序号合成", "对每条字幕按序号与导入文件组合", "", "", false,
     "", {TIconShape::Merge, TIconBadge::Number}},
    {A::actMergeByTimeFrom, "actMergeByTimeFrom", "导入导出", "按起始时间合成", "对每条字幕按起始时间与导入文件组合", "", "", false,
     "", {TIconShape::Merge, TIconBadge::Clock}},
    {A::actAbout, "actAbout", "帮助", "关于", "", "", "", false,
     "help-about", {TIconShape::Info}},
    {A::actSubHome, "actSubHome", "帮助", "字幕编辑器主页", "", "", "", false,
     "go-home", {TIconShape::House}},
    {A::actTarnwickHome, "actTarnwickHome", "帮助", "Tarnwick主页", "", "", "", false,
     "applications-internet", {TIconShape::Globe}},
    {A::actShortcutList, "actShortcutList", "帮助", "快捷键", "列出全部命令的快捷键", "F1", "", false,
     "help-keyboard-shortcuts", {TIconShape::Info}},
    {A::actFocusUp, "actFocusUp", "移动光标", "光标上移", "光标上移(Ctrl+↑)", "", "Ctrl+Up", false,
     "go-up", {TIconShape::Rows, TIconBadge::Up, TRowMark::Current}},
    {A::actFocusDown, "actFocusDown", "移动光标", "光标下移", "光标下移(Ctrl+↓)", "", "Ctrl+Down", false,
     "go-down", {TIconShape::Rows, TIconBadge::Down, TRowMark::Current}},
    {A::actPriorProblem, "actPriorProblem", "时间检查", "上一个问题", "转到上一条时间或文本有问题的字幕(Shift+F9)", "Shift+F9", "", false,
     "", {TIconShape::Clock, TIconBadge::Up}},
    {A::actNextProblem, "actNextProblem", "时间检查", "下一个问题", "转到下一条时间或文本有问题的字幕(F9)", "F9", "", false,
     "", {TIconShape::Clock, TIconBadge::Down}},
    {A::actShowTimingColumn, "actShowTimingColumn", "时间检查", "时长与字速", "显示或隐藏每条字幕的时长和每秒字数", "", "", true,
     "", {TIconShape::Clock, TIconBadge::Number}},
    // The player's keys leave text fields their own: Alt with the arrows and page keys is no
    // editing key, and F9 and Shift+F9 already go to the timing problems.
    {A::actPlayerPlayPause, "actPlayerPlayPause", "播放控制", "播放/暂停", "播放或暂停视频", "Ctrl+Space", "Ctrl+P", false,
     "media-playback-start", {TIconShape::Play, TIconBadge::LeftRight}},
    {A::actPlayerFramePrior, "actPlayerFramePrior", "播放控制", "上一帧", "后退一帧并暂停", "Alt+Left", "", false,
     "", {TIconShape::FastBackward, TIconBadge::Minus}},
    {A::actPlayerFrameNext, "actPlayerFrameNext", "播放控制", "下一帧", "前进一帧并暂停", "Alt+Right", "", false,
     "", {TIconShape::FastForward, TIconBadge::Plus}},
    {A::actPlayerBack100ms, "actPlayerBack100ms", "播放控制", "后退0.1秒", "", "Alt+Shift+Left", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward100ms, "actPlayerForward100ms", "播放控制", "前进0.1秒", "", "Alt+Shift+Right", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayerBack1s, "actPlayerBack1s", "播放控制", "后退1秒", "", "Alt+PgUp", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward1s, "actPlayerForward1s", "播放控制", "前进1秒", "", "Alt+PgDown", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayerBack5s, "actPlayerBack5s", "播放控制", "后退5秒", "", "Alt+Shift+PgUp", "", false,
     "", {TIconShape::FastBackward}},
    {A::actPlayerForward5s, "actPlayerForward5s", "播放控制", "前进5秒", "", "Alt+Shift+PgDown", "", false,
     "", {TIconShape::FastForward}},
    {A::actPlayCurrentSub, "actPlayCurrentSub", "播放控制", "播放当前字幕", "从当前字幕的起始时间播放到终止时间", "F10", "", false,
     "", {TIconShape::Play, TIconBadge::Clock}},
    {A::actPlayBeforeStart, "actPlayBeforeStart", "播放控制", "播放起始前0.5秒", "播放当前字幕起始时间之前的0.5秒", "F11", "", false,
     "", {TIconShape::Play, TIconBadge::Start}},
    {A::actPlayAfterEnd, "actPlayAfterEnd", "播放控制", "播放结束后0.5秒", "播放当前字幕终止时间之后的0.5秒", "F12", "", false,
     "", {TIconShape::Play, TIconBadge::End}},
    {A::actExit, "actExit", "", "退出", "", "", "", false,
     "application-exit", {TIconShape::Exit}},
}};

constexpr bool RowsFollowIds()
{
    for (int i = 0; i < ActionCount; ++i) {
        if (static_cast<int>(Rows[i].Id) != i)
            return false;
    }
    return true;
}
static_assert(RowsFollowIds(), "a row stands at another place than its id");

} // namespace

std::span<const TActionRow> ActionTable()
{
    return Rows;
}

const TActionRow &ActionRow(TActionId id)
{
    return Rows[static_cast<std::size_t>(id)];
}

QString ActionName(TActionId id)
{
    return QString::fromLatin1(ActionRow(id).Name);
}
