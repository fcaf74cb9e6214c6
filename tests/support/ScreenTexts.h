#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

// Every text a widget tree puts before the user: captions, tool tips, status tips, titles,
// list and combo items, table headers, placeholders and the actions of its menus, each with
// where it was found ("btnOK [QPushButton]: 确定"), for a test to search for words of the wrong language.
// Item views give their headers and the display texts of their first rows.
inline QStringList ScreenTexts(QWidget *root, int rowsPerView = 20)
{
    QStringList texts;
    const auto add = [&texts](const QObject *owner, const QString &text) {
        if (!text.trimmed().isEmpty())
            texts << QStringLiteral("%1 [%2]: %3").arg(owner->objectName(), QString::fromLatin1(owner->metaObject()->className()), text);
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        if (widget->isWindow())
            add(widget, widget->windowTitle());
        add(widget, widget->toolTip());
        add(widget, widget->statusTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(label, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button, button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group, group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            add(edit, edit->placeholderText());
        if (auto *edit = qobject_cast<QPlainTextEdit *>(widget))
            add(edit, edit->placeholderText());
        if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            add(spin, spin->prefix());
            add(spin, spin->suffix());
        }
        if (auto *menu = qobject_cast<QMenu *>(widget))
            add(menu, menu->title());
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo, combo->itemText(i));
        }
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, tabs->tabText(i));
                add(tabs, tabs->tabToolTip(i));
            }
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int column = 0; column < model->columnCount(); ++column)
                add(view, model->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < qMin(model->rowCount(), rowsPerView); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    add(view, model->index(row, column).data().toString());
                    add(view, model->index(row, column).data(Qt::ToolTipRole).toString());
                }
            }
        }
        for (QAction *action : widget->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
            add(action, action->statusTip());
        }
    }
    return texts;
}
