#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

// The cell editors of the subtitle grid: a time editor for the two time columns (centred,
// typing over the pattern) and a multi-line editor for the content. Only what the user changed
// is written back. An incomplete time is not written: Enter leaves it in the editor, leaving
// the cell drops it, and EntryRejected says why.
//
// A cell that fails a timing check is tinted: its background mixed from the palette's base and
// the severity's colour, so the text keeps its contrast in light and dark palettes alike, and a
// bar of the full colour at its left edge that stays visible on selected rows.
class TSubTitleGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The full colour of a TTimingSeverity (as int), invalid for none.
    static QColor SeverityColour(int severity);
    // The background of a cell of that severity on `base`.
    static QColor SeverityTint(int severity, const QColor &base);

    // The editor open in the grid, if any.
    QWidget *OpenEditor() const { return FOpenEditor; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

signals:
    void EntryRejected(const QString &message) const;

private:
    mutable QPointer<QWidget> FOpenEditor;
};
