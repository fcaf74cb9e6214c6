/*
 * Tests for the ribbon that checks its tabs, groups, drop-downs, quick access bar and application
 * menu against expected strings built by the Describe helpers. It also checks that actions can be
 * reached, how toggles and enabled state work, that pop-ups close before their commands run, the
 * search controls and the recent-files pane. The width-fitting rule is tested twice: on its own
 * through ChooseGroupSizes, and on a real window at several widths and font sizes. Nearly every
 * test builds its own TActionRegistry and TRibbon; TShownRibbon also shows the ribbon and logs
 * each action it runs.
 */
#include "TestMain.h"
#include "app/actions/ActionRegistry.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/QuickAccessBar.h"
#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonButton.h"
#include "app/ribbon/RibbonGroup.h"
#include "app/ribbon/RibbonLayout.h"
#include "app/ribbon/RibbonPage.h"
#include "app/ribbon/RibbonPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using A = TActionId;
using TGroupWidths = QList<QList<int>>;

namespace {

// "btnX" when the button runs actX, "btnX=actY" when it runs another action.
QString Describe(QWidget *item)
{
    // The object name is the whole description unless the item is a ribbon button bound to an
    // action other than the one its name implies.
    QString text = item->objectName();
    if (auto *button = qobject_cast<TRibbonButton *>(item)) {
        const QString bound = button->Action()->objectName();
        // mid(3) drops the three-letter prefix, so btnUndo expects actUndo and gives just
        // "btnUndo". btnLargeFind bound to actFindNext gives "btnLargeFind=actFindNext".
        if (bound != QStringLiteral("act") + text.mid(3))
            text += u'=' + bound;
    }
    return text;
}

// Items are described in order and joined by spaces. A lone "|" token stands where SeparatorBefore
// marks a break, as in "btnUndo btnRedo | btnAutoSave".
QString Describe(const TRibbonGroup *group)
{
    QStringList parts;
    for (int i = 0; i < group->Items().size(); ++i) {
        if (group->SeparatorBefore(i))
            parts << QStringLiteral("|");
        parts << Describe(group->Items()[i]);
    }
    return parts.join(u' ');
}

// A pop-up's buttons are described in their order and joined by spaces, in the same form as a
// group's items but without separators.
QString Describe(const QList<TRibbonButton *> &buttons)
{
    QStringList parts;
    for (TRibbonButton *button : buttons)
        parts << Describe(button);
    return parts.join(u' ');
}

// A ribbon on screen with every handler recording the action it ran.
struct TShownRibbon {
    // Actions is declared before Ribbon, so it is built first. Members are initialised in
    // declaration order and Ribbon is given a reference to it.
    TActionRegistry Actions;
    TRibbon Ribbon{Actions};
    // Holds the ids of the actions that ran, in the order they ran, with repeats kept.
    QList<TActionId> Ran;

    TShownRibbon()
    {
        // Each row's id is captured by value, so each handler appends its own action's id.
        for (const TActionRow &row : ActionTable())
            Actions.Connect(row.Id, [this, id = row.Id] { Ran << id; });
        // The ribbon is shown 1000 pixels wide at its preferred height.
        Ribbon.resize(1000, Ribbon.sizeHint().height());
        Ribbon.show();
    }
};

// The main window's font, which decides how wide the groups are.
QFont WindowFont()
{
    QFont font;
    // The families are a fallback list. The 12-pixel size is the baseline that
    // everyCommandFitsTheWindow compares fontPixels against.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    return font;
}

// Why `item` cannot be used as shown within `container`, or nothing when it can: it is
// visible, lies wholly inside the container and has at least the room it asks for (a button
// with less elides its caption).
QString Unusable(QWidget *item, QWidget *container)
{
    const auto *group = qobject_cast<TRibbonGroup *>(item);
    // A group's message uses its caption; any other item uses its object name.
    const QString name = group ? group->Caption() : item->objectName();
    if (!item->isVisible())
        return name + QStringLiteral(" is hidden");
    // mapTo needs the container to be an ancestor of the item. Callers therefore pass the ribbon
    // for items on the page and the pop-up for items inside one.
    const QRect rect(item->mapTo(container, QPoint(0, 0)), item->size());
    if (!container->rect().contains(rect))
        return name + QStringLiteral(" is cut off");
    // Buttons must get their full sizeHint, because with less they elide the caption. Other
    // widgets need only their minimumSizeHint.
    const QSize wanted = qobject_cast<QAbstractButton *>(item) ? item->sizeHint() : item->minimumSizeHint();
    if (item->width() < wanted.width() || item->height() < wanted.height())
        return name + QStringLiteral(" is squeezed");
    return {};
}

// Every reason why a command of the tab's groups cannot be reached: an item is clipped or
// squeezed on the page, or a collapsed group's button or an item of its pop-up is.
QStringList UnreachableItems(TRibbon &ribbon, int tab)
{
    QStringList problems;
    // Unusable returns an empty string when an item is usable, so note keeps only real problems.
    const auto note = [&problems](const QString &problem) {
        if (!problem.isEmpty())
            problems << problem;
    };
    for (TRibbonGroup *group : ribbon.Groups(tab)) {
        note(Unusable(group, &ribbon));
        // An expanded group's items sit on the page, so they are measured against the ribbon
        // itself.
        if (group->Size() != TRibbonGroup::TSize::Collapsed) {
            for (QWidget *item : group->Items())
                note(Unusable(item, &ribbon));
            continue;
        }
        // A collapsed group shows only its menu button on the page. Its items can only be reached
        // by opening the pop-up at the ribbon's top-left and measuring them inside it.
        note(Unusable(group->MenuButton(), &ribbon));
        TRibbonPopup *popup = group->Popup();
        popup->popup(ribbon.mapToGlobal(QPoint(0, 0)));
        // qWaitFor polls with its default timeout. When the pop-up never shows, this is recorded
        // and the items are still measured.
        if (!QTest::qWaitFor([popup] { return popup->isVisible(); }))
            problems << group->Caption() + QStringLiteral(": pop-up does not open");
        for (QWidget *item : group->Items())
            note(Unusable(item, popup));
        // The pop-up is closed before the next group is checked, so two pop-ups are never open at
        // once.
        popup->close();
    }
    return problems;
}

// Pairs a toggle button's name and action with the ribbon's getter and setter, given as member
// pointers. This lets one data-driven test cover every toggle.
struct TToggle {
    const char *Button;
    TActionId Action;
    bool (TRibbon::*Get)() const;
    void (TRibbon::*Set)(bool);
};

// The index in this array is the "toggle" column of toggleSetterClicksOnlyOnChange_data, so the
// rows must stay in this order.
const TToggle Toggles[] = {
    {"btnAutoSave", A::actAutoSave, &TRibbon::AutoSave, &TRibbon::SetAutoSave},
    {"btnSyncSubToVideo", A::actSyncSubToVideoAuto, &TRibbon::SyncSubToVideo, &TRibbon::SetSyncSubToVideo},
    {"btnSyncVideoToSub", A::actSyncVideoToSubAuto, &TRibbon::SyncVideoToSub, &TRibbon::SetSyncVideoToSub},
};

} // namespace

// One slot per ribbon behaviour. Slots ending in _data supply the rows for the slot of the same
// name.
class TestRibbon : public QObject {
    Q_OBJECT

private slots:
    void tabsInOrder();
    void groupItems_data();
    void groupItems();
    void syncGroupStandsInTwoColumns();
    void dropDowns_data();
    void dropDowns();
    void quickAccessBar();
    void applicationMenuItems();
    void everyActionCanBeReached();
    void toggleSetterClicksOnlyOnChange_data();
    void toggleSetterClicksOnlyOnChange();
    void buttonKeepsItsOwnCaption();
    void buttonsFollowEnabledState();
    void popupClosesBeforeItsButtonRuns();
    void searchControls();
    void recentPane();
    void groupSizesShrinkFromTheRight_data();
    void groupSizesShrinkFromTheRight();
    void everyCommandFitsTheWindow_data();
    void everyCommandFitsTheWindow();
    void collapsedGroupRunsItsCommandsFromItsPopup();
};

void TestRibbon::tabsInOrder()
{
    // A registry and ribbon that are never shown are enough to read captions and contents.
    TActionRegistry actions;
    TRibbon ribbon(actions);
    QStringList tabs;
    for (int i = 0; i < ribbon.TabCount(); ++i)
        tabs << ribbon.TabCaption(i);
    // The captions must match in number and order, and the first tab starts as the current one.
    QCOMPARE(tabs, QStringList({"常规", "编辑", "调整", "组合拆分", "文本处理", "查找替换", "导入导出", "帮助"}));
    QCOMPARE(ribbon.CurrentTab(), 0);
}

void TestRibbon::groupItems_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("groups");

    // Each expected string is "caption: " followed by Describe(group). The list order is the
    // left-to-right order of the groups on the tab.
    QTest::newRow("常规") << 0 << QStringList{
        "字幕文件: btnNewFile btnOpenFile btnSaveFile | btnSaveFileAs btnReopenWithEncoding btnSaveFileAsEncoding",
        "参考视频文件: btnOpenVideoFile btnCloseVideoFile | btnPlayerPlay btnPlayerPause btnPlayerFastBackward "
        "btnPlayerFastForward btnPlayerStop",
        "关闭退出: btnExit"};
    QTest::newRow("编辑") << 1 << QStringList{
        "编辑常用: btnUndo btnRedo | btnAutoSave",
        "同步: btnSyncVideoToSub=actSyncVideoToSubAuto btnSyncVideoToSubNow btnPrevVideoToSub "
        "btnSyncSubToVideo=actSyncSubToVideoAuto btnSyncSubToVideoNow btnPrevSubToVideo",
        "播放控制: btnPlayerPlayPause btnPlayerFramePrior btnPlayerFrameNext btnPlayCurrentSub btnPlayBeforeStart "
        "btnPlayAfterEnd btnShowWaveform",
        "编辑: btnNewRec btnNewRecAndPlayerToTimeFrom btnPlayerToTimeFrom btnPlayerToTimeTo "
        "btnPlayerToTimeToAndNextRec btnUpdateRec btnCancelUpdateRec btnDeleteRec"};
    QTest::newRow("调整") << 2 << QStringList{
        "时间: btnResetNos btnMoveTime btnResizeTimeFrom btnResizeTimeTo btnScaleTime",
        "按播放器时间平移: btnMoveCurrentToPlayerTime btnMoveFirstToCurrentToPlayerTime "
        "btnMoveCurrentToLastToPlayerTime btnMoveSelectedToPlayerTime btnMoveAllToPlayerTime",
        "时间检查: btnPriorProblem btnNextProblem btnShowTimingColumn",
        "镜头切换: btnPriorShotCut btnNextShotCut btnSnapToShotCuts btnImportShotCutList btnDetectShotCuts"};
    QTest::newRow("组合拆分") << 3 << QStringList{
        "组合为单行: btnCombineSingleLineSelected btnCombineSingleLineUp btnCombineSingleLineDown",
        "组合为多行: btnCombineMultiLineSelected btnCombineMultiLineUp btnCombineMultiLineDown",
        "拆分: btnSplitSub"};
    QTest::newRow("文本处理") << 4 << QStringList{
        "前缀后缀: btnAddAffix btnRemoveAffix btnDeleteAffixString",
        "空白清除: btnTrimWhiteSpace btnDeleteEmptySubTitle",
        "简繁转换: btnConvertS2T btnConvertT2S btnConvertS2TW btnConvertTW2S btnConvertS2HK btnConvertHK2S"};
    // Buttons whose names do not match their actions show up as "name=action", for example
    // btnLargeFilter running actFilter.
    QTest::newRow("查找替换") << 5 << QStringList{
        "筛选与查找: drpFilter edtFilter chkFilterCaseSensitive btnLargeFilter=actFilter btnLargeFind=actFindNext",
        "替换: edtReplace btnReplace=actReplaceCurrent btnReplaceAll"};
    QTest::newRow("导入导出") << 6 << QStringList{
        "导入导出: btnImport btnImportText btnExport",
        "合成导入: btnMergeBySequence btnMergeByNo btnMergeByTimeFrom"};
    QTest::newRow("帮助") << 7 << QStringList{
        "帮助: btnAbout btnHomePage=actSubHome btnWebsite=actTarnwickHome btnShortcutList btnLanguage"};
}

void TestRibbon::groupItems()
{
    QFETCH(int, tab);
    QFETCH(QStringList, groups);

    TActionRegistry actions;
    TRibbon ribbon(actions);
    QStringList actual;
    for (const TRibbonGroup *group : ribbon.Groups(tab))
        actual << group->Caption() + QStringLiteral(": ") + Describe(group);
    QCOMPARE(actual, groups);
}

void TestRibbon::syncGroupStandsInTwoColumns()
{
    TShownRibbon shown;
    shown.Ribbon.SetCurrentTab(1);
    // processEvents lets the tab switch and its layout settle before positions are read.
    QCoreApplication::processEvents();
    // The group at index 1 on tab 1 is 同步, whose six buttons should form two columns of three.
    const QList<QWidget *> items = shown.Ribbon.Groups(1).at(1)->Items();
    QCOMPARE(items.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // i / 3 * 3 is the first item of i's column: i = 4 gives 3, and i = 2 gives 0. Every item
        // must share that item's x.
        const QWidget *head = items[i / 3 * 3];
        QCOMPARE(items[i]->x(), head->x());
        // Below the head of a column, each item must sit lower than the one before it.
        if (i % 3)
            QVERIFY(items[i]->y() > items[i - 1]->y());
    }
    // The second column lies to the right of the first.
    QVERIFY(items[3]->x() > items[0]->x());
}

void TestRibbon::dropDowns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("items");
    // Each row is the button that owns the drop-down and the Describe string of the drop-down's
    // buttons. For example, btnNewRec2 runs actNewRec.
    QTest::newRow("新增记录") << "btnNewRec" << "btnNewRec2=actNewRec btnNewRecBefore";
    QTest::newRow("筛选") << "btnLargeFilter" << "btnFilter btnClearFilter";
    QTest::newRow("查找") << "btnLargeFind" << "btnFindPrior btnFindNext btnFindFirst btnFindLast";
}

void TestRibbon::dropDowns()
{
    QFETCH(QString, button);
    QFETCH(QString, items);

    TActionRegistry actions;
    TRibbon ribbon(actions);
    TRibbonPopup *popup = ribbon.DropDown(button);
    QVERIFY(popup);
    QCOMPARE(ribbon.Button(button)->menu(), popup);
    // MenuButtonPopup gives the button a separate arrow for the pop-up, so clicking the main part
    // still runs its own action.
    QCOMPARE(ribbon.Button(button)->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(Describe(popup->Buttons()), items);
    // Buttons inside a drop-down can also be found by name through the ribbon.
    for (TRibbonButton *item : popup->Buttons())
        QCOMPARE(ribbon.Button(item->objectName()), item);
}

void TestRibbon::quickAccessBar()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    TQuickAccessBar *bar = ribbon.QuickAccessBar();
    QCOMPARE(bar->objectName(), QStringLiteral("barFrequentlyUsed"));
    QCOMPARE(bar->windowTitle(), QStringLiteral("常用"));
    QStringList names;
    for (QAction *action : bar->actions())
        names << action->objectName();
    // The bar holds actions rather than buttons, so object names are compared directly, in bar
    // order.
    QCOMPARE(names, QStringList({"actNewFile", "actOpenFile", "actSaveFile", "actSaveFileAs", "actOpenVideoFile",
                                 "actUndo", "actRedo"}));
}

void TestRibbon::applicationMenuItems()
{
    TActionRegistry actions;
    TApplicationMenu menu(actions);
    QStringList names;
    for (QWidget *item : menu.Items())
        names << Describe(item);
    QCOMPARE(names, QStringList({"btnNewFile", "btnOpenFile", "btnSaveFile", "btnSaveFileAs", "btnOpenVideoFile",
                                 "btnImport", "btnExport", "btnMergeMenu", "btnExit"}));
    // The merge entry is a plain tool button whose menu is the application menu's MergeMenu.
    auto *merge = menu.findChild<QToolButton *>(QStringLiteral("btnMergeMenu"));
    QCOMPARE(merge->menu(), menu.MergeMenu());
    QCOMPARE(merge->text(), QStringLiteral("合并导入"));
    QCOMPARE(menu.MergeMenu()->objectName(), QStringLiteral("barMergeMenu"));
    QCOMPARE(Describe(menu.MergeMenu()->Buttons()), QStringLiteral("btnMergeBySequence btnMergeByNo btnMergeByTimeFrom"));
}

// Gathers the actions reachable from the quick access bar, the application menu and its merge
// menu, ribbon buttons and every pop-up. The set removes names reached more than once.
void TestRibbon::everyActionCanBeReached()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    QSet<QString> reached;
    for (QAction *action : ribbon.QuickAccessBar()->actions())
        reached << action->objectName();
    for (QWidget *item : ribbon.ApplicationMenu()->Items()) {
        if (auto *button = qobject_cast<TRibbonButton *>(item))
            reached << button->Action()->objectName();
    }
    for (TRibbonButton *button : ribbon.ApplicationMenu()->MergeMenu()->Buttons())
        reached << button->Action()->objectName();
    for (TRibbonButton *button : ribbon.findChildren<TRibbonButton *>())
        reached << button->Action()->objectName();
    for (TRibbonPopup *popup : ribbon.findChildren<TRibbonPopup *>()) {
        for (TRibbonButton *button : popup->Buttons())
            reached << button->Action()->objectName();
    }

    // Moving the grid's focus and the player's jumps have keys only, listed under 快捷键.
    QStringList missing;
    // The names missing are listed in the order of ActionTable, so the expected list follows that
    // order.
    for (const TActionRow &row : ActionTable()) {
        if (!reached.contains(QString::fromLatin1(row.Name)))
            missing << QString::fromLatin1(row.Name);
    }
    QCOMPARE(missing, QStringList({"actFocusUp", "actFocusDown", "actPlayerBack100ms", "actPlayerForward100ms",
                                   "actPlayerBack1s", "actPlayerForward1s", "actPlayerBack5s", "actPlayerForward5s"}));
}

void TestRibbon::toggleSetterClicksOnlyOnChange_data()
{
    // The row value is an index into Toggles.
    QTest::addColumn<int>("toggle");
    QTest::newRow("AutoSave") << 0;
    QTest::newRow("SyncSubToVideo") << 1;
    QTest::newRow("SyncVideoToSub") << 2;
}

void TestRibbon::toggleSetterClicksOnlyOnChange()
{
    QFETCH(int, toggle);
    const TToggle &t = Toggles[toggle];

    TShownRibbon shown;
    TRibbon &ribbon = shown.Ribbon;
    // The handler reads the button's down state, as the window's handlers do.
    QList<bool> seen;
    // The handler reads the getter while it runs, so it records the state after the toggle.
    shown.Actions.Connect(t.Action, [&] { seen << (ribbon.*t.Get)(); });
    TRibbonButton *button = ribbon.Button(QString::fromLatin1(t.Button));
    QVERIFY(button->isCheckable());
    QVERIFY(!(ribbon.*t.Get)());

    (ribbon.*t.Set)(false);
    QCOMPARE(seen, QList<bool>{});
    (ribbon.*t.Set)(true);
    QCOMPARE(seen, QList<bool>{true});
    QVERIFY(button->isChecked());
    QVERIFY(shown.Actions.Action(t.Action)->isChecked());
    (ribbon.*t.Set)(true);
    QCOMPARE(seen, QList<bool>{true});

    // A user's click toggles the same way.
    ribbon.SetCurrentTab(1);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // A real click runs the action once and flips the state to false.
    QCOMPARE(seen, QList<bool>({true, false}));
    QVERIFY(!(ribbon.*t.Get)());
    (ribbon.*t.Set)(false);
    QCOMPARE(seen, QList<bool>({true, false}));
}

void TestRibbon::buttonKeepsItsOwnCaption()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    TRibbonButton *button = ribbon.Button(QStringLiteral("btnPlayerToTimeTo"));
    QCOMPARE(button->Action(), actions.Action(A::actPlayerToTimeTo));
    QCOMPARE(button->text(), QStringLiteral("设为结束时间"));
    QCOMPARE(button->toolTip(), QStringLiteral("将当前记录的结束时间设为播放器时间(F6)"));
    // A change of the action must not bring its own caption back.
    actions.SetEnabled(A::actPlayerToTimeTo, false);
    actions.SetEnabled(A::actPlayerToTimeTo, true);
    QCOMPARE(button->text(), QStringLiteral("设为结束时间"));
    QCOMPARE(actions.Action(A::actPlayerToTimeTo)->text(), QStringLiteral("设置为结束时间"));
    // The caption's trailing space is part of the expected text.
    QCOMPARE(ribbon.Button(QStringLiteral("btnPrevVideoToSub"))->text(), QStringLiteral("上次立即同步点 "));
}

void TestRibbon::buttonsFollowEnabledState()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    bool canUndo = false;
    // The condition reads canUndo by reference, so each UpdateEnabled sees its current value. Redo
    // has no condition here and stays enabled.
    actions.SetCondition(A::actUndo, [&] { return canUndo; });
    actions.UpdateEnabled();
    // The quick access bar's widget for the undo action must follow the same enabled state as the
    // ribbon button.
    QWidget *quickUndo = ribbon.QuickAccessBar()->widgetForAction(actions.Action(A::actUndo));
    QVERIFY(!ribbon.Button(QStringLiteral("btnUndo"))->isEnabled());
    QVERIFY(!quickUndo->isEnabled());
    QVERIFY(ribbon.Button(QStringLiteral("btnRedo"))->isEnabled());
    canUndo = true;
    actions.UpdateEnabled();
    QVERIFY(ribbon.Button(QStringLiteral("btnUndo"))->isEnabled());
    QVERIFY(quickUndo->isEnabled());
}

void TestRibbon::popupClosesBeforeItsButtonRuns()
{
    TShownRibbon shown;
    TRibbon &ribbon = shown.Ribbon;
    QList<bool> openWhileRunning;

    // A drop-down of the ribbon.
    TRibbonPopup *find = ribbon.DropDown(QStringLiteral("btnLargeFind"));
    // The handler records whether the drop-down is still visible while its command runs. The
    // expected false means the pop-up closes first.
    shown.Actions.Connect(A::actFindFirst, [&] { openWhileRunning << find->isVisible(); });
    find->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(find->isVisible());
    QTest::mouseClick(ribbon.Button(QStringLiteral("btnFindFirst")), Qt::LeftButton);
    QCOMPARE(openWhileRunning, QList<bool>{false});

    // The merge sub-menu closes the application menu with it.
    TApplicationMenu *menu = ribbon.ApplicationMenu();
    // For the merge sub-menu, the handler records true if either the application menu or the
    // sub-menu is still showing.
    shown.Actions.Connect(A::actMergeByNo, [&] { openWhileRunning << (menu->isVisible() || menu->MergeMenu()->isVisible()); });
    menu->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());
    // The sub-menu is opened on top of the already open application menu, as a user would reach
    // it.
    menu->MergeMenu()->popup(ribbon.mapToGlobal(QPoint(50, 50)));
    QTRY_VERIFY(menu->MergeMenu()->isVisible());
    QTest::mouseClick(menu->MergeMenu()->findChild<TRibbonButton *>(QStringLiteral("btnMergeByNo")), Qt::LeftButton);
    QCOMPARE(openWhileRunning, QList<bool>({false, false}));
    QVERIFY(!menu->isVisible());
}

void TestRibbon::searchControls()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    QComboBox *mode = ribbon.FilterModeBox();
    QCOMPARE(mode->objectName(), QStringLiteral("drpFilter"));
    QVERIFY(!mode->isEditable());
    // The mode box has exactly these four fixed choices and starts on the first one.
    QCOMPARE(mode->count(), 4);
    QCOMPARE(mode->itemText(0), QStringLiteral("包含"));
    QCOMPARE(mode->itemText(1), QStringLiteral("以...开头"));
    QCOMPARE(mode->itemText(2), QStringLiteral("以...结尾"));
    QCOMPARE(mode->itemText(3), QStringLiteral("正则表达式"));
    QCOMPARE(mode->currentIndex(), 0);
    // The mode box and the replace edit have fixed widths of 133 and 130 pixels.
    QCOMPARE(mode->width(), 133);

    QCOMPARE(ribbon.FilterEdit()->objectName(), QStringLiteral("edtFilter"));
    QCOMPARE(ribbon.FilterEdit()->toolTip(), QStringLiteral("查找内容"));
    QVERIFY(ribbon.FilterEdit()->text().isEmpty());
    QCOMPARE(ribbon.ReplaceEdit()->objectName(), QStringLiteral("edtReplace"));
    QCOMPARE(ribbon.ReplaceEdit()->toolTip(), QStringLiteral("替换内容"));
    QCOMPARE(ribbon.ReplaceEdit()->width(), 130);

    QCheckBox *caseSensitive = ribbon.FilterCaseSensitiveBox();
    QCOMPARE(caseSensitive->objectName(), QStringLiteral("chkFilterCaseSensitive"));
    QCOMPARE(caseSensitive->text(), QStringLiteral("区分大小写"));
    QVERIFY(!caseSensitive->isChecked());

    // 敏捷筛选 sits in the filter button's drop-down.
    QCheckBox *rapid = ribbon.RapidFilterBox();
    QCOMPARE(rapid->objectName(), QStringLiteral("chkRapidFilter"));
    QCOMPARE(rapid->text(), QStringLiteral("敏捷筛选"));
    QCOMPARE(rapid->toolTip(), QStringLiteral("敏捷筛选"));
    QVERIFY(!rapid->isChecked());
    // The rapid-filter check box lives inside the filter button's drop-down, not on the page.
    QVERIFY(ribbon.DropDown(QStringLiteral("btnLargeFilter"))->isAncestorOf(rapid));

    QStringList captions;
    for (QLabel *label : ribbon.findChildren<QLabel *>())
        captions << label->text();
    // Each caption must be the text of some label anywhere under the ribbon. The order and the
    // other labels are not checked.
    for (const char *caption : {"查找方式", "查找内容", "替换内容", "筛选操作", "选项"})
        QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
}

void TestRibbon::recentPane()
{
    TShownRibbon shown;
    TApplicationMenu *menu = shown.Ribbon.ApplicationMenu();
    const QStringList first{"/a/旧.srt", "/b/old.srt"};
    const QStringList files{"/home/u/第一集.srt", "/home/u/second.srt", "/tmp/third.srt"};
    // The second call replaces the first list rather than adding to it.
    menu->SetRecentFiles(first);
    menu->SetRecentFiles(files);
    QCOMPARE(menu->RecentFiles(), files);
    // Each entry shows the file's name first, then its folder.
    QCOMPARE(menu->RecentList()->item(0)->text(), QStringLiteral("第一集.srt    /home/u"));
    QCOMPARE(menu->RecentList()->item(2)->text(), QStringLiteral("third.srt    /tmp"));
    // The menu must have at least one label.
    auto *heading = menu->findChild<QLabel *>();
    QVERIFY(heading);
    QStringList labels;
    for (QLabel *label : menu->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("最近打开的项目")));

    // The signal carries the entry's index and its full path.
    QSignalSpy clicked(menu, &TApplicationMenu::RecentFileClicked);
    menu->popup(shown.Ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());
    QListWidget *list = menu->RecentList();
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport at the
    // centre of the second entry.
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toString(), files.at(1));
    // Clicking an entry closes the menu and only emits the signal: no registered action runs.
    QVERIFY(!menu->isVisible());
    QVERIFY(shown.Ran.isEmpty());
}

void TestRibbon::groupSizesShrinkFromTheRight_data()
{
    QTest::addColumn<TGroupWidths>("widths");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("sizes");

    // Designed, small buttons, icons only, collapsed.
    const QList<int> group{100, 80, 60, 40};
    const TGroupWidths three{group, group, group};
    QTest::newRow("room for every group as designed") << three << 300 << QList<int>{0, 0, 0};
    // One pixel short of 300 puts the right group into small size: 100 + 100 + 80 = 280, which
    // fits 299.
    QTest::newRow("the right end gives way first") << three << 299 << QList<int>{0, 0, 1};
    // At 260, small on the right alone gives 280, which is too wide. Small for the last two gives
    // 100 + 80 + 80 = 260, which fits.
    QTest::newRow("then its neighbour") << three << 260 << QList<int>{0, 1, 1};
    QTest::newRow("all small before any turns to icons") << three << 240 << QList<int>{1, 1, 1};
    // Every group small needs 240. At 239 the right group drops to icons: 80 + 80 + 60 = 220.
    QTest::newRow("icons from the right") << three << 239 << QList<int>{1, 1, 2};
    // All groups as icons needs 180. At 179 the right group collapses: 60 + 60 + 40 = 160.
    QTest::newRow("collapsing comes last") << three << 179 << QList<int>{2, 2, 3};
    // All groups collapsed needs 120, still over 10. The narrowest sizes are kept even though they
    // do not fit.
    QTest::newRow("too narrow for anything") << three << 10 << QList<int>{3, 3, 3};
    // Traced: designed is 100 + 60 = 160, over 139. The second group's small size is no narrower,
    // and with the first group small the total is 80 + 60 = 140, still over. The second group at
    // icons gives 80 + 40 = 120, which fits, so the sizes are {1, 2}.
    QTest::newRow("a group of small buttons goes to icons in its turn")
        << TGroupWidths{group, {60, 60, 40, 30}} << 139 << QList<int>{1, 2};
    // Designed is 50, over 49, and small is even wider at 60. Icons at 30 fit. The collapsed width
    // of 55 is wider than icons, so the expected size is 2.
    QTest::newRow("a size no narrower is skipped, a wider collapse never used")
        << TGroupWidths{{50, 60, 30, 55}} << 49 << QList<int>{2};
}

void TestRibbon::groupSizesShrinkFromTheRight()
{
    QFETCH(TGroupWidths, widths);
    QFETCH(int, available);
    QFETCH(QList<int>, sizes);
    QCOMPARE(ChooseGroupSizes(widths, available), sizes);
}

void TestRibbon::everyCommandFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fontPixels");
    // Each row gives the window width and the font's pixel size. The last row grows the font at
    // the default width.
    QTest::newRow("smallest window 640") << 640 << 12;
    QTest::newRow("default window 860") << 860 << 12;
    QTest::newRow("full screen 1920") << 1920 << 12;
    QTest::newRow("default window 860, font grown to 18 px") << 860 << 18;
}

void TestRibbon::everyCommandFitsTheWindow()
{
    QFETCH(int, width);
    QFETCH(int, fontPixels);

    TActionRegistry actions;
    QWidget window;
    window.setFont(WindowFont());
    // Built first and then placed in the window, as the main window does, so the groups are
    // measured again in the window's font.
    auto *ribbon = new TRibbon(actions);
    ribbon->setParent(&window);
    // From another width first, so the groups are refitted on a resize.
    window.resize(width == 1920 ? 640 : 1920, ribbon->sizeHint().height());
    ribbon->resize(window.size());
    window.show();
    // The window must be exposed before the final resize, so that layout runs on a window that is
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(width, ribbon->sizeHint().height());
    ribbon->resize(window.size());
    QCoreApplication::processEvents();
    // A font set on the window passes down to the ribbon by Qt's font inheritance. The ribbon is
    // then resized to its new preferred height.
    if (fontPixels != WindowFont().pixelSize()) {
        QFont font = WindowFont();
        font.setPixelSize(fontPixels);
        window.setFont(font);
        ribbon->resize(width, ribbon->sizeHint().height());
        QCoreApplication::processEvents();
    }

    // The tab bar is found by its object name, and each tab's rectangle must lie inside the
    // ribbon.
    auto *tabs = ribbon->findChild<QTabBar *>(QStringLiteral("tabRibbon"));
    for (int tab = 0; tab < ribbon->TabCount(); ++tab) {
        ribbon->SetCurrentTab(tab);
        QCoreApplication::processEvents();
        QStringList problems = UnreachableItems(*ribbon, tab);
        if (!ribbon->rect().contains(QRect(tabs->mapTo(ribbon, tabs->tabRect(tab).topLeft()), tabs->tabRect(tab).size())))
            problems << QStringLiteral("the tab is cut off");
        // Any visible scroll bar counts as a problem, since it would mean the content overflows.
        for (QScrollBar *bar : ribbon->findChildren<QScrollBar *>()) {
            if (bar->isVisible())
                problems << QStringLiteral("a scroll bar shows");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(ribbon->TabCaption(tab) + QStringLiteral(": ") + problems.join(u';')));
    }

    // The exact-size checks run only for the full-screen row.
    if (width < 1920)
        return;
    // With room enough, every button is as large as the layout table makes it.
    for (int tab = 0; tab < ribbon->TabCount(); ++tab) {
        const QList<TRibbonGroup *> groups = ribbon->Groups(tab);
        for (int g = 0; g < groups.size(); ++g) {
            QCOMPARE(groups[g]->Size(), TRibbonGroup::TSize::Designed);
            QCOMPARE(groups[g]->width(), groups[g]->sizeHint().width());
            // RibbonTabs gives the layout table. Its items line up by index with the group's
            // Items, and items that are not buttons are skipped.
            const std::span<const TRibbonItem> items = RibbonTabs()[tab].Groups[g].Items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                auto *button = qobject_cast<TRibbonButton *>(groups[g]->Items().at(int(i)));
                if (!button)
                    continue;
                QCOMPARE(button->objectName(), QString::fromLatin1(items[i].Name));
                // A Large entry in the table must give a Large button; every other kind gives
                // Small.
                QCOMPARE(button->Size(), items[i].Kind == TRibbonItemKind::Large ? TRibbonButton::TSize::Large
                                                                                 : TRibbonButton::TSize::Small);
            }
        }
    }
}

void TestRibbon::collapsedGroupRunsItsCommandsFromItsPopup()
{
    TShownRibbon shown;
    TRibbon &ribbon = shown.Ribbon;
    ribbon.SetCurrentTab(1);
    // At the width of minimumSizeHint, the groups are forced to their narrowest sizes.
    ribbon.resize(ribbon.minimumSizeHint().width(), ribbon.height());
    QCoreApplication::processEvents();

    // At its narrowest the rightmost group of the tab "编辑" is one drop-down button.
    TRibbonGroup *edit = ribbon.Groups(1).last();
    QCOMPARE(edit->Size(), TRibbonGroup::TSize::Collapsed);
    QVERIFY(edit->MenuButton()->isVisible());
    QCOMPARE(edit->MenuButton()->text(), QStringLiteral("编辑"));
    TRibbonPopup *popup = edit->Popup();
    QCOMPARE(edit->MenuButton()->menu(), popup);
    TRibbonButton *deleteRec = ribbon.Button(QStringLiteral("btnDeleteRec"));
    // While collapsed, the group's buttons sit inside the pop-up.
    QVERIFY(popup->isAncestorOf(deleteRec));

    // Its commands run from the pop-up, which has closed by then, also through a drop-down.
    QList<bool> openWhileRunning;
    // Both handlers record whether the group's pop-up is still visible while their command runs.
    shown.Actions.Connect(A::actDeleteRec, [&] { openWhileRunning << popup->isVisible(); });
    shown.Actions.Connect(A::actNewRecBefore, [&] { openWhileRunning << popup->isVisible(); });
    popup->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(deleteRec->isVisible());
    QTest::mouseClick(deleteRec, Qt::LeftButton);
    // The test waits for the pop-up to close before opening it again for the second command.
    QTRY_VERIFY(!popup->isVisible());
    popup->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(popup->isVisible());
    // The drop-down of btnNewRec opens from inside the collapsed group's pop-up, and
    // btnNewRecBefore is clicked in it.
    TRibbonPopup *newRec = ribbon.DropDown(QStringLiteral("btnNewRec"));
    newRec->popup(ribbon.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(newRec->isVisible());
    QTest::mouseClick(ribbon.Button(QStringLiteral("btnNewRecBefore")), Qt::LeftButton);
    // Both commands ran only after the group's pop-up had closed, including the one reached
    // through the nested drop-down.
    QCOMPARE(openWhileRunning, QList<bool>({false, false}));
    QVERIFY(!popup->isVisible());

    // Widened again, the group takes its items back, in their order.
    ribbon.resize(1920, ribbon.height());
    QCoreApplication::processEvents();
    QCOMPARE(edit->Size(), TRibbonGroup::TSize::Designed);
    QVERIFY(!edit->Popup());
    QVERIFY(!edit->MenuButton()->isVisible());
    QVERIFY(edit->isAncestorOf(deleteRec));
    QTRY_VERIFY(deleteRec->isVisible());
    // Getting its items back keeps their original order, with btnDeleteRec last.
    QCOMPARE(Describe(edit), QStringLiteral("btnNewRec btnNewRecAndPlayerToTimeFrom btnPlayerToTimeFrom btnPlayerToTimeTo "
                                            "btnPlayerToTimeToAndNextRec btnUpdateRec btnCancelUpdateRec btnDeleteRec"));
    // Moving through the pop-up and back leaves btnDeleteRec at the small size of the designed
    // layout.
    QCOMPARE(deleteRec->Size(), TRibbonButton::TSize::Small);
}

CUEMILL_TEST_MAIN(TestRibbon)
#include "tst_ribbon.moc"
