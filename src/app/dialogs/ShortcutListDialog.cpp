/*
 * Fills a read-only three-column table of category, command and keys, then puts a Close button
 * under it. Command rows come from ActionTable() in its order, each looked up in the registry for
 * its text and shortcuts. Fixed rows follow for keys that belong to a place in the window rather
 * than to a command.
 */
#include "app/dialogs/ShortcutListDialog.h"

#include "app/actions/ActionRegistry.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TShortcutListDialog::TShortcutListDialog(const TActionRegistry &actions, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShortcutList"));
    setWindowTitle(tr("快捷键"));
    FTable = new QTableWidget(0, 3, this);
    FTable->setObjectName(QStringLiteral("grdShortcuts"));
    FTable->setHorizontalHeaderLabels({tr("分类"), tr("命令"), tr("快捷键")});
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setStretchLastSection(true);

    // A row whose action has no shortcut is skipped, so the list shows only commands that have
    // keys.
    for (const TActionRow &row : ActionTable()) {
        const QList<QKeySequence> keys = actions.Action(row.Id)->shortcuts();
        if (keys.isEmpty())
            continue;
        QStringList texts;
        for (const QKeySequence &key : keys)
            texts << KeyText(key);
        // Several shortcuts of one command share one cell, joined by a full-width comma.
        AddRow(ActionCategory(row), actions.Action(row.Id)->text(), texts.join(tr("，")));
    }
    // These rows always come after every command row, and their key texts are fixed strings, not
    // read from the registry.
    AddRow(tr("字幕表格"), tr("播放/暂停（未编辑单元格时）"), QStringLiteral("Space"));
    AddRow(tr("字幕表格"), tr("从最后一列转到编辑区"), QStringLiteral("Tab"));
    AddRow(tr("编辑区"), tr("转到下一个编辑框，文本框之后回到字幕表格"), QStringLiteral("Tab"));
    AddRow(tr("编辑区"), tr("文本框首行/末行的向前/向后查找"), tr("Shift+↑，Shift+↓"));
    AddRow(tr("查找替换"), tr("筛选（筛选框中）"), QStringLiteral("Enter"));
    // Runs after the last row is added, so each column fits its longest text.
    FTable->resizeColumnsToContents();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so closing the list always ends the dialog with reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FTable);
    layout->addWidget(buttons);
    resize(560, 520);
}

void TShortcutListDialog::AddRow(const QString &category, const QString &command, const QString &keys)
{
    const int row = FTable->rowCount();
    FTable->insertRow(row);
    FTable->setItem(row, 0, new QTableWidgetItem(category));
    FTable->setItem(row, 1, new QTableWidgetItem(command));
    FTable->setItem(row, 2, new QTableWidgetItem(keys));
}
