#include "app/actions/ActionRegistry.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/QuickAccessBar.h"
#include "app/ribbon/Ribbon.h"
#include "app/ribbon/RibbonButton.h"
#include "app/ribbon/RibbonGroup.h"
#include "app/ribbon/RibbonPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using A = TActionId;

namespace {

// "btnX" when the button runs actX, "btnX=actY" when it runs another action.
QString Describe(QWidget *item)
{
    QString text = item->objectName();
    if (auto *button = qobject_cast<TRibbonButton *>(item)) {
        const QString bound = button->Action()->objectName();
        if (bound != QStringLiteral("act") + text.mid(3))
            text += u'=' + bound;
    }
    return text;
}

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

QString Describe(const QList<TRibbonButton *> &buttons)
{
    QStringList parts;
    for (TRibbonButton *button : buttons)
        parts << Describe(button);
    return parts.join(u' ');
}

// A ribbon on screen with every handler recording the action it ran.
struct TShownRibbon {
    TActionRegistry Actions;
    TRibbon Ribbon{Actions};
    QList<TActionId> Ran;

    TShownRibbon()
    {
        for (const TActionRow &row : ActionTable())
            Actions.Connect(row.Id, [this, id = row.Id] { Ran << id; });
        Ribbon.resize(1000, Ribbon.sizeHint().height());
        Ribbon.show();
    }
};

struct TToggle {
    const char *Button;
    TActionId Action;
    bool (TRibbon::*Get)() const;
    void (TRibbon::*Set)(bool);
};

const TToggle Toggles[] = {
    {"btnAutoSave", A::actAutoSave, &TRibbon::AutoSave, &TRibbon::SetAutoSave},
    {"btnSyncSubToVideo", A::actSyncSubToVideoAuto, &TRibbon::SyncSubToVideo, &TRibbon::SetSyncSubToVideo},
    {"btnSyncVideoToSub", A::actSyncVideoToSubAuto, &TRibbon::SyncVideoToSub, &TRibbon::SetSyncVideoToSub},
};

} // namespace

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
};

void TestRibbon::tabsInOrder()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    QStringList tabs;
    for (int i = 0; i < ribbon.TabCount(); ++i)
        tabs << ribbon.TabCaption(i);
    QCOMPARE(tabs, QStringList({"常规", "编辑", "调整", "组合拆分", "文本处理", "查找替换", "导入导出", "帮助"}));
    QCOMPARE(ribbon.CurrentTab(), 0);
}

void TestRibbon::groupItems_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("常规") << 0 << QStringList{
        "字幕文件: btnNewFile btnOpenFile btnSaveFile | btnSaveFileAs",
        "参考视频文件: btnOpenVideoFile btnCloseVideoFile | btnPlayerPlay btnPlayerPause btnPlayerFastBackward "
        "btnPlayerFastForward btnPlayerStop",
        "关闭退出: btnExit"};
    QTest::newRow("编辑") << 1 << QStringList{
        "编辑常用: btnUndo btnRedo | btnAutoSave",
        "同步: btnSyncVideoToSub=actSyncVideoToSubAuto btnSyncVideoToSubNow btnPrevVideoToSub "
        "btnSyncSubToVideo=actSyncSubToVideoAuto btnSyncSubToVideoNow btnPrevSubToVideo",
        "编辑: btnNewRec btnNewRecAndPlayerToTimeFrom btnPlayerToTimeFrom btnPlayerToTimeTo "
        "btnPlayerToTimeToAndNextRec btnUpdateRec btnCancelUpdateRec btnDeleteRec"};
    QTest::newRow("调整") << 2 << QStringList{
        "时间: btnResetNos btnMoveTime btnResizeTimeFrom btnResizeTimeTo btnScaleTime",
        "按播放器时间平移: btnMoveCurrentToPlayerTime btnMoveFirstToCurrentToPlayerTime "
        "btnMoveCurrentToLastToPlayerTime btnMoveSelectedToPlayerTime btnMoveAllToPlayerTime"};
    QTest::newRow("组合拆分") << 3 << QStringList{
        "组合为单行: btnCombineSingleLineSelected btnCombineSingleLineUp btnCombineSingleLineDown",
        "组合为多行: btnCombineMultiLineSelected btnCombineMultiLineUp btnCombineMultiLineDown",
        "拆分: btnSplitSub"};
    QTest::newRow("文本处理") << 4 << QStringList{
        "前缀后缀: btnAddAffix btnRemoveAffix btnDeleteAffixString",
        "空白清除: btnTrimWhiteSpace btnDeleteEmptySubTitle"};
    QTest::newRow("查找替换") << 5 << QStringList{
        "筛选与查找: drpFilter edtFilter chkFilterCaseSensitive btnLargeFilter=actFilter btnLargeFind=actFindNext",
        "替换: edtReplace btnReplace=actReplaceCurrent btnReplaceAll"};
    QTest::newRow("导入导出") << 6 << QStringList{
        "导入导出: btnImport btnImportText btnExport",
        "合成导入: btnMergeBySequence btnMergeByNo btnMergeByTimeFrom"};
    QTest::newRow("帮助") << 7 << QStringList{
        "帮助: btnAbout btnHomePage=actSubHome btnWebsite=actTarnwickHome"};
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
    QCoreApplication::processEvents();
    const QList<QWidget *> items = shown.Ribbon.Groups(1).at(1)->Items();
    QCOMPARE(items.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QWidget *head = items[i / 3 * 3];
        QCOMPARE(items[i]->x(), head->x());
        if (i % 3)
            QVERIFY(items[i]->y() > items[i - 1]->y());
    }
    QVERIFY(items[3]->x() > items[0]->x());
}

void TestRibbon::dropDowns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("items");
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
    QCOMPARE(ribbon.Button(button)->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(Describe(popup->Buttons()), items);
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
    auto *merge = menu.findChild<QToolButton *>(QStringLiteral("btnMergeMenu"));
    QCOMPARE(merge->menu(), menu.MergeMenu());
    QCOMPARE(merge->text(), QStringLiteral("合并导入"));
    QCOMPARE(menu.MergeMenu()->objectName(), QStringLiteral("barMergeMenu"));
    QCOMPARE(Describe(menu.MergeMenu()->Buttons()), QStringLiteral("btnMergeBySequence btnMergeByNo btnMergeByTimeFrom"));
}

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

    // Moving the grid's focus has keys only.
    QStringList missing;
    for (const TActionRow &row : ActionTable()) {
        if (!reached.contains(QString::fromLatin1(row.Name)))
            missing << QString::fromLatin1(row.Name);
    }
    QCOMPARE(missing, QStringList({"actFocusUp", "actFocusDown"}));
}

void TestRibbon::toggleSetterClicksOnlyOnChange_data()
{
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
    QCOMPARE(button->toolTip(), QStringLiteral("将当前记录的结束时间设为播放器时间"));
    // A change of the action must not bring its own caption back.
    actions.SetEnabled(A::actPlayerToTimeTo, false);
    actions.SetEnabled(A::actPlayerToTimeTo, true);
    QCOMPARE(button->text(), QStringLiteral("设为结束时间"));
    QCOMPARE(actions.Action(A::actPlayerToTimeTo)->text(), QStringLiteral("设置为结束时间"));
    QCOMPARE(ribbon.Button(QStringLiteral("btnPrevVideoToSub"))->text(), QStringLiteral("上次立即同步点 "));
}

void TestRibbon::buttonsFollowEnabledState()
{
    TActionRegistry actions;
    TRibbon ribbon(actions);
    bool canUndo = false;
    actions.SetCondition(A::actUndo, [&] { return canUndo; });
    actions.UpdateEnabled();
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
    shown.Actions.Connect(A::actFindFirst, [&] { openWhileRunning << find->isVisible(); });
    find->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(find->isVisible());
    QTest::mouseClick(ribbon.Button(QStringLiteral("btnFindFirst")), Qt::LeftButton);
    QCOMPARE(openWhileRunning, QList<bool>{false});

    // The merge sub-menu closes the application menu with it.
    TApplicationMenu *menu = ribbon.ApplicationMenu();
    shown.Actions.Connect(A::actMergeByNo, [&] { openWhileRunning << (menu->isVisible() || menu->MergeMenu()->isVisible()); });
    menu->popup(ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());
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
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->itemText(0), QStringLiteral("包含"));
    QCOMPARE(mode->itemText(1), QStringLiteral("以...开头"));
    QCOMPARE(mode->itemText(2), QStringLiteral("以...结尾"));
    QCOMPARE(mode->currentIndex(), 0);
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
    QVERIFY(ribbon.DropDown(QStringLiteral("btnLargeFilter"))->isAncestorOf(rapid));

    QStringList captions;
    for (QLabel *label : ribbon.findChildren<QLabel *>())
        captions << label->text();
    for (const char *caption : {"查找方式", "查找内容", "替换内容", "筛选操作", "选项"})
        QVERIFY2(captions.contains(QString::fromUtf8(caption)), caption);
}

void TestRibbon::recentPane()
{
    TShownRibbon shown;
    TApplicationMenu *menu = shown.Ribbon.ApplicationMenu();
    const QStringList first{"/a/旧.srt", "/b/old.srt"};
    const QStringList files{"/home/u/第一集.srt", "/home/u/second.srt", "/tmp/third.srt"};
    menu->SetRecentFiles(first);
    menu->SetRecentFiles(files);
    QCOMPARE(menu->RecentFiles(), files);
    // Each entry shows the file's name first, then its folder.
    QCOMPARE(menu->RecentList()->item(0)->text(), QStringLiteral("第一集.srt    /home/u"));
    QCOMPARE(menu->RecentList()->item(2)->text(), QStringLiteral("third.srt    /tmp"));
    auto *heading = menu->findChild<QLabel *>();
    QVERIFY(heading);
    QStringList labels;
    for (QLabel *label : menu->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("最近打开的项目")));

    QSignalSpy clicked(menu, &TApplicationMenu::RecentFileClicked);
    menu->popup(shown.Ribbon.mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());
    QListWidget *list = menu->RecentList();
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toString(), files.at(1));
    QVERIFY(!menu->isVisible());
    QVERIFY(shown.Ran.isEmpty());
}

QTEST_MAIN(TestRibbon)
#include "tst_ribbon.moc"
