/*
 * Tests the option dialogs through a name-to-factory map, so each data row can name its dialog by
 * class-name string and get a fresh instance. Helper functions read group titles in on-screen
 * order, walk the focus chain to get the Tab order of the dialog's direct children, and gather the
 * time-offset properties into one map. Most tests follow the same steps: set controls with
 * SetControls or SetControl, press OK with ClickOk, then compare the dialog's typed properties or
 * its Problem text against the row. Other tests cover layout and size limits, Enter and Esc, how
 * the scope and direction groups map their items, and how partly typed times are completed or
 * refused.
 */
#include "TestMain.h"
#include "app/dialogs/tst_dialog_controls.h"

#include "app/dialogs/AddAffixOptions.h"
#include "app/dialogs/DeleteAffixStringOptions.h"
#include "app/dialogs/DeleteEmptyOptions.h"
#include "app/dialogs/ExportOptions.h"
#include "app/dialogs/MergeOptions.h"
#include "app/dialogs/RemoveAffixOptions.h"
#include "app/dialogs/SplitOptions.h"
#include "app/dialogs/TextImportOptions.h"
#include "app/dialogs/TimeFromResizeOptions.h"
#include "app/dialogs/TimeMoveOptions.h"
#include "app/dialogs/TimeScaleOptions.h"
#include "app/dialogs/TimeToResizeOptions.h"
#include "app/dialogs/TrimOptions.h"
#include "app/widgets/DirectionGroup.h"
#include "app/widgets/ScopeGroup.h"
#include "app/widgets/TimeBanner.h"

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <map>

namespace {

using TFactory = std::function<std::unique_ptr<TOptionsDialog>()>;

template <class TDialog>
TFactory Factory()
{
    // Each call builds a new dialog owned by the returned unique_ptr, so rows never share state.
    return [] { return std::make_unique<TDialog>(); };
}

const std::map<QString, TFactory> &Dialogs()
{
    // Built once on first use; callers look names up with at(), which throws std::out_of_range for
    // a name not listed here.
    static const std::map<QString, TFactory> dialogs{
        {QStringLiteral("TfrmTimeMoveOptions"), Factory<TfrmTimeMoveOptions>()},
        {QStringLiteral("TfrmTimeFromResizeOptions"), Factory<TfrmTimeFromResizeOptions>()},
        {QStringLiteral("TfrmTimeToResizeOptions"), Factory<TfrmTimeToResizeOptions>()},
        {QStringLiteral("TfrmTimeScaleOptions"), Factory<TfrmTimeScaleOptions>()},
        {QStringLiteral("TfrmAddAffixOptions"), Factory<TfrmAddAffixOptions>()},
        {QStringLiteral("TfrmRemoveAffixOptions"), Factory<TfrmRemoveAffixOptions>()},
        {QStringLiteral("TfrmDeleteAffixStringOptions"), Factory<TfrmDeleteAffixStringOptions>()},
        {QStringLiteral("TfrmTrimOptions"), Factory<TfrmTrimOptions>()},
        {QStringLiteral("TfrmDeleteEmptyOptions"), Factory<TfrmDeleteEmptyOptions>()},
        {QStringLiteral("TfrmExportOptions"), Factory<TfrmExportOptions>()},
        {QStringLiteral("TfrmMergeOptions"), Factory<TfrmMergeOptions>()},
        {QStringLiteral("TfrmTextImportOptions"), Factory<TfrmTextImportOptions>()},
        {QStringLiteral("TfrmSplitOptions"), Factory<TfrmSplitOptions>()},
    };
    return dialogs;
}

// The titles of the dialog's groups as they stand on the screen, top to bottom, left to right.
QStringList GroupTitles(const QWidget &dialog)
{
    QList<QGroupBox *> groups = dialog.findChildren<QGroupBox *>();
    // Groups can sit inside different parent widgets, so each position is mapped into the dialog's
    // coordinates before comparing. The pair compares y first and x second: a group at (y 10, x 5)
    // sorts before one at (y 10, x 200), and both sort before (y 50, x 0).
    const auto place = [&](const QWidget *widget) {
        const QPoint at = widget->mapTo(&dialog, QPoint());
        return std::pair(at.y(), at.x());
    };
    std::sort(groups.begin(), groups.end(), [&](QGroupBox *a, QGroupBox *b) { return place(a) < place(b); });
    QStringList titles;
    for (const QGroupBox *group : groups)
        titles << group->title();
    return titles;
}

// The parts of the dialog (its direct children) that Tab walks through, in the order it
// reaches them, starting from the control that has the focus when the dialog opens.
QList<QWidget *> TabSections(QWidget &dialog)
{
    QList<QWidget *> sections;
    // A dialog with no focus widget, for example one that was never shown, gives an empty list.
    QWidget *start = dialog.focusWidget();
    if (!start)
        return sections;
    QWidget *widget = start;
    do {
        // Only widgets that Tab would actually stop at are counted: they take Tab focus, are
        // visible within the dialog and are enabled.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&dialog) && widget->isEnabled()) {
            QWidget *section = widget;
            // The loop climbs from the focused control up to the dialog's direct child that
            // contains it, so nested controls count as their section.
            while (section->parentWidget() != &dialog)
                section = section->parentWidget();
            // Consecutive stops inside one section collapse into one entry. A section that Tab
            // reaches again after another section appears twice, and the order check in
            // captionAndGroupsInOrder then fails.
            if (sections.isEmpty() || sections.last() != section)
                sections << section;
        }
        widget = widget->nextInFocusChain();
    } while (widget != start);
    return sections;
}

QVariantMap TimeOffsetValues(const TTimeOffsetOptions &dialog)
{
    // Enums become ints and the time becomes its string, so the map compares directly with data
    // rows written as plain values.
    return {{QStringLiteral("Scope"), int(dialog.Scope())},
            {QStringLiteral("Direction"), int(dialog.Direction())},
            {QStringLiteral("OffsetTime"), dialog.OffsetTime().ToString()}};
}

} // namespace

// The twelve option dialogs and the split dialog as a whole, the groups they share, and the
// properties of the time and text dialogs.
class TestOptionDialogs : public QObject {
    Q_OBJECT

private slots:
    void captionAndGroupsInOrder_data();
    void captionAndGroupsInOrder();
    void scopeAndDirectionGroupsMapTheirItems_data();
    void scopeAndDirectionGroupsMapTheirItems();
    void noSelectedItemRaises();
    void enterConfirmsAndEscCancels_data();
    void enterConfirmsAndEscCancels();

    void timeOffsetProperties_data();
    void timeOffsetProperties();
    void partialTimeIsCompletedByTheWindowHandler_data();
    void partialTimeIsCompletedByTheWindowHandler();
    void partialTimeWithoutHandlerIsRefused();
    void scaleProperties();
    void scaleRefusesAnEndNotAfterTheStart_data();
    void scaleRefusesAnEndNotAfterTheStart();

    void addAffixProperties_data();
    void addAffixProperties();
    void removeAffixProperties_data();
    void removeAffixProperties();
    void deleteAffixStringProperties_data();
    void deleteAffixStringProperties();
    void emptiedCountConfirmedWithEnterReadsZero();
    void trimProperties_data();
    void trimProperties();
    void deleteEmptyProperties_data();
    void deleteEmptyProperties();
};

void TestOptionDialogs::captionAndGroupsInOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("resizable");
    // These two titles recur in most rows; merge and text import have no scope group, and split
    // has no groups at all.
    const QString scope = QStringLiteral("范围");
    const QString operation = QStringLiteral("操作");
    QTest::newRow("move") << "TfrmTimeMoveOptions" << "平移时间"
                          << QStringList{scope, "平移方向", "平移时间", operation} << true << false;
    QTest::newRow("resize from") << "TfrmTimeFromResizeOptions" << "伸缩起始时间"
                                 << QStringList{scope, "伸缩方向", "伸缩时间", operation} << true << false;
    QTest::newRow("resize to") << "TfrmTimeToResizeOptions" << "伸缩终止时间"
                               << QStringList{scope, "伸缩方向", "伸缩时间", operation} << true << false;
    QTest::newRow("scale") << "TfrmTimeScaleOptions" << "时间轴缩放"
                           << QStringList{scope, "调整第一条起始时间", "调整最后一条终止时间", operation} << true
                           << false;
    QTest::newRow("add affix") << "TfrmAddAffixOptions" << "添加前缀后缀"
                               << QStringList{scope, "添加前缀", "添加后缀", operation} << false << false;
    QTest::newRow("remove affix") << "TfrmRemoveAffixOptions" << "删除前缀后缀"
                                  << QStringList{scope, "删除前缀", "删除后缀", "大小写", operation} << false << false;
    QTest::newRow("delete n") << "TfrmDeleteAffixStringOptions" << "删除前后n个字符"
                              << QStringList{scope, "删除前n个字符", "删除后n个字符", operation} << false << false;
    QTest::newRow("trim") << "TfrmTrimOptions" << "清除空白文本" << QStringList{scope, "清除选项", operation}
                          << false << false;
    QTest::newRow("delete empty") << "TfrmDeleteEmptyOptions" << "删除空白字幕"
                                  << QStringList{scope, "选项", operation} << false << false;
    QTest::newRow("export") << "TfrmExportOptions" << "导出" << QStringList{scope, "导出文件", "编码", operation} << false
                            << false;
    QTest::newRow("merge") << "TfrmMergeOptions" << "合并导入"
                           << QStringList{"时间调整", "分隔符", "插入位置", "匹配设置", "合并导入文件", operation}
                           << false << false;
    QTest::newRow("text import") << "TfrmTextImportOptions" << "导入文本"
                                 << QStringList{"导入文本", "分割选项", "时间", operation} << false << true;
    // Split has no titled groups and no banner, and it is one of the two resizable dialogs.
    QTest::newRow("split") << "TfrmSplitOptions" << "拆分字幕" << QStringList{} << false << true;
}

// Each dialog opens with its caption and groups in the order given, a fixed border unless it
// is one of the two that can be resized, and fits a 1366 × 768 screen.
void TestOptionDialogs::captionAndGroupsInOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QStringList, groups);
    QFETCH(bool, banner);
    QFETCH(bool, resizable);
    const std::unique_ptr<TOptionsDialog> form = Dialogs().at(dialog)();
    // The dialog is shown and events are processed so layout has run before positions, sizes and
    // the focus widget are read.
    form->show();
    QCoreApplication::processEvents();
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(GroupTitles(*form), groups);
    auto *picture = form->findChild<QLabel *>(QStringLiteral("imgBanner"));
    QCOMPARE(picture != nullptr, banner);
    if (banner) {
        // The banner must be exactly the TimeBanner size and must sit above the scope group.
        QCOMPARE(picture->pixmap().size(), QSize(TimeBanner::Width, TimeBanner::Height));
        QCOMPARE(picture->mapTo(form.get(), QPoint()).y() < Control(*form, QStringLiteral("grpScope"))->y(), true);
    }
    // Tab goes through the dialog top to bottom, left to right, each part once.
    const QList<QWidget *> sections = TabSections(*form);
    QVERIFY(!sections.isEmpty());
    // Sections are direct children of the dialog, so their own y and x are already in dialog
    // coordinates. Each one must come strictly later in (y, x) order than the one before it.
    for (int i = 1; i < sections.size(); ++i) {
        const auto place = [](const QWidget *widget) { return std::pair(widget->y(), widget->x()); };
        QVERIFY2(place(sections[i - 1]) < place(sections[i]),
                 qPrintable(sections[i - 1]->objectName() + QStringLiteral(" before ") + sections[i]->objectName()));
    }
    // A fixed border means no maximize button, and a minimum size equal to the maximum size.
    QCOMPARE(bool(form->windowFlags() & Qt::WindowMaximizeButtonHint), resizable);
    QCOMPARE(form->minimumSize() == form->maximumSize(), !resizable);
    // frameGeometry includes the window frame, so the whole window must fit within 1366 by 768.
    QVERIFY2(form->frameGeometry().width() <= 1366 && form->frameGeometry().height() <= 768,
             qPrintable(QStringLiteral("%1 × %2").arg(form->width()).arg(form->height())));
}

void TestOptionDialogs::scopeAndDirectionGroupsMapTheirItems_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("value");
    // Scope items 0 to 3 map to the four scope values in order; direction item 0 is backward and
    // item 1 is forward.
    QTest::newRow("选中记录") << "scope" << 0 << "选中记录" << int(asSelected);
    QTest::newRow("全部") << "scope" << 1 << "全部(或已筛选全部)" << int(asEntire);
    QTest::newRow("第一条到当前") << "scope" << 2 << "第一条到当前" << int(asFirstToCurrent);
    QTest::newRow("当前到最后一条") << "scope" << 3 << "当前到最后一条" << int(asCurrentToLast);
    QTest::newRow("←向前") << "direction" << 0 << "←向前" << int(tmdBackward);
    QTest::newRow("向后→") << "direction" << 1 << "向后→" << int(tmdForward);
}

void TestOptionDialogs::scopeAndDirectionGroupsMapTheirItems()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, value);
    TScopeGroup scope;
    TDirectionGroup direction(QStringLiteral("平移方向"));
    // Both open on their defaults.
    QCOMPARE(scope.ItemIndex(), 0);
    // The direction group opens on item 1, which maps to forward.
    QCOMPARE(direction.ItemIndex(), 1);
    // The static_cast gives both branches of the conditional one type, so either group is handled
    // through its TRadioGroup base.
    TRadioGroup &radio = group == QStringLiteral("scope") ? static_cast<TRadioGroup &>(scope) : direction;
    radio.Item(index)->click();
    QCOMPARE(radio.Item(index)->text(), caption);
    QCOMPARE(radio.ItemIndex(), index);
    QCOMPARE(group == QStringLiteral("scope") ? int(scope.Scope()) : int(direction.Direction()), value);
}

void TestOptionDialogs::noSelectedItemRaises()
{
    TfrmTimeMoveOptions dialog;
    // Index -1 leaves no item selected in either group.
    SetControl(dialog, QStringLiteral("grpScope"), -1);
    SetControl(dialog, QStringLiteral("grpDirection"), -1);
    // Reading a property with nothing selected throws with these messages, instead of returning
    // some default value.
    QCOMPARE(ThrownMessage([&] { dialog.Scope(); }), QStringLiteral("Unexpected Scope"));
    QCOMPARE(ThrownMessage([&] { dialog.Direction(); }), QStringLiteral("Unexpected Direction"));
    // Reading the property does not put a selection back; the group still reports -1.
    QCOMPARE(Control<TRadioGroup>(dialog, QStringLiteral("grpScope"))->ItemIndex(), -1);
}

void TestOptionDialogs::enterConfirmsAndEscCancels_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter in a time editor") << "TfrmTimeMoveOptions" << "edtOffsetTime" << int(Qt::Key_Return)
                                            << int(QDialog::Accepted);
    QTest::newRow("Esc in a time editor") << "TfrmTimeMoveOptions" << "edtOffsetTime" << int(Qt::Key_Escape)
                                          << int(QDialog::Rejected);
    QTest::newRow("Enter in a text field") << "TfrmAddAffixOptions" << "edtPrefix" << int(Qt::Key_Return)
                                           << int(QDialog::Accepted);
    QTest::newRow("Enter in a count field") << "TfrmDeleteAffixStringOptions" << "edtPrefix" << int(Qt::Key_Return)
                                            << int(QDialog::Accepted);
    // A result of -1 means the dialog must stay open, because Enter in a multi-line field does not
    // confirm the dialog. Esc in the same field still cancels it.
    QTest::newRow("Enter in a multi-line field") << "TfrmTextImportOptions" << "edtImportText"
                                                 << int(Qt::Key_Return) << -1;
    QTest::newRow("Esc in a multi-line field") << "TfrmTextImportOptions" << "edtImportText"
                                               << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestOptionDialogs::enterConfirmsAndEscCancels()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, result);
    const std::unique_ptr<TOptionsDialog> form = Dialogs().at(dialog)();
    form->show();
    // Waiting until the window is active makes the key events reach the focused control.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget *control = Control(*form, field);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key));
    if (result < 0) {
        QVERIFY(form->isVisible());
        return;
    }
    QVERIFY(!form->isVisible());
    // Confirming or cancelling hides the dialog, and result() tells which of the two happened.
    QCOMPARE(form->result(), result);
}

void TestOptionDialogs::timeOffsetProperties_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // Each of the three offset dialogs opens with the selected-items scope, forward direction and
    // a zero offset.
    const QVariantMap defaults{{"Scope", int(asSelected)}, {"Direction", int(tmdForward)}, {"OffsetTime", "00:00:00,000"}};
    for (const char *dialog : {"TfrmTimeMoveOptions", "TfrmTimeFromResizeOptions", "TfrmTimeToResizeOptions"}) {
        // addRow with %s gives each dialog its own row names, so a failure says which dialog it
        // came from.
        QTest::addRow("%s defaults", dialog) << dialog << QVariantMap{} << defaults;
        QTest::addRow("%s set", dialog)
            << dialog
            << QVariantMap{{"grpScope", 3}, {"grpDirection", 0}, {"edtOffsetTime", "01:02:03,004"}}
            << QVariantMap{{"Scope", int(asCurrentToLast)}, {"Direction", int(tmdBackward)},
                           {"OffsetTime", "01:02:03,004"}};
    }
    QTest::newRow("scope entire, later, 59 s") << "TfrmTimeMoveOptions"
                                               << QVariantMap{{"grpScope", 1}, {"edtOffsetTime", "00:00:59,999"}}
                                               << QVariantMap{{"Scope", int(asEntire)}, {"Direction", int(tmdForward)},
                                                              {"OffsetTime", "00:00:59,999"}};
    QTest::newRow("first to current") << "TfrmTimeToResizeOptions" << QVariantMap{{"grpScope", 2}}
                                      << QVariantMap{{"Scope", int(asFirstToCurrent)},
                                                     {"Direction", int(tmdForward)}, {"OffsetTime", "00:00:00,000"}};
}

void TestOptionDialogs::timeOffsetProperties()
{
    QFETCH(QString, dialog);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    const std::unique_ptr<TOptionsDialog> form = Dialogs().at(dialog)();
    SetControls(*form, settings);
    QVERIFY(ClickOk(*form));
    // This cast holds only because every row names one of the three time-offset dialogs.
    QCOMPARE(TimeOffsetValues(static_cast<TTimeOffsetOptions &>(*form)), expected);
}

void TestOptionDialogs::partialTimeIsCompletedByTheWindowHandler_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("time");
    // Typed characters replace the start of 00:00:00,000: "01:2" becomes 01:20:00,000 and
    // "12:34:56,7" becomes 12:34:56,700. Empty input stays all zeros.
    QTest::newRow("01:2") << "TfrmTimeMoveOptions" << "edtOffsetTime" << "01:2" << "01:20:00,000";
    QTest::newRow("12:34:56,7") << "TfrmTimeFromResizeOptions" << "edtOffsetTime" << "12:34:56,7" << "12:34:56,700";
    QTest::newRow("empty") << "TfrmTimeToResizeOptions" << "edtOffsetTime" << "" << "00:00:00,000";
    QTest::newRow("scale maximum") << "TfrmTimeScaleOptions" << "edtNewTimeMax" << "02" << "02:00:00,000";
}

// The window's validation handler, attached to a dialog's time editor, completes a partly
// typed time from 00:00:00,000 when OK is pressed, and the property reads the completed time.
void TestOptionDialogs::partialTimeIsCompletedByTheWindowHandler()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, time);
    const std::unique_ptr<TOptionsDialog> form = Dialogs().at(dialog)();
    // Without these handlers a partial time is refused, as partialTimeWithoutHandlerIsRefused
    // shows.
    AttachTimeHandlers(*form);
    auto *edit = Control<TTimeEdit>(*form, field);
    Retype(edit, typed);
    // The text stays exactly as typed until OK triggers the completion.
    QCOMPARE(edit->text(), typed);
    QVERIFY(ClickOk(*form));
    QCOMPARE(edit->text(), time);
    // The scale dialog's edited field here is the maximum time; every other row edits the offset.
    if (auto *scale = qobject_cast<TfrmTimeScaleOptions *>(form.get()))
        QCOMPARE(scale->NewTimeMax().ToString(), time);
    else
        QCOMPARE(static_cast<TTimeOffsetOptions &>(*form).OffsetTime().ToString(), time);
}

void TestOptionDialogs::partialTimeWithoutHandlerIsRefused()
{
    TfrmTimeMoveOptions dialog;
    auto *edit = Control<TTimeEdit>(dialog, QStringLiteral("edtOffsetTime"));
    Retype(edit, QStringLiteral("01:2"));
    // A key that could never make a time is not taken.
    QTest::keyClicks(edit, QStringLiteral("x:"));
    // Neither character of "x:" was taken, so the text is unchanged.
    QCOMPARE(edit->text(), QStringLiteral("01:2"));
    // With no handler attached, the partial time is not completed: OK is refused and the problem
    // message quotes the text.
    QVERIFY(!ClickOk(dialog));
    QVERIFY(dialog.Problem().contains(QStringLiteral("01:2")));
}

void TestOptionDialogs::scaleProperties()
{
    TfrmTimeScaleOptions dialog;
    // The scale dialog opens with both times at zero, which scaleRefusesAnEndNotAfterTheStart
    // shows is refused as it stands.
    QCOMPARE(Control<QLineEdit>(dialog, QStringLiteral("edtNewTimeMin"))->text(), QStringLiteral("00:00:00,000"));
    QCOMPARE(Control<QLineEdit>(dialog, QStringLiteral("edtNewTimeMax"))->text(), QStringLiteral("00:00:00,000"));
    QCOMPARE(dialog.Scope(), asSelected);
    SetControls(dialog, {{"grpScope", 1}, {"edtNewTimeMin", "00:01:00,000"}, {"edtNewTimeMax", "01:00:00,500"}});
    QVERIFY(ClickOk(dialog));
    QCOMPARE(dialog.Scope(), asEntire);
    QCOMPARE(dialog.NewTimeMin().ToString(), QStringLiteral("00:01:00,000"));
    QCOMPARE(dialog.NewTimeMax().ToString(), QStringLiteral("01:00:00,500"));
}

void TestOptionDialogs::scaleRefusesAnEndNotAfterTheStart_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<bool>("accepted");
    // The end must be strictly later than the start. Equal times are refused, and one millisecond
    // later is enough.
    QTest::newRow("both as opened") << "00:00:00,000" << "00:00:00,000" << false;
    QTest::newRow("end before start") << "00:10:00,000" << "00:05:00,000" << false;
    QTest::newRow("end at start") << "00:10:00,000" << "00:10:00,000" << false;
    QTest::newRow("end a millisecond later") << "00:10:00,000" << "00:10:00,001" << true;
}

void TestOptionDialogs::scaleRefusesAnEndNotAfterTheStart()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(bool, accepted);
    TfrmTimeScaleOptions dialog;
    SetControls(dialog, {{"edtNewTimeMin", minimum}, {"edtNewTimeMax", maximum}});
    QCOMPARE(ClickOk(dialog), accepted);
    // A problem message is present exactly when OK is refused.
    QCOMPARE(dialog.Problem().isEmpty(), accepted);
    if (!accepted) {
        QVERIFY(dialog.Problem().contains(QStringLiteral("终止时间必须晚于")));
        // Correcting the end lets OK through and clears the message.
        SetControl(dialog, QStringLiteral("edtNewTimeMax"), QStringLiteral("99:00:00,000"));
        QVERIFY(ClickOk(dialog));
        QVERIFY(dialog.Problem().isEmpty());
    }
}

void TestOptionDialogs::addAffixProperties_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("defaults") << QVariantMap{} << QVariantMap{{"Scope", int(asSelected)}, {"Prefix", ""}, {"Postfix", ""}};
    // Leading and trailing blanks in prefix and postfix are kept as typed, not trimmed.
    QTest::newRow("both, blanks kept") << QVariantMap{{"grpScope", 1}, {"edtPrefix", " [ "}, {"edtPostfix", "】"}}
                                       << QVariantMap{{"Scope", int(asEntire)}, {"Prefix", " [ "}, {"Postfix", "】"}};
    QTest::newRow("postfix only") << QVariantMap{{"grpScope", 2}, {"edtPostfix", "..."}}
                                  << QVariantMap{{"Scope", int(asFirstToCurrent)}, {"Prefix", ""}, {"Postfix", "..."}};
}

void TestOptionDialogs::addAffixProperties()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmAddAffixOptions dialog;
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    const QVariantMap values{{"Scope", int(dialog.Scope())}, {"Prefix", dialog.Prefix()}, {"Postfix", dialog.Postfix()}};
    QCOMPARE(values, expected);
}

void TestOptionDialogs::removeAffixProperties_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("defaults ignore case")
        << QVariantMap{} << QVariantMap{{"Scope", int(asSelected)}, {"Prefix", ""}, {"Postfix", ""}, {"IgnoreCase", true}};
    QTest::newRow("case counts")
        << QVariantMap{{"grpScope", 3}, {"edtPrefix", "- "}, {"edtPostfix", "!"}, {"chkIgnoreCase", false}}
        << QVariantMap{{"Scope", int(asCurrentToLast)}, {"Prefix", "- "}, {"Postfix", "!"}, {"IgnoreCase", false}};
}

void TestOptionDialogs::removeAffixProperties()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmRemoveAffixOptions dialog;
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    const QVariantMap values{{"Scope", int(dialog.Scope())}, {"Prefix", dialog.Prefix()},
                             {"Postfix", dialog.Postfix()}, {"IgnoreCase", dialog.IgnoreCase()}};
    QCOMPARE(values, expected);
}

void TestOptionDialogs::deleteAffixStringProperties_data()
{
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("defaults") << "" << QVariantMap{}
                              << QVariantMap{{"Scope", int(asSelected)}, {"Prefix", 0}, {"Postfix", 0}};
    // The counts are typed as text and read back as integers: "2" gives 2 and "15" gives 15.
    QTest::newRow("counts") << "" << QVariantMap{{"grpScope", 1}, {"edtPrefix", "2"}, {"edtPostfix", "15"}}
                            << QVariantMap{{"Scope", int(asEntire)}, {"Prefix", 2}, {"Postfix", 15}};
    // A count typed earlier does not come back when the field is emptied.
    QTest::newRow("emptied fields read as 0") << "7" << QVariantMap{{"edtPrefix", ""}, {"edtPostfix", ""}}
                                              << QVariantMap{{"Scope", int(asSelected)}, {"Prefix", 0}, {"Postfix", 0}};
}

void TestOptionDialogs::deleteAffixStringProperties()
{
    QFETCH(QString, typedBefore);
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmDeleteAffixStringOptions dialog;
    // Typing 7 first and then emptying the fields checks that an earlier count does not come back.
    if (!typedBefore.isEmpty())
        SetControls(dialog, {{"edtPrefix", typedBefore}, {"edtPostfix", typedBefore}});
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    const QVariantMap values{{"Scope", int(dialog.Scope())}, {"Prefix", dialog.DeletePrefixLength()},
                             {"Postfix", dialog.DeletePostfixLength()}};
    QCOMPARE(values, expected);
}

// A spin box brings its old value back when Enter finds it empty; a count field reads 0.
void TestOptionDialogs::emptiedCountConfirmedWithEnterReadsZero()
{
    TfrmDeleteAffixStringOptions dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The count field is a spin box; the keys go to the line edit inside it.
    auto *prefix = Control<QSpinBox>(dialog, QStringLiteral("edtPrefix"));
    prefix->setValue(7);
    prefix->setFocus();
    auto *field = prefix->findChild<QLineEdit *>();
    field->selectAll();
    // The field is emptied and Enter is pressed at once. The dialog accepts, and the count reads
    // 0, not the 7 set before.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.DeletePrefixLength(), 0);
}

void TestOptionDialogs::trimProperties_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // All three trim options are checked by default.
    QTest::newRow("defaults all checked")
        << QVariantMap{} << QVariantMap{{"Scope", int(asSelected)}, {"Left", true}, {"Right", true}, {"EmptyLine", true}};
    QTest::newRow("left only")
        << QVariantMap{{"grpScope", 1}, {"chkTrimRight", false}, {"chkTrimEmptyLine", false}}
        << QVariantMap{{"Scope", int(asEntire)}, {"Left", true}, {"Right", false}, {"EmptyLine", false}};
    QTest::newRow("empty lines only")
        << QVariantMap{{"chkTrimLeft", false}, {"chkTrimRight", false}}
        << QVariantMap{{"Scope", int(asSelected)}, {"Left", false}, {"Right", false}, {"EmptyLine", true}};
}

void TestOptionDialogs::trimProperties()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmTrimOptions dialog;
    // The check box captions are compared before any are changed.
    QCOMPARE(Control<QAbstractButton>(dialog, QStringLiteral("chkTrimLeft"))->text(), QStringLiteral("清除行首空白"));
    QCOMPARE(Control<QAbstractButton>(dialog, QStringLiteral("chkTrimRight"))->text(), QStringLiteral("清除行末空白"));
    QCOMPARE(Control<QAbstractButton>(dialog, QStringLiteral("chkTrimEmptyLine"))->text(), QStringLiteral("清除空白行"));
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    const QVariantMap values{{"Scope", int(dialog.Scope())}, {"Left", dialog.TrimLeft()}, {"Right", dialog.TrimRight()},
                             {"EmptyLine", dialog.TrimEmptyLine()}};
    QCOMPARE(values, expected);
}

void TestOptionDialogs::deleteEmptyProperties_data()
{
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QVariantMap>("expected");
    // Whitespace-only entries are included by default; unchecking the box leaves only truly empty
    // entries.
    QTest::newRow("defaults") << QVariantMap{} << QVariantMap{{"Scope", int(asSelected)}, {"WhiteSpace", true}};
    QTest::newRow("only truly empty") << QVariantMap{{"grpScope", 2}, {"chkIncludeWhiteSpaceLine", false}}
                                      << QVariantMap{{"Scope", int(asFirstToCurrent)}, {"WhiteSpace", false}};
}

void TestOptionDialogs::deleteEmptyProperties()
{
    QFETCH(QVariantMap, settings);
    QFETCH(QVariantMap, expected);
    TfrmDeleteEmptyOptions dialog;
    QCOMPARE(Control<QAbstractButton>(dialog, QStringLiteral("chkIncludeWhiteSpaceLine"))->text(),
             QStringLiteral("同时删除仅含空白字符的字幕"));
    SetControls(dialog, settings);
    QVERIFY(ClickOk(dialog));
    const QVariantMap values{{"Scope", int(dialog.Scope())}, {"WhiteSpace", dialog.IncludeWhiteSpaceLine()}};
    QCOMPARE(values, expected);
}

CUEMILL_TEST_MAIN(TestOptionDialogs)
#include "tst_optiondialogs.moc"
