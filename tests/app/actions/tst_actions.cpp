/*
 * Checks the action registry against a table of expected actions and exercises how it dispatches
 * them. Each data row names one action by its enum name and gives its category, caption, status
 * hint, primary key and extra keys, and the table test compares these with what a fresh
 * TActionRegistry builds. Other tests check rules over the whole registry: which actions are
 * checkable, that no key belongs to two actions, and that every icon draws visibly. They also
 * check how Connect, SetErrorHandler, SetCondition and UpdateEnabled combine when an action is
 * triggered, and the last test sends real key presses to a window that carries the shortcuts.
 */
#include "TestMain.h"
#include "app/actions/ActionRegistry.h"
#include "core/Errors.h"

#include <QMainWindow>
#include <QSet>
#include <QtTest>

using A = TActionId;
using Keys = QList<QKeySequence>;

// Registers TActionId with the meta-type system so it can be a QTest data column and a QFETCH
// type.
Q_DECLARE_METATYPE(TActionId)

class TestActions : public QObject {
    Q_OBJECT

private slots:
    void actionsFollowTheTable_data();
    void actionsFollowTheTable();
    void onlyTheFiveTogglesStayDown();
    void noKeyIsSharedByTwoActions();
    void everyActionHasAVisibleIcon();
    void handlerRunsOncePerTriggerAndCanBeReplaced();
    void handlerExceptionReachesErrorHandler();
    void conditionsDecideEnabledStateInOnePlace();
    void keysReachHandlersThroughTheWindow_data();
    void keysReachHandlersThroughTheWindow();
};

// One row per action, and the row's tag must equal the action's object name. An empty QKeySequence
// means the action has no primary key, and the Keys column lists its extra keys in the order the
// registry must hold them.
void TestActions::actionsFollowTheTable_data()
{
    QTest::addColumn<TActionId>("id");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("primary");
    QTest::addColumn<Keys>("secondary");

    // Fast forward leaves Shift+F3 to actNewRecBefore: two actions on one key would both be dead.
    QTest::newRow("actNewFile") << A::actNewFile << QStringLiteral("常规") << QStringLiteral("新建")
                            << QStringLiteral("新建") << QKeySequence() << Keys{};
    QTest::newRow("actOpenFile") << A::actOpenFile << QStringLiteral("常规") << QStringLiteral("打开")
                            << QStringLiteral("打开") << QKeySequence(Qt::CTRL | Qt::Key_O) << Keys{};
    QTest::newRow("actSaveFile") << A::actSaveFile << QStringLiteral("常规") << QStringLiteral("保存")
                            << QStringLiteral("保存") << QKeySequence(Qt::CTRL | Qt::Key_S) << Keys{};
    QTest::newRow("actSaveFileAs") << A::actSaveFileAs << QStringLiteral("常规") << QStringLiteral("另存为")
                            << QStringLiteral("另存为") << QKeySequence() << Keys{};
    QTest::newRow("actReopenWithEncoding") << A::actReopenWithEncoding << QStringLiteral("常规")
                            << QStringLiteral("按编码重新打开") << QStringLiteral("以选定的编码重新读取当前文件")
                            << QKeySequence() << Keys{};
    QTest::newRow("actSaveFileAsEncoding") << A::actSaveFileAsEncoding << QStringLiteral("常规")
                            << QStringLiteral("按编码另存为") << QStringLiteral("以选定的编码另存为新文件")
                            << QKeySequence() << Keys{};
    QTest::newRow("actOpenVideoFile") << A::actOpenVideoFile << QStringLiteral("常规") << QStringLiteral("打开视频")
                            << QStringLiteral("打开视频") << QKeySequence() << Keys{};
    QTest::newRow("actCloseVideoFile") << A::actCloseVideoFile << QStringLiteral("常规") << QStringLiteral("关闭视频")
                            << QString() << QKeySequence() << Keys{};
    // Play has both kinds of key, so its shortcut list is expected to be {Shift+F1, Alt+S},
    // primary first.
    QTest::newRow("actPlayerPlay") << A::actPlayerPlay << QStringLiteral("常规") << QStringLiteral("播放")
                            << QStringLiteral("播放") << QKeySequence(Qt::SHIFT | Qt::Key_F1) << Keys{QKeySequence(Qt::ALT | Qt::Key_S)};
    QTest::newRow("actPlayerPause") << A::actPlayerPause << QStringLiteral("常规") << QStringLiteral("暂停")
                            << QStringLiteral("暂停") << QKeySequence(Qt::SHIFT | Qt::Key_F2) << Keys{QKeySequence(Qt::ALT | Qt::Key_D)};
    QTest::newRow("actPlayerFastForward") << A::actPlayerFastForward << QStringLiteral("常规") << QStringLiteral("快进")
                            << QStringLiteral("快进") << QKeySequence(Qt::ALT | Qt::Key_F) << Keys{};
    QTest::newRow("actPlayerFastBackward") << A::actPlayerFastBackward << QStringLiteral("常规") << QStringLiteral("快退")
                            << QStringLiteral("快退") << QKeySequence(Qt::SHIFT | Qt::Key_F4) << Keys{QKeySequence(Qt::ALT | Qt::Key_A)};
    QTest::newRow("actPlayerStop") << A::actPlayerStop << QStringLiteral("常规") << QStringLiteral("停止")
                            << QStringLiteral("停止") << QKeySequence(Qt::SHIFT | Qt::Key_F5) << Keys{};
    QTest::newRow("actSyncVideoToSubAuto") << A::actSyncVideoToSubAuto << QStringLiteral("编辑") << QStringLiteral("自动同步字幕←视频")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actSyncSubToVideoAuto") << A::actSyncSubToVideoAuto << QStringLiteral("编辑") << QStringLiteral("自动同步字幕→视频")
                            << QString() << QKeySequence() << Keys{};
    // This action has only extra keys: no primary, two keys in the list, and its hint already
    // names the first of them.
    QTest::newRow("actSyncVideoToSubNow") << A::actSyncVideoToSubNow << QStringLiteral("编辑") << QStringLiteral("立即同步字幕←视频")
                            << QStringLiteral("立即同步字幕←视频(Ctrl+←)") << QKeySequence()
                            << Keys{QKeySequence(Qt::CTRL | Qt::Key_Left), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)};
    QTest::newRow("actSyncSubToVideoNow") << A::actSyncSubToVideoNow << QStringLiteral("编辑") << QStringLiteral("立即同步字幕→视频")
                            << QStringLiteral("立即同步字幕→视频(Ctrl+→)") << QKeySequence()
                            << Keys{QKeySequence(Qt::CTRL | Qt::Key_Right), QKeySequence(Qt::CTRL | Qt::Key_BracketRight)};
    QTest::newRow("actPrevVideoToSub") << A::actPrevVideoToSub << QStringLiteral("编辑") << QStringLiteral("上次立即同步点 ")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actPrevSubToVideo") << A::actPrevSubToVideo << QStringLiteral("编辑") << QStringLiteral("上次立即同步点")
                            << QString() << QKeySequence() << Keys{};
    // F3 and Shift+F3 go to two different actions; the key test below sends Shift+F3 to check that
    // only actNewRecBefore runs.
    QTest::newRow("actNewRec") << A::actNewRec << QStringLiteral("编辑") << QStringLiteral("新增记录")
                            << QStringLiteral("新增记录") << QKeySequence(Qt::Key_F3) << Keys{};
    QTest::newRow("actNewRecBefore") << A::actNewRecBefore << QStringLiteral("编辑") << QStringLiteral("新增记录(前置)")
                            << QString() << QKeySequence(Qt::SHIFT | Qt::Key_F3) << Keys{};
    QTest::newRow("actNewRecAndPlayerToTimeFrom") << A::actNewRecAndPlayerToTimeFrom << QStringLiteral("编辑") << QStringLiteral("新增为起始时间")
                            << QStringLiteral("新增记录，并将播放器时间作为起始时间") << QKeySequence(Qt::Key_F4) << Keys{};
    QTest::newRow("actPlayerToTimeFrom") << A::actPlayerToTimeFrom << QStringLiteral("编辑") << QStringLiteral("设为起始时间")
                            << QStringLiteral("将当前记录的开始时间设为播放器时间") << QKeySequence(Qt::Key_F5) << Keys{};
    QTest::newRow("actPlayerToTimeTo") << A::actPlayerToTimeTo << QStringLiteral("编辑") << QStringLiteral("设置为结束时间")
                            << QStringLiteral("将当前记录的结束时间设为播放器时间") << QKeySequence(Qt::Key_F6) << Keys{};
    QTest::newRow("actPlayerToTimeToAndNextRec") << A::actPlayerToTimeToAndNextRec << QStringLiteral("编辑") << QStringLiteral("设为结束时间并下移")
                            << QStringLiteral("将当前记录的结束时间设为播放器时间，并将光标移动到下一条字幕") << QKeySequence(Qt::Key_F7) << Keys{};
    QTest::newRow("actUpdateRec") << A::actUpdateRec << QStringLiteral("编辑") << QStringLiteral("提交更改")
                            << QStringLiteral("确认当前记录的修改") << QKeySequence(Qt::Key_F8) << Keys{};
    QTest::newRow("actCancelUpdateRec") << A::actCancelUpdateRec << QStringLiteral("编辑") << QStringLiteral("取消更改")
                            << QStringLiteral("取消当前记录的修改") << QKeySequence() << Keys{};
    QTest::newRow("actDeleteRec") << A::actDeleteRec << QStringLiteral("编辑") << QStringLiteral("删除记录")
                            << QStringLiteral("删除多条选定的记录") << QKeySequence() << Keys{};
    QTest::newRow("actAutoSave") << A::actAutoSave << QStringLiteral("编辑") << QStringLiteral("自动保存")
                            << QString() << QKeySequence() << Keys{};
    // Undo and redo have no hint and no primary key, only extra keys; redo carries two of them.
    QTest::newRow("actUndo") << A::actUndo << QStringLiteral("编辑") << QStringLiteral("撤销")
                            << QString() << QKeySequence() << Keys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    QTest::newRow("actRedo") << A::actRedo << QStringLiteral("编辑") << QStringLiteral("重做")
                            << QString() << QKeySequence()
                            << Keys{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    QTest::newRow("actResetNos") << A::actResetNos << QStringLiteral("调整") << QStringLiteral("整理序号")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveTime") << A::actMoveTime << QStringLiteral("调整") << QStringLiteral("平移时间")
                            << QStringLiteral("平移时间") << QKeySequence(Qt::CTRL | Qt::Key_E) << Keys{};
    QTest::newRow("actResizeTimeFrom") << A::actResizeTimeFrom << QStringLiteral("调整") << QStringLiteral("伸缩起始时间")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actResizeTimeTo") << A::actResizeTimeTo << QStringLiteral("调整") << QStringLiteral("伸缩终止时间")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actScaleTime") << A::actScaleTime << QStringLiteral("调整") << QStringLiteral("时间轴缩放")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveCurrentToPlayerTime") << A::actMoveCurrentToPlayerTime << QStringLiteral("调整") << QStringLiteral("平移当前")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveFirstToCurrentToPlayerTime") << A::actMoveFirstToCurrentToPlayerTime << QStringLiteral("调整") << QStringLiteral("平移第一条到当前")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveCurrentToLastToPlayerTime") << A::actMoveCurrentToLastToPlayerTime << QStringLiteral("调整") << QStringLiteral("平移当前到最后一条")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveSelectedToPlayerTime") << A::actMoveSelectedToPlayerTime << QStringLiteral("调整") << QStringLiteral("平移选中记录")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMoveAllToPlayerTime") << A::actMoveAllToPlayerTime << QStringLiteral("调整") << QStringLiteral("平移全部")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actCombineMultiLineSelected") << A::actCombineMultiLineSelected << QStringLiteral("组合拆分") << QStringLiteral("组合选中记录")
                            << QStringLiteral("组合选中记录") << QKeySequence(Qt::CTRL | Qt::Key_G) << Keys{};
    QTest::newRow("actCombineMultiLineUp") << A::actCombineMultiLineUp << QStringLiteral("组合拆分") << QStringLiteral("向上组合")
                            << QStringLiteral("向上组合") << QKeySequence() << Keys{};
    QTest::newRow("actCombineMultiLineDown") << A::actCombineMultiLineDown << QStringLiteral("组合拆分") << QStringLiteral("向下组合")
                            << QStringLiteral("向下组合") << QKeySequence() << Keys{};
    // Ctrl+Alt+G must stay apart from Ctrl+G of the multi-line combine, even though both actions
    // share a caption and a hint.
    QTest::newRow("actCombineSingleLineSelected") << A::actCombineSingleLineSelected << QStringLiteral("组合拆分") << QStringLiteral("组合选中记录")
                            << QStringLiteral("组合选中记录") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G) << Keys{};
    QTest::newRow("actCombineSingleLineUp") << A::actCombineSingleLineUp << QStringLiteral("组合拆分") << QStringLiteral("向上组合")
                            << QStringLiteral("向上组合") << QKeySequence() << Keys{};
    QTest::newRow("actCombineSingleLineDown") << A::actCombineSingleLineDown << QStringLiteral("组合拆分") << QStringLiteral("向下组合")
                            << QStringLiteral("向下组合") << QKeySequence() << Keys{};
    QTest::newRow("actSplitSub") << A::actSplitSub << QStringLiteral("组合拆分") << QStringLiteral("拆分当前字幕")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actAddAffix") << A::actAddAffix << QStringLiteral("文本处理") << QStringLiteral("添加前缀后缀")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actRemoveAffix") << A::actRemoveAffix << QStringLiteral("文本处理") << QStringLiteral("删除前缀后缀")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actDeleteAffixString") << A::actDeleteAffixString << QStringLiteral("文本处理") << QStringLiteral("删除前后n个字符")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actTrimWhiteSpace") << A::actTrimWhiteSpace << QStringLiteral("文本处理") << QStringLiteral("清除空白文本")
                            << QStringLiteral("清除字幕文本两边的空白或空行") << QKeySequence() << Keys{};
    QTest::newRow("actDeleteEmptySubTitle") << A::actDeleteEmptySubTitle << QStringLiteral("文本处理") << QStringLiteral("删除空字幕")
                            << QStringLiteral("删除没有内容的字幕") << QKeySequence() << Keys{};
    QTest::newRow("actConvertS2T") << A::actConvertS2T << QStringLiteral("文本处理") << QStringLiteral("简→繁")
                            << QStringLiteral("把简体中文转换为繁体中文") << QKeySequence() << Keys{};
    QTest::newRow("actConvertT2S") << A::actConvertT2S << QStringLiteral("文本处理") << QStringLiteral("繁→简")
                            << QStringLiteral("把繁体中文转换为简体中文") << QKeySequence() << Keys{};
    QTest::newRow("actConvertS2TW") << A::actConvertS2TW << QStringLiteral("文本处理") << QStringLiteral("简→台湾正体")
                            << QStringLiteral("把简体中文转换为台湾正体，并换用台湾常用词语(如 软件→軟體)") << QKeySequence() << Keys{};
    QTest::newRow("actConvertTW2S") << A::actConvertTW2S << QStringLiteral("文本处理") << QStringLiteral("台湾正体→简")
                            << QStringLiteral("把台湾正体转换为简体中文，并换用大陆常用词语(如 軟體→软件)") << QKeySequence() << Keys{};
    QTest::newRow("actConvertS2HK") << A::actConvertS2HK << QStringLiteral("文本处理") << QStringLiteral("简→香港繁体")
                            << QStringLiteral("把简体中文转换为香港繁体") << QKeySequence() << Keys{};
    QTest::newRow("actConvertHK2S") << A::actConvertHK2S << QStringLiteral("文本处理") << QStringLiteral("香港繁体→简")
                            << QStringLiteral("把香港繁体转换为简体中文") << QKeySequence() << Keys{};
    QTest::newRow("actFilter") << A::actFilter << QStringLiteral("查找替换") << QStringLiteral("筛选")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actClearFilter") << A::actClearFilter << QStringLiteral("查找替换") << QStringLiteral("清除筛选")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actFindFirst") << A::actFindFirst << QStringLiteral("查找替换") << QStringLiteral("查找第一个")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actFindLast") << A::actFindLast << QStringLiteral("查找替换") << QStringLiteral("查找最后一个")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actFindPrior") << A::actFindPrior << QStringLiteral("查找替换") << QStringLiteral("向前查找")
                            << QStringLiteral("向前查找(Shift+↑)") << QKeySequence() << Keys{QKeySequence(Qt::SHIFT | Qt::Key_Up)};
    QTest::newRow("actFindNext") << A::actFindNext << QStringLiteral("查找替换") << QStringLiteral("向后查找")
                            << QStringLiteral("向后查找(Shift+↓)") << QKeySequence() << Keys{QKeySequence(Qt::SHIFT | Qt::Key_Down)};
    QTest::newRow("actReplaceCurrent") << A::actReplaceCurrent << QStringLiteral("查找替换") << QStringLiteral("替换")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actReplaceAll") << A::actReplaceAll << QStringLiteral("查找替换") << QStringLiteral("全部替换")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actImport") << A::actImport << QStringLiteral("导入导出") << QStringLiteral("导入")
                            << QStringLiteral("将外部字幕追加到当前编辑环境中") << QKeySequence() << Keys{};
    QTest::newRow("actImportText") << A::actImportText << QStringLiteral("导入导出") << QStringLiteral("导入文本")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actExport") << A::actExport << QStringLiteral("导入导出") << QStringLiteral("导出")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actMergeBySequence") << A::actMergeBySequence << QStringLiteral("导入导出") << QStringLiteral("按顺序合成")
                            << QStringLiteral("对每条字幕按顺序与导入文件组合") << QKeySequence() << Keys{};
    QTest::newRow("actMergeByNo") << A::actMergeByNo << QStringLiteral("导入导出") << QStringLiteral("按字幕序号合成")
                            << QStringLiteral("对每条字幕按序号与导入文件组合") << QKeySequence() << Keys{};
    QTest::newRow("actMergeByTimeFrom") << A::actMergeByTimeFrom << QStringLiteral("导入导出") << QStringLiteral("按起始时间合成")
                            << QStringLiteral("对每条字幕按起始时间与导入文件组合") << QKeySequence() << Keys{};
    QTest::newRow("actAbout") << A::actAbout << QStringLiteral("帮助") << QStringLiteral("关于")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actSubHome") << A::actSubHome << QStringLiteral("帮助") << QStringLiteral("字幕编辑器主页")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actTarnwickHome") << A::actTarnwickHome << QStringLiteral("帮助") << QStringLiteral("Tarnwick主页")
                            << QString() << QKeySequence() << Keys{};
    QTest::newRow("actFocusUp") << A::actFocusUp << QStringLiteral("移动光标") << QStringLiteral("光标上移")
                            << QStringLiteral("光标上移(Ctrl+↑)") << QKeySequence() << Keys{QKeySequence(Qt::CTRL | Qt::Key_Up)};
    QTest::newRow("actFocusDown") << A::actFocusDown << QStringLiteral("移动光标") << QStringLiteral("光标下移")
                            << QStringLiteral("光标下移(Ctrl+↓)") << QKeySequence() << Keys{QKeySequence(Qt::CTRL | Qt::Key_Down)};
    // The previous and next problem actions differ only by Shift on F9, and each hint names its
    // own key.
    QTest::newRow("actPriorProblem") << A::actPriorProblem << QStringLiteral("时间检查") << QStringLiteral("上一个问题")
                            << QStringLiteral("转到上一条时间或文本有问题的字幕(Shift+F9)")
                            << QKeySequence(Qt::SHIFT | Qt::Key_F9) << Keys{};
    QTest::newRow("actNextProblem") << A::actNextProblem << QStringLiteral("时间检查") << QStringLiteral("下一个问题")
                            << QStringLiteral("转到下一条时间或文本有问题的字幕(F9)") << QKeySequence(Qt::Key_F9) << Keys{};
    QTest::newRow("actShowTimingColumn") << A::actShowTimingColumn << QStringLiteral("时间检查") << QStringLiteral("时长与字速")
                            << QStringLiteral("显示或隐藏每条字幕的时长和每秒字数") << QKeySequence() << Keys{};
    // actExit is the one row whose category is empty.
    QTest::newRow("actExit") << A::actExit << QString() << QStringLiteral("退出")
                            << QString() << QKeySequence() << Keys{};
}

// Runs once per data row, each time on a new registry, so no row can depend on state left by
// another.
void TestActions::actionsFollowTheTable()
{
    QFETCH(TActionId, id);
    QFETCH(QString, category);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, primary);
    QFETCH(Keys, secondary);

    TActionRegistry registry;
    QAction *action = registry.Action(id);
    // The object name must equal the data tag, and Find must map that name back to the very same
    // QAction pointer.
    QCOMPARE(action->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(registry.Find(action->objectName()), action);
    // ActionRow(id).Category is held as UTF-8 bytes, so it is decoded before it is compared with
    // the column.
    QCOMPARE(QString::fromUtf8(ActionRow(id).Category), category);
    QCOMPARE(action->text(), caption);
    // A row whose hint column is empty expects an empty status tip.
    QCOMPARE(action->statusTip(), hint);
    // The tool tip is the hint, or the caption, with the keys the text does not name yet.
    const QString named = hint.isEmpty() ? caption : hint;
    // When the named text contains '+', it already lists a key and ends with a closing
    // parenthesis, so one character is chopped before the prefix check. For actSyncVideoToSubNow,
    // whose hint ends in "(Ctrl+←)", the tool tip only has to start with the hint up to "Ctrl+←",
    // which lets further keys follow.
    QVERIFY2(action->toolTip().startsWith(named.contains(u'+') ? named.chopped(1) : named), qPrintable(action->toolTip()));
    // Every key the action holds, primary or extra, must appear in the tool tip as KeyText renders
    // it.
    for (const QKeySequence &key : action->shortcuts())
        QVERIFY2(action->toolTip().contains(KeyText(key)), qPrintable(action->toolTip()));

    // Secondary-only keys (the arrow keys) leave the primary empty.
    QCOMPARE(QKeySequence::fromString(QString::fromLatin1(ActionRow(id).Shortcut), QKeySequence::PortableText), primary);
    // The expected list is the primary key, if there is one, followed by the extra keys. For
    // actPlayerPlay that gives {Shift+F1, Alt+S}; for actRedo it stays {Ctrl+Y, Ctrl+Shift+Z}.
    Keys expected = secondary;
    if (!primary.isEmpty())
        expected.prepend(primary);
    QCOMPARE(action->shortcuts(), expected);
}

// Walks every registered action in registry order and collects the names of the checkable ones.
void TestActions::onlyTheFiveTogglesStayDown()
{
    TActionRegistry registry;
    QStringList checkable;
    for (QAction *action : registry.Actions()) {
        if (action->isCheckable())
            checkable << action->objectName();
    }
    // The comparison is ordered, so these five must also come out in this order; actShowWaveform
    // is checkable even though the table test above has no row for it.
    QCOMPARE(checkable, QStringList({"actSyncVideoToSubAuto", "actSyncSubToVideoAuto", "actAutoSave",
                                     "actShowTimingColumn", "actShowWaveform"}));
    // The registry's total action count is pinned, so adding or removing an action requires
    // updating this number.
    QCOMPARE(registry.Actions().size(), 102);
}

// Builds a map from each key to the action that first claimed it, and fails as soon as a second
// action claims the same key.
void TestActions::noKeyIsSharedByTwoActions()
{
    TActionRegistry registry;
    QHash<QKeySequence, QString> owners;
    for (QAction *action : registry.Actions()) {
        for (const QKeySequence &key : action->shortcuts()) {
            // An empty sequence, or one whose first key is Qt::Key_unknown, fails here and reports
            // the action's name.
            QVERIFY2(!key.isEmpty() && key[0].key() != Qt::Key_unknown, qPrintable(action->objectName()));
            // QHash::value returns an empty string for a key not seen yet, so an empty result
            // means the key is still free.
            const QString other = owners.value(key);
            // The failure message names the key and then both owners, the earlier one first.
            QVERIFY2(other.isEmpty(), qPrintable(key.toString() + ": " + other + ", " + action->objectName()));
            owners.insert(key, action->objectName());
        }
    }
}

// Renders each action's icon at 16 and 32 pixels and counts the pixels that are more than half
// opaque.
void TestActions::everyActionHasAVisibleIcon()
{
    TActionRegistry registry;
    for (QAction *action : registry.Actions()) {
        for (int size : {16, 32}) {
            const QImage image = action->icon().pixmap(size, size).toImage();
            // QIcon::pixmap may return a smaller image than asked for, so the size is checked
            // before any pixel is read.
            QCOMPARE(image.size(), QSize(size, size));
            int opaque = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128;
            }
            // More than an eighth of the pixels must be opaque: more than 32 of 256 at 16 px, and
            // more than 128 of 1024 at 32 px.
            QVERIFY2(opaque > size * size / 8, qPrintable(action->objectName()));
        }
    }
}

// Connect binds one handler to an action; each trigger runs it exactly once, and a later Connect
// takes the place of the earlier handler.
void TestActions::handlerRunsOncePerTriggerAndCanBeReplaced()
{
    TActionRegistry registry;
    int first = 0;
    int second = 0;
    registry.Connect(A::actMoveTime, [&] { ++first; });
    registry.Action(A::actMoveTime)->trigger();
    QCOMPARE(first, 1);

    // After this second Connect, the first counter must stay at 1, which shows the old handler was
    // dropped rather than kept beside the new one.
    registry.Connect(A::actMoveTime, [&] { ++second; });
    registry.Action(A::actMoveTime)->trigger();
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);

    registry.Action(A::actResetNos)->trigger(); // no handler: nothing happens
    QCOMPARE(second, 1);
}

// A handler that throws must have its exception passed to the error handler instead of escaping
// from trigger().
void TestActions::handlerExceptionReachesErrorHandler()
{
    TActionRegistry registry;
    QStringList messages;
    // The error handler records what() of every exception it receives, so the test can compare
    // messages and count failures.
    registry.SetErrorHandler([&](const std::exception &error) { messages << QString::fromUtf8(error.what()); });
    bool after = false;
    registry.Connect(A::actOpenFile, [&] {
        throw EFileError(QStringLiteral("无法打开文件"));
        // Never reached; it lets the test confirm that the throw ended the handler.
        after = true;
    });
    registry.Action(A::actOpenFile)->trigger();
    // The message that arrives is exactly the text EFileError was built with.
    QCOMPARE(messages, QStringList{QStringLiteral("无法打开文件")});
    QVERIFY(!after);

    // The registry still dispatches after a failure.
    registry.Connect(A::actOpenFile, [&] { after = true; });
    // The replacement handler runs, which shows the earlier failure did not stop dispatch.
    registry.Action(A::actOpenFile)->trigger();
    QVERIFY(after);
    // Still one message, so the successful run reported nothing.
    QCOMPARE(messages.size(), 1);
}

// Actions with a condition get their enabled state from it on every UpdateEnabled call; actions
// without one keep whatever SetEnabled last gave them.
void TestActions::conditionsDecideEnabledStateInOnePlace()
{
    TActionRegistry registry;
    bool canUndo = false;
    bool canRedo = true;
    // The conditions capture the flags by reference, so changing the flags and calling
    // UpdateEnabled again is enough to flip the results.
    registry.SetCondition(A::actUndo, [&] { return canUndo; });
    registry.SetCondition(A::actRedo, [&] { return canRedo; });
    registry.SetEnabled(A::actSaveFile, false);
    // Nothing is re-evaluated until this call; SetCondition alone does not change the enabled
    // state.
    registry.UpdateEnabled();
    QVERIFY(!registry.Action(A::actUndo)->isEnabled());
    QVERIFY(registry.Action(A::actRedo)->isEnabled());
    // Actions without a condition keep what was set.
    QVERIFY(!registry.Action(A::actSaveFile)->isEnabled());
    // actOpenFile has neither a condition nor a SetEnabled call, so it keeps its default enabled
    // state.
    QVERIFY(registry.Action(A::actOpenFile)->isEnabled());

    canUndo = true;
    canRedo = false;
    registry.UpdateEnabled();
    QVERIFY(registry.Action(A::actUndo)->isEnabled());
    QVERIFY(!registry.Action(A::actRedo)->isEnabled());

    // Every action's run ends with the conditions asked again, a failed run as well.
    registry.SetErrorHandler([](const std::exception &) {});
    // The handler changes a condition's input and then throws; the redo action must still end up
    // enabled, so the conditions are asked again after a failed run.
    registry.Connect(A::actOpenFile, [&] {
        canRedo = true;
        throw ECuemillError(QStringLiteral("failed"));
    });
    registry.Action(A::actOpenFile)->trigger();
    QVERIFY(registry.Action(A::actRedo)->isEnabled());
}

// Each row sends one key with its modifiers and names the single action that must run; the rows
// cover a primary key, extra keys, F9 with and without Shift, Shift+F3 and a three-key chord.
void TestActions::keysReachHandlersThroughTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<TActionId>("id");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << Qt::KeyboardModifiers(Qt::ControlModifier) << A::actOpenFile;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << A::actSyncVideoToSubNow;
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << A::actFindNext;
    QTest::newRow("Alt+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::AltModifier) << A::actPlayerPlay;
    QTest::newRow("F9") << int(Qt::Key_F9) << Qt::KeyboardModifiers() << A::actNextProblem;
    QTest::newRow("Shift+F9") << int(Qt::Key_F9) << Qt::KeyboardModifiers(Qt::ShiftModifier) << A::actPriorProblem;
    QTest::newRow("Shift+F3") << int(Qt::Key_F3) << Qt::KeyboardModifiers(Qt::ShiftModifier) << A::actNewRecBefore;
    QTest::newRow("Ctrl+Alt+G") << int(Qt::Key_G) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)
                                << A::actCombineSingleLineSelected;
}

// Uses a real QMainWindow so the shortcuts are delivered the way the application receives them.
void TestActions::keysReachHandlersThroughTheWindow()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(TActionId, id);

    QMainWindow window;
    TActionRegistry registry;
    // Attaches the registry's shortcuts to the window; without this the key presses would reach no
    // action.
    registry.AddShortcutsTo(&window);
    QList<TActionId> ran;
    // Gives every action in the table a handler that records its own id. The id is copied into
    // each lambda, and ran is shared, so one list shows every action that fired.
    for (const TActionRow &row : ActionTable())
        registry.Connect(row.Id, [&ran, id = row.Id] { ran << id; });
    window.show();
    window.activateWindow();
    // Qt delivers window shortcuts only to the active window, so the test waits for activation
    // before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key(key), modifiers);
    // Exactly one entry is expected: the right action ran, and no other action holding the same
    // key fired alongside it.
    QCOMPARE(ran, QList<TActionId>{id});
}

CUEMILL_TEST_MAIN(TestActions)
#include "tst_actions.moc"
