#pragma once

#include "app/actions/ActionTable.h"

#include <QAction>
#include <QObject>
#include <array>
#include <exception>
#include <functional>

class QWidget;

// Builds one QAction per row of the action table and is the one place where the window
// attaches handlers and decides which actions are enabled. A handler runs inside a guard:
// an exception it throws goes to the error handler instead of unwinding through Qt.
class TActionRegistry : public QObject {
    Q_OBJECT

public:
    using THandler = std::function<void()>;
    using TCondition = std::function<bool()>;
    using TErrorHandler = std::function<void(const std::exception &)>;

    explicit TActionRegistry(QObject *parent = nullptr);

    QAction *Action(TActionId id) const { return FActions[static_cast<std::size_t>(id)]; }
    // nullptr when no action has that object name.
    QAction *Find(const QString &name) const;
    // In table order.
    QList<QAction *> Actions() const;

    // Shortcuts reach a window only through actions added to a visible widget of it, and
    // buttons on a hidden ribbon page are not visible, so the window takes every action.
    void AddShortcutsTo(QWidget *window) const;

    // One handler per action: connecting again replaces the earlier handler. A receiver is
    // expected to own the registry, as the main window does, so it outlives its handlers.
    void Connect(TActionId id, THandler handler);
    template <class TReceiver>
    void Connect(TActionId id, TReceiver *receiver, void (TReceiver::*handler)())
    {
        Connect(id, [receiver, handler] { (receiver->*handler)(); });
    }
    // The default shows the message in a critical message box, as an unhandled exception would.
    void SetErrorHandler(TErrorHandler handler);

    void SetEnabled(TActionId id, bool enabled);
    // A condition decides the enabled state at every UpdateEnabled, which also runs after each
    // action's handler; actions without one keep the state they have.
    void SetCondition(TActionId id, TCondition condition);
    void UpdateEnabled();

private:
    void Run(TActionId id);

    std::array<QAction *, ActionCount> FActions{};
    std::array<THandler, ActionCount> FHandlers;
    std::array<TCondition, ActionCount> FConditions;
    TErrorHandler FErrorHandler;
};

// The key sequences of a row, primary first.
QList<QKeySequence> RowShortcuts(const TActionRow &row);
// A key as the user reads it, arrows as arrows: "Ctrl+←".
QString KeyText(const QKeySequence &key);
// The action's tool tip: its hint (or caption) with the keys it does not name yet.
QString ToolTipWithKeys(const TActionRow &row);
