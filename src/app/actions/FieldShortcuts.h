#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QPlainTextEdit;
class QWidget;

// Hands chosen keys of the window's actions through text fields that would otherwise keep
// them for themselves (Qt lets a focused field override any shortcut it has a use for).
// A single-line field gives up every key it is given; a memo gives up a line key only where
// it would do nothing of use: Shift+↓ on its last line, Shift+↑ on its first.
class TFieldShortcuts : public QObject {
    Q_OBJECT

public:
    explicit TFieldShortcuts(QObject *parent = nullptr);

    void AddField(QWidget *field, const QList<QKeySequence> &keys);
    // `keys` always go to the actions; `up` only on the first line, `down` only on the last.
    void AddMemo(QPlainTextEdit *memo, const QList<QKeySequence> &keys, const QKeySequence &up,
                 const QKeySequence &down);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TField {
        QObject *Widget;
        QList<QKeySequence> Keys;
        QKeySequence Up;
        QKeySequence Down;
    };
    bool GoesToActions(const TField &field, const QKeySequence &key) const;

    QList<TField> FFields;
};
