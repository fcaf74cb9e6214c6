#pragma once

#include "app/actions/ActionTable.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TActionRegistry;
class TApplicationMenu;
class TQuickAccessBar;
class TRibbonButton;
class TRibbonGroup;
class TRibbonPage;
class TRibbonPopup;
struct TRibbonTabLayout;
struct TRibbonItem;

// The band at the top of the main window: the application button with its menu, the
// quick-access toolbar, and one page of captioned groups per tab. Every button shows and
// triggers an action of the registry; the edit controls of the find tab are only created
// here, the window reads and wires them.
class TRibbon : public QWidget {
    Q_OBJECT

public:
    explicit TRibbon(TActionRegistry &actions, QWidget *parent = nullptr);

    TQuickAccessBar *QuickAccessBar() const { return FQuickAccess; }
    TApplicationMenu *ApplicationMenu() const { return FAppMenu; }
    QToolButton *ApplicationButton() const { return FAppButton; }

    int TabCount() const;
    QString TabCaption(int index) const;
    int CurrentTab() const;
    void SetCurrentTab(int index);
    // The groups of a tab's page, left to right.
    QList<TRibbonGroup *> Groups(int tab) const;

    // A button of a page or of a page's drop-down by object name; nullptr when none.
    TRibbonButton *Button(const QString &name) const;
    TRibbonPopup *DropDown(const QString &buttonName) const;

    // The down state of the toggle buttons. Setting a value other than the current one
    // clicks the button once, which runs its action as a user's click would; setting the
    // current value does nothing.
    bool AutoSave() const;
    void SetAutoSave(bool value);
    bool SyncSubToVideo() const;
    void SetSyncSubToVideo(bool value);
    bool SyncVideoToSub() const;
    void SetSyncVideoToSub(bool value);

    // The search controls of the tab "查找替换".
    QComboBox *FilterModeBox() const { return FFilterMode; }
    QLineEdit *FilterEdit() const { return FFilterText; }
    QCheckBox *FilterCaseSensitiveBox() const { return FFilterCaseSensitive; }
    QCheckBox *RapidFilterBox() const { return FRapidFilter; }
    QLineEdit *ReplaceEdit() const { return FReplaceText; }

private:
    TRibbonPage *BuildPage(const TRibbonTabLayout &tab);
    void AddItem(TRibbonGroup *group, const TRibbonItem &item);
    TRibbonPopup *BuildDropDown(const TRibbonItem &item);
    void AddFilterOptions(TRibbonPopup *popup);
    bool IsDown(const char *name) const;
    void SetDown(const char *name, bool value);

    TActionRegistry &FActions;
    TQuickAccessBar *FQuickAccess;
    TApplicationMenu *FAppMenu;
    QToolButton *FAppButton;
    QTabBar *FTabs;
    QStackedWidget *FPages;
    QHash<QString, TRibbonButton *> FButtons;
    QHash<QString, TRibbonPopup *> FDropDowns;
    QComboBox *FFilterMode = nullptr;
    QLineEdit *FFilterText = nullptr;
    QCheckBox *FFilterCaseSensitive = nullptr;
    QCheckBox *FRapidFilter = nullptr;
    QLineEdit *FReplaceText = nullptr;
};
