/*
 * Supplies the subtitle grid's cell editors and its timing-check colouring. createEditor picks the
 * editor by column and remembers it in FOpenEditor. setEditorData loads the model's EditRole text
 * and clears each editor's modified mark, and setModelData writes back only what was changed after
 * that. initStyleOption tints the background of a cell whose TimingSeverityRole is not None. paint
 * then draws the normal cell and, over it, the severity bar.
 */
#include "app/grid/SubTitleGridDelegate.h"

#include "app/grid/SubTitleTableModel.h"
#include "app/widgets/TimeEdit.h"

#include "operations/TimingChecks.h"

#include <QPainter>
#include <QPlainTextEdit>

namespace {

// The grid measures a row with its open editor; a text editor asks for far more than a row,
// so the row keeps the height of its text and the editor scrolls instead.
class TCellMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Both hints are zero, so neither the preferred nor the minimum size of the memo can make the
    // row taller than its text.
    QSize sizeHint() const override { return QSize(0, 0); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

// Width in pixels of the bar painted along the left edge of every cell that has a severity colour.
constexpr int SeverityBarWidth = 3;
// How much of the severity's colour goes into a tinted background.
constexpr double TintStrength = 0.35;

// The model answers this role as an int; the callers compare and convert it as a TTimingSeverity.
int SeverityOf(const QModelIndex &index)
{
    return index.data(TSubTitleTableModel::TimingSeverityRole).toInt();
}

} // namespace

QColor TSubTitleGridDelegate::SeverityColour(int severity)
{
    // Each enumerator is listed without a default; None, and any value that is not a listed
    // enumerator, reach the invalid colour, which the callers treat as nothing to draw.
    switch (TTimingSeverity(severity)) {
    case TTimingSeverity::Error: return QColor(0xd3, 0x2f, 0x2f);
    case TTimingSeverity::Warning: return QColor(0xf0, 0xa0, 0x00);
    case TTimingSeverity::None: break;
    }
    return QColor();
}

QColor TSubTitleGridDelegate::SeverityTint(int severity, const QColor &base)
{
    const QColor colour = SeverityColour(severity);
    if (!colour.isValid())
        return base;
    // Each channel moves 35% of the way from the base towards the severity colour and is rounded
    // to the nearest integer: 255 towards 0 gives 255 - 89.25 + 0.5 = 166.25, so 166.
    const auto mix = [](int from, int to) { return int(from + (to - from) * TintStrength + 0.5); };
    return QColor(mix(base.red(), colour.red()), mix(base.green(), colour.green()), mix(base.blue(), colour.blue()));
}

void TSubTitleGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills in the palette, text and alignment first; only the background of a cell
    // with a problem is overridden afterwards.
    QStyledItemDelegate::initStyleOption(option, index);
    const int severity = SeverityOf(index);
    if (severity != int(TTimingSeverity::None))
        option->backgroundBrush = SeverityTint(severity, option->palette.color(QPalette::Base));
}

void TSubTitleGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The bar is filled after the default painting, so the selection highlight drawn by the base
    // class cannot cover it.
    QStyledItemDelegate::paint(painter, option, index);
    const QColor colour = SeverityColour(SeverityOf(index));
    if (colour.isValid())
        painter->fillRect(QRect(option.rect.topLeft(), QSize(SeverityBarWidth, option.rect.height())), colour);
}

QWidget *TSubTitleGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    switch (index.column()) {
    case TSubTitleTableModel::colTimeFrom:
    case TSubTitleTableModel::colTimeTo: {
        auto *time = new TTimeEdit(parent);
        time->setAlignment(Qt::AlignCenter);
        time->setFrame(false);
        time->SetOnKeyPress(edtTimeKeyPress);
        // The time editor's rejections are re-emitted by the delegate's own signal, so the grid
        // connects to one sender whatever editor is open.
        connect(time, &TTimeEdit::EntryRejected, this, &TSubTitleGridDelegate::EntryRejected);
        editor = time;
        break;
    }
    case TSubTitleTableModel::colContent: {
        auto *memo = new TCellMemo(parent);
        memo->setFrameShape(QFrame::NoFrame);
        // Tab moves the focus instead of typing a tab character into the content.
        memo->setTabChangesFocus(true);
        editor = memo;
        break;
    }
    default:
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    // FOpenEditor is a QPointer, so it reads null once the view has deleted the editor; it is
    // mutable because createEditor is const.
    FOpenEditor = editor;
    return editor;
}

void TSubTitleGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *time = qobject_cast<TTimeEdit *>(editor)) {
        // Typing starts at the first digit, over the pattern.
        time->Load(text);
        time->setCursorPosition(0);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        // The text is replaced only when it differs, because setPlainText resets the cursor and
        // the undo history.
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
        // The cleared mark is the baseline that setModelData checks: only typing after this load
        // counts as a change.
        memo->document()->setModified(false);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void TSubTitleGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *time = qobject_cast<TTimeEdit *>(editor)) {
        // An editor the user never changed writes nothing, so leaving the cell does not start an
        // edit of the record.
        if (!time->isModified())
            return;
        // Only an entry that ValidateEntry accepts reaches the model; a rejected one is never
        // written.
        if (time->ValidateEntry())
            model->setData(index, time->text());
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        if (memo->document()->isModified())
            model->setData(index, memo->toPlainText());
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}
