/*
 * Builds the ribbon from the layout tables: the application button on the left spanning two rows,
 * the quick-access bar above the tab bar, and below them a stack with one page per tab. Each tab's
 * groups and items are created in table order; buttons are registered in FButtons under their
 * object names, and drop-down popups in FDropDowns under the name of the button that owns them.
 * The search and filter controls are kept in their own fields, and the toggle getters and setters
 * find their buttons by name.
 */
#include "app/ribbon/Ribbon.h"

#include "app/actions/ActionRegistry.h"
#include "app/ribbon/ApplicationMenu.h"
#include "app/ribbon/QuickAccessBar.h"
#include "app/ribbon/RibbonButton.h"
#include "app/ribbon/RibbonGroup.h"
#include "app/ribbon/RibbonLayout.h"
#include "app/ribbon/RibbonPage.h"
#include "app/ribbon/RibbonPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QCoreApplication>
#include <QTabBar>
#include <QToolButton>

namespace {

QLineEdit *SearchEdit(const char *name, const QString &hint, int width)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    // The hint becomes the tooltip; the fixed width keeps the group's layout steady as text is
    // typed.
    edit->setToolTip(hint);
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

TRibbon::TRibbon(TActionRegistry &actions, QWidget *parent)
    : QWidget(parent)
    , FActions(actions)
    , FQuickAccess(new TQuickAccessBar(actions))
    , FAppMenu(new TApplicationMenu(actions, this))
    , FAppButton(new QToolButton)
    , FTabs(new QTabBar)
    , FPages(new QStackedWidget)
{
    setObjectName(QStringLiteral("dxRibbon"));
    FAppButton->setObjectName(QStringLiteral("btnApplication"));
    FAppButton->setIcon(ApplicationIcon());
    FAppButton->setIconSize({32, 32});
    FAppButton->setAutoRaise(true);
    FAppButton->setPopupMode(QToolButton::InstantPopup);
    FAppButton->setMenu(FAppMenu);
    // Hides the drop-down arrow that a button with a menu would otherwise draw.
    FAppButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    FTabs->setObjectName(QStringLiteral("tabRibbon"));
    FTabs->setDrawBase(false);
    FTabs->setExpanding(false);
    for (const TRibbonTabLayout &tab : RibbonTabs()) {
        // The captions come from the layout tables as plain strings, so they are translated in
        // that table's context instead of through tr.
        FTabs->addTab(QCoreApplication::translate("TRibbonLayout", tab.Caption));
        FPages->addWidget(BuildPage(tab));
    }
    // A tab and its page are added in the same loop pass, so tab index i always shows page i.
    connect(FTabs, &QTabBar::currentChanged, FPages, &QStackedWidget::setCurrentIndex);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The app button covers rows 0 and 1 of column 0, the quick-access bar and the tabs share
    // column 1, and the pages span all three columns in row 2; column 2 takes the spare width.
    layout->addWidget(FAppButton, 0, 0, 2, 1);
    layout->addWidget(FQuickAccess, 0, 1, Qt::AlignLeft);
    layout->addWidget(FTabs, 1, 1, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(FPages, 2, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // The ribbon keeps its natural height and never grows vertically.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TRibbonPage *TRibbon::BuildPage(const TRibbonTabLayout &tab)
{
    auto *page = new TRibbonPage;
    for (const TRibbonGroupLayout &groupLayout : tab.Groups) {
        auto *group = new TRibbonGroup(QCoreApplication::translate("TRibbonLayout", groupLayout.Caption));
        for (const TRibbonItem &item : groupLayout.Items)
            AddItem(group, item);
        page->AddGroup(group);
    }
    return page;
}

void TRibbon::AddItem(TRibbonGroup *group, const TRibbonItem &item)
{
    if (item.SeparatorBefore)
        group->AddSeparator();
    switch (item.Kind) {
    // The field kinds create their control, keep it in a field and return; they are not registered
    // in FButtons.
    case TRibbonItemKind::FilterMode:
        FFilterMode = new QComboBox;
        FFilterMode->setObjectName(QString::fromLatin1(item.Name));
        FFilterMode->addItems({tr("包含"), tr("以...开头"), tr("以...结尾"),
                               tr("正则表达式")});
        FFilterMode->setCurrentIndex(0);
        FFilterMode->setToolTip(tr("查找方式"));
        FFilterMode->setFixedWidth(133);
        group->AddLabelled(tr("查找方式"), FFilterMode);
        return;
    case TRibbonItemKind::FilterText:
        FFilterText = SearchEdit(item.Name, tr("查找内容"), 133);
        group->AddLabelled(tr("查找内容"), FFilterText);
        return;
    case TRibbonItemKind::FilterCaseSensitive:
        FFilterCaseSensitive = new QCheckBox(tr("区分大小写"));
        FFilterCaseSensitive->setObjectName(QString::fromLatin1(item.Name));
        FFilterCaseSensitive->setToolTip(FFilterCaseSensitive->text());
        FFilterCaseSensitive->setMinimumWidth(117);
        group->AddSmall(FFilterCaseSensitive);
        return;
    case TRibbonItemKind::ReplaceText:
        FReplaceText = SearchEdit(item.Name, tr("替换内容"), 130);
        group->AddLabelled(tr("替换内容"), FReplaceText);
        return;
    case TRibbonItemKind::Large:
    case TRibbonItemKind::Small:
        // Both button kinds leave the switch and share the code below.
        break;
    }
    const bool large = item.Kind == TRibbonItemKind::Large;
    // Button kinds must carry an action, since it is dereferenced here.
    auto *button = new TRibbonButton(FActions.Action(*item.Action),
                                     large ? TRibbonButton::TSize::Large : TRibbonButton::TSize::Small);
    button->setObjectName(QString::fromLatin1(item.Name));
    // A caption from the layout replaces the action's own text on this button.
    if (item.Caption)
        button->SetCaption(QCoreApplication::translate("TRibbonLayout", item.Caption));
    if (item.DropDown != TRibbonDropDown::None) {
        // The main part triggers the action and the arrow opens the drop-down.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(BuildDropDown(item));
    }
    // An object name that is already registered replaces the earlier button.
    FButtons.insert(button->objectName(), button);
    if (large)
        group->AddLarge(button);
    else
        group->AddSmall(button);
}

TRibbonPopup *TRibbon::BuildDropDown(const TRibbonItem &item)
{
    auto *popup = new TRibbonPopup(this);
    // A drop-down kind missing from this map gets an empty object name.
    static const QHash<TRibbonDropDown, QString> Names{
        {TRibbonDropDown::NewRec, QStringLiteral("mnuNewRec")},
        {TRibbonDropDown::Filter, QStringLiteral("filterGallery")},
        {TRibbonDropDown::Find, QStringLiteral("findGallery")}};
    popup->setObjectName(Names.value(item.DropDown));
    QList<TRibbonPopup::TEntry> entries;
    for (const TRibbonItem &entry : RibbonDropDownItems(item.DropDown))
        entries.push_back({FActions.Action(*entry.Action), QString::fromLatin1(entry.Name)});
    QList<TRibbonButton *> buttons;
    // The filter gallery gets a header, its commands in one row and then the options; every other
    // drop-down gets one button per entry, one under another.
    if (item.DropDown == TRibbonDropDown::Filter) {
        // The filter gallery sets its two commands side by side, under a titled rule.
        popup->AddHeader(tr("筛选操作"));
        buttons = popup->AddButtonRow(entries);
        AddFilterOptions(popup);
    } else {
        for (const TRibbonPopup::TEntry &entry : entries)
            buttons << popup->AddButton(entry.Action, entry.Name);
    }
    // The drop-down buttons are registered too, so Button finds them by name.
    for (TRibbonButton *button : buttons)
        FButtons.insert(button->objectName(), button);
    // Keyed by the name of the button that owns the drop-down, which is what DropDown takes.
    FDropDowns.insert(QString::fromLatin1(item.Name), popup);
    return popup;
}

void TRibbon::AddFilterOptions(TRibbonPopup *popup)
{
    popup->AddHeader(tr("选项"));
    // Kept in a field so the filter code can read it.
    FRapidFilter = new QCheckBox(tr("敏捷筛选"));
    FRapidFilter->setObjectName(QStringLiteral("chkRapidFilter"));
    FRapidFilter->setToolTip(FRapidFilter->text());
    popup->AddWidget(FRapidFilter);
}

int TRibbon::TabCount() const
{
    return FTabs->count();
}

QString TRibbon::TabCaption(int index) const
{
    return FTabs->tabText(index);
}

int TRibbon::CurrentTab() const
{
    return FTabs->currentIndex();
}

void TRibbon::SetCurrentTab(int index)
{
    FTabs->setCurrentIndex(index);
}

QList<TRibbonGroup *> TRibbon::Groups(int tab) const
{
    auto *page = qobject_cast<TRibbonPage *>(FPages->widget(tab));
    // A tab index without a page behind it gives an empty list.
    return page ? page->Groups() : QList<TRibbonGroup *>{};
}

TRibbonButton *TRibbon::Button(const QString &name) const
{
    return FButtons.value(name);
}

TRibbonPopup *TRibbon::DropDown(const QString &buttonName) const
{
    return FDropDowns.value(buttonName);
}

bool TRibbon::IsDown(const char *name) const
{
    // The name must belong to a registered button, since the found button is used without a check.
    return FButtons.value(QString::fromLatin1(name))->isChecked();
}

void TRibbon::SetDown(const char *name, bool value)
{
    TRibbonButton *button = FButtons.value(QString::fromLatin1(name));
    // click toggles the button as a user click would, so whatever is connected to it runs; when
    // the state already matches, nothing happens.
    if (button->isChecked() != value)
        button->click();
}

// The three toggles read and set their ribbon buttons by name, so the window's settings and the
// buttons stay the same.
bool TRibbon::AutoSave() const
{
    return IsDown("btnAutoSave");
}

void TRibbon::SetAutoSave(bool value)
{
    SetDown("btnAutoSave", value);
}

bool TRibbon::SyncSubToVideo() const
{
    return IsDown("btnSyncSubToVideo");
}

void TRibbon::SetSyncSubToVideo(bool value)
{
    SetDown("btnSyncSubToVideo", value);
}

bool TRibbon::SyncVideoToSub() const
{
    return IsDown("btnSyncVideoToSub");
}

void TRibbon::SetSyncVideoToSub(bool value)
{
    // Goes through a click, so turning this on in code starts the same handling as pressing the
    // button.
    SetDown("btnSyncVideoToSub", value);
}
