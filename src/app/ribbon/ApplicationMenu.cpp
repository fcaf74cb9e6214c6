/*
 * Builds the application menu as a single panel inside a QWidgetAction: a column of command
 * buttons, a vertical rule, the recent-files pane, a horizontal rule and the exit button at the
 * right of the foot. Each command button and the merge button are collected in FItems in the order
 * they are created, which is their display order. Recent entries show the file name and then the
 * folder, but keep the full path in UserRole. RecentFiles reads those paths back, and ChooseRecent
 * closes the menu before it reports the chosen row and its path.
 */
#include "app/ribbon/ApplicationMenu.h"

#include "app/actions/ActionRegistry.h"
#include "app/ribbon/RibbonButton.h"
#include "app/ribbon/RibbonPopup.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// The recent pane is this many times as wide as the command column.
constexpr double RecentPaneWidthRatio = 1.6;

QFrame *Rule(QFrame::Shape shape)
{
    // A sunken line, used as a separator between the panes and under the heading.
    auto *line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TApplicationMenu::TApplicationMenu(const TActionRegistry &actions, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("appMenu"));
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *panes = new QHBoxLayout;
    QWidget *column = BuildCommandColumn(actions);
    QWidget *recent = BuildRecentPane();
    // The column is built first because the pane's minimum width comes from its size hint: a
    // column 200 px wide gives a pane at least 320 px wide.
    recent->setMinimumWidth(qRound(column->sizeHint().width() * RecentPaneWidthRatio));
    panes->addWidget(column);
    panes->addWidget(Rule(QFrame::VLine));
    // Stretch 1: any extra width goes to the recent pane, not to the column.
    panes->addWidget(recent, 1);
    layout->addLayout(panes);
    layout->addWidget(Rule(QFrame::HLine));

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    // Created after the column, so the exit button comes last in FItems; it gets a 16 px icon and
    // a fixed size, unlike the 32 px items of the column.
    TRibbonButton *exit = CreateItem(actions, TActionId::actExit, "btnExit");
    exit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    exit->setIconSize({16, 16});
    foot->addWidget(exit);
    layout->addLayout(foot);

    // The whole panel is one widget action, so the menu shows it in place of ordinary menu rows.
    auto *holder = new QWidgetAction(this);
    holder->setDefaultWidget(panel);
    addAction(holder);
}

TRibbonButton *TApplicationMenu::CreateItem(const TActionRegistry &actions, TActionId id, const char *name)
{
    // Each item is a small-size ribbon button showing a 32 px icon, and it stretches to the
    // column's width.
    auto *button = new TRibbonButton(actions.Action(id), TRibbonButton::TSize::Small);
    button->setObjectName(QString::fromLatin1(name));
    button->setIconSize({32, 32});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Close first: the handler may open a modal file dialog.
    connect(button, &TRibbonButton::Triggering, this, &QMenu::close);
    FItems << button;
    return button;
}

QWidget *TApplicationMenu::BuildCommandColumn(const TActionRegistry &actions)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The order of this array is the order of the buttons in the column.
    const std::pair<TActionId, const char *> fileItems[] = {
        {TActionId::actNewFile, "btnNewFile"}, {TActionId::actOpenFile, "btnOpenFile"},
        {TActionId::actSaveFile, "btnSaveFile"}, {TActionId::actSaveFileAs, "btnSaveFileAs"},
        {TActionId::actOpenVideoFile, "btnOpenVideoFile"}};
    for (const auto &[id, name] : fileItems)
        layout->addWidget(CreateItem(actions, id, name));
    layout->addWidget(Rule(QFrame::HLine));
    layout->addWidget(CreateItem(actions, TActionId::actImport, "btnImport"));
    layout->addWidget(CreateItem(actions, TActionId::actExport, "btnExport"));

    FMergeMenu = new TRibbonPopup(this);
    FMergeMenu->setObjectName(QStringLiteral("barMergeMenu"));
    FMergeMenu->setTitle(tr("合并导入"));
    FMergeMenu->SetOwnerPopup(this);
    for (TActionId id : {TActionId::actMergeBySequence, TActionId::actMergeByNo, TActionId::actMergeByTimeFrom}) {
        // The first three characters of the action's name become "btn", so the merge buttons are
        // named like the other items.
        const QString name = ActionName(id).replace(0, 3, QStringLiteral("btn"));
        FMergeMenu->AddButton(actions.Action(id), name);
    }
    auto *merge = new QToolButton;
    merge->setObjectName(QStringLiteral("btnMergeMenu"));
    merge->setText(FMergeMenu->title());
    // The merge button borrows the icon of the first merge command.
    merge->setIcon(actions.Action(TActionId::actMergeBySequence)->icon());
    merge->setIconSize({32, 32});
    merge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    merge->setAutoRaise(true);
    merge->setFocusPolicy(Qt::NoFocus);
    merge->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click opens the sub-menu at once; the button itself triggers no command.
    merge->setPopupMode(QToolButton::InstantPopup);
    merge->setMenu(FMergeMenu);
    layout->addWidget(merge);
    // Added to FItems after import and export, matching where it appears in the column.
    FItems << merge;
    layout->addStretch();
    return column;
}

QWidget *TApplicationMenu::BuildRecentPane()
{
    auto *pane = new QWidget;
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 0, 0, 0);
    auto *heading = new QLabel(tr("最近打开的项目"));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    layout->addWidget(Rule(QFrame::HLine));
    FRecentList = new QListWidget;
    FRecentList->setObjectName(QStringLiteral("lstRecentFiles"));
    FRecentList->setFrameShape(QFrame::NoFrame);
    // The name leads and the folder follows, so what is cut off in a narrow pane is the end
    // of the folder, never what tells two files apart first.
    FRecentList->setTextElideMode(Qt::ElideRight);
    FRecentList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes the window's background colour rather than the lighter base colour of a list.
    FRecentList->setBackgroundRole(QPalette::Window);
    FRecentList->setMouseTracking(true);
    layout->addWidget(FRecentList, 1);
    // Some styles activate on a single click as well; the first of the two signals closes
    // the menu and the second finds it closed.
    connect(FRecentList, &QListWidget::itemClicked, this, &TApplicationMenu::ChooseRecent);
    connect(FRecentList, &QListWidget::itemActivated, this, &TApplicationMenu::ChooseRecent);
    return pane;
}

void TApplicationMenu::SetRecentFiles(const QStringList &fileNames)
{
    FRecentList->clear();
    for (const QString &fileName : fileNames) {
        const QFileInfo file(fileName);
        // The name, four spaces, then the folder in native separators: "/x/y/a.srt" shows as
        // "a.srt    /x/y".
        const QString shown = QStringLiteral("%1    %2").arg(file.fileName(), QDir::toNativeSeparators(file.path()));
        auto *item = new QListWidgetItem(shown, FRecentList);
        // The full path is kept in UserRole and shown as the tooltip, since the shown text may be
        // cut short.
        item->setData(Qt::UserRole, fileName);
        item->setToolTip(fileName);
    }
}

QStringList TApplicationMenu::RecentFiles() const
{
    // Reads back the stored full paths, not the shown text, in list order.
    QStringList fileNames;
    for (int i = 0; i < FRecentList->count(); ++i)
        fileNames << FRecentList->item(i)->data(Qt::UserRole).toString();
    return fileNames;
}

void TApplicationMenu::ChooseRecent(QListWidgetItem *item)
{
    // A second signal for the same choice finds the menu already hidden and does nothing.
    if (!isVisible() || !item)
        return;
    close();
    // The row and the full path go out only after the menu has closed.
    emit RecentFileClicked(FRecentList->row(item), item->data(Qt::UserRole).toString());
}
