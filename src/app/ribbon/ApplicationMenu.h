#pragma once

#include "app/actions/ActionTable.h"

#include <QMenu>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class TActionRegistry;
class TRibbonButton;
class TRibbonPopup;

// The menu of the ribbon's application button: the file commands in a column on the left,
// the sub-menu "合并导入", the exit button at the foot, and on the right the pane
// "最近打开的项目" listing recent files by full path, newest first.
class TApplicationMenu : public QMenu {
    Q_OBJECT

public:
    explicit TApplicationMenu(const TActionRegistry &actions, QWidget *parent = nullptr);

    // Replaces every entry of the recent pane, in the given order.
    void SetRecentFiles(const QStringList &fileNames);
    QStringList RecentFiles() const;

    // The pane's list, for keyboard and mouse tests.
    QListWidget *RecentList() const { return FRecentList; }
    TRibbonPopup *MergeMenu() const { return FMergeMenu; }
    // The item widgets of the left column and the foot, in display order.
    QList<QWidget *> Items() const { return FItems; }

signals:
    // The menu has closed by then.
    void RecentFileClicked(int index, const QString &fileName);

private:
    QWidget *BuildCommandColumn(const TActionRegistry &actions);
    QWidget *BuildRecentPane();
    TRibbonButton *CreateItem(const TActionRegistry &actions, TActionId id, const char *name);
    void ChooseRecent(QListWidgetItem *item);

    QListWidget *FRecentList = nullptr;
    TRibbonPopup *FMergeMenu = nullptr;
    QList<QWidget *> FItems;
};
