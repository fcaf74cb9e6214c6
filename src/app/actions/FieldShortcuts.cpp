/*
 * Each registered widget gets this object as its event filter. On a ShortcutOverride, the filter
 * looks the key up in that widget's entries. When the key belongs to the actions, it leaves the
 * event unaccepted so the window's shortcut fires. A memo's up or down key counts only when a
 * trial move of a copy of its caret gets nowhere.
 */
#include "app/actions/FieldShortcuts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// Whether the caret has a line to go to that way, as the arrow keys see lines.
bool MovesWithin(const QPlainTextEdit &memo, QTextCursor::MoveOperation operation)
{
    // A copy, so the trial move never shifts the memo's real caret.
    QTextCursor cursor = memo.textCursor();
    const int before = cursor.position();
    if (!cursor.movePosition(operation))
        return false;
    return cursor.position() != before;
}

} // namespace

TFieldShortcuts::TFieldShortcuts(QObject *parent) : QObject(parent) {}

void TFieldShortcuts::AddField(QWidget *field, const QList<QKeySequence> &keys)
{
    FFields << TField{field, keys, {}, {}};
    field->installEventFilter(this);
}

void TFieldShortcuts::AddMemo(QPlainTextEdit *memo, const QList<QKeySequence> &keys, const QKeySequence &up,
                              const QKeySequence &down)
{
    FFields << TField{memo, keys, up, down};
    memo->installEventFilter(this);
}

bool TFieldShortcuts::GoesToActions(const TField &field, const QKeySequence &key) const
{
    if (field.Keys.contains(key))
        return true;
    const auto *memo = qobject_cast<const QPlainTextEdit *>(field.Widget);
    if (!memo)
        return false;
    // An empty up key is skipped, so it never catches a key.
    if (!field.Up.isEmpty() && key == field.Up)
        return !MovesWithin(*memo, QTextCursor::Up);
    if (!field.Down.isEmpty() && key == field.Down)
        return !MovesWithin(*memo, QTextCursor::Down);
    return false;
}

bool TFieldShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const QKeySequence key(keyEvent->keyCombination());
    for (const TField &field : FFields) {
        if (field.Widget == watched && GoesToActions(field, key)) {
            // Not accepted: the window's shortcut gets the key.
            event->ignore();
            // Filtered out, so the field itself never sees the override.
            return true;
        }
    }
    return false;
}
