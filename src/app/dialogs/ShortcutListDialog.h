#pragma once

#include <QDialog>

class QTableWidget;
class TActionRegistry;

// 快捷键: every command that has keys, by category, and the keys that belong to a place of the
// window rather than to a command.
class TShortcutListDialog : public QDialog {
    Q_OBJECT

public:
    explicit TShortcutListDialog(const TActionRegistry &actions, QWidget *parent = nullptr);

    QTableWidget *Table() const { return FTable; }

private:
    void AddRow(const QString &category, const QString &command, const QString &keys);

    QTableWidget *FTable;
};
