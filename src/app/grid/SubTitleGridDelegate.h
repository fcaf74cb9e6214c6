#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// The cell editors of the subtitle grid: a time editor for the two time columns (centred,
// typing over the pattern) and a multi-line editor for the content. Only what the user changed
// is written back. An incomplete time is not written: Enter leaves it in the editor, leaving
// the cell drops it, and EntryRejected says why.
class TSubTitleGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The editor open in the grid, if any.
    QWidget *OpenEditor() const { return FOpenEditor; }

signals:
    void EntryRejected(const QString &message) const;

private:
    mutable QPointer<QWidget> FOpenEditor;
};
