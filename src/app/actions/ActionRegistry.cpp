/*
 * Turns the action table's rows into QActions and sends each trigger through a guard that catches
 * std::exception, then refreshes the enabled states. Actions, handlers and conditions sit in
 * arrays indexed by TActionId. The constructor fills the actions, while Connect and SetCondition
 * fill the other two arrays. The helpers build tool tips that name each action's keys.
 */
#include "app/actions/ActionRegistry.h"

#include "app/dialogs/MainDialogs.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

namespace {

void ShowErrorInModalBox(const std::exception &error)
{
    TModalMainDialogs dialogs(QApplication::activeWindow());
    ShowErrorMessage(dialogs, error);
}

QAction *CreateAction(const TActionRow &row, QObject *parent)
{
    auto *action = new QAction(parent);
    // The object name is the row's name, which Find searches for.
    action->setObjectName(QString::fromLatin1(row.Name));
    action->setText(ActionCaption(row));
    const QString hint = ActionHint(row);
    // The tool tip adds the keys to the hint. The status tip is the bare hint and stays empty for
    // rows without one.
    action->setToolTip(ToolTipWithKeys(row));
    action->setStatusTip(hint);
    action->setShortcuts(RowShortcuts(row));
    action->setCheckable(row.Toggle);
    action->setIcon(ThemedIcon(row.ThemeIcon, row.FallbackIcon));
    return action;
}

// The Chinese full-width comma between keys, a plain one in other languages.
QString KeySeparator()
{
    return QCoreApplication::translate("TActionTable", "，");
}

} // namespace

QString KeyText(const QKeySequence &key)
{
    QString text = key.toString(QKeySequence::NativeText);
    const std::pair<const char16_t *, const char16_t *> arrows[] = {
        {u"Left", u"←"}, {u"Right", u"→"}, {u"Up", u"↑"}, {u"Down", u"↓"}};
    for (const auto &[name, arrow] : arrows)
        text.replace(QRegularExpression(QStringLiteral("\\b%1$").arg(QString::fromUtf16(name))), QString::fromUtf16(arrow));
    return text;
}

// The hint, or the caption when there is none, with every key of the action that the text
// does not name already: "播放/暂停(Ctrl+Space，Ctrl+P)".
QString ToolTipWithKeys(const TActionRow &row)
{
    QString tip = *row.Hint ? ActionHint(row) : ActionCaption(row);
    QStringList missing;
    for (const QKeySequence &key : RowShortcuts(row)) {
        const QString text = KeyText(key);
        if (!tip.contains(text))
            missing << text;
    }
    if (missing.isEmpty())
        return tip;
    const QString keys = missing.join(KeySeparator());
    // A hint that ends naming its keys, "(Ctrl+←)", takes the others in the same brackets.
    static const QRegularExpression namedKeys(QStringLiteral("\\([^()]*\\+[^()]*\\)$"));
    // Example, the hint ending in "(Ctrl+←)" with keys Ctrl+Left and Ctrl+[. The first key is
    // already named, so the tip becomes the hint with the separator and Ctrl+[ placed before its
    // closing bracket.
    if (namedKeys.match(tip).hasMatch())
        return tip.chopped(1) + KeySeparator() + keys + u')';
    return tip + u'(' + keys + u')';
}

QList<QKeySequence> RowShortcuts(const TActionRow &row)
{
    QList<QKeySequence> keys;
    if (*row.Shortcut)
        keys << QKeySequence::fromString(QString::fromLatin1(row.Shortcut), QKeySequence::PortableText);
    // Further keys are separated by ';' with optional spaces. Empty pieces are dropped, so an
    // empty string adds no keys.
    const QStringList secondary = QString::fromLatin1(row.SecondaryShortcuts).split(u';', Qt::SkipEmptyParts);
    for (const QString &key : secondary)
        keys << QKeySequence::fromString(key.trimmed(), QKeySequence::PortableText);
    return keys;
}

TActionRegistry::TActionRegistry(QObject *parent)
    : QObject(parent)
    , FErrorHandler(ShowErrorInModalBox)
{
    for (const TActionRow &row : ActionTable()) {
        QAction *action = CreateAction(row, this);
        // Each action is stored at its id's index. The lambda captures that id, so Run finds the
        // matching handler.
        FActions[static_cast<std::size_t>(row.Id)] = action;
        connect(action, &QAction::triggered, this, [this, id = row.Id] { Run(id); });
    }
}

QAction *TActionRegistry::Find(const QString &name) const
{
    for (QAction *action : FActions) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QList<QAction *> TActionRegistry::Actions() const
{
    return {FActions.begin(), FActions.end()};
}

void TActionRegistry::AddShortcutsTo(QWidget *window) const
{
    window->addActions(Actions());
}

void TActionRegistry::Connect(TActionId id, THandler handler)
{
    FHandlers[static_cast<std::size_t>(id)] = std::move(handler);
}

void TActionRegistry::SetErrorHandler(TErrorHandler handler)
{
    FErrorHandler = std::move(handler);
}

void TActionRegistry::SetEnabled(TActionId id, bool enabled)
{
    Action(id)->setEnabled(enabled);
}

void TActionRegistry::SetCondition(TActionId id, TCondition condition)
{
    FConditions[static_cast<std::size_t>(id)] = std::move(condition);
}

void TActionRegistry::UpdateEnabled()
{
    for (std::size_t i = 0; i < FActions.size(); ++i) {
        // Actions with no condition keep whatever SetEnabled last gave them.
        if (FConditions[i])
            FActions[i]->setEnabled(FConditions[i]());
    }
}

void TActionRegistry::Run(TActionId id)
{
    // Copied, so that a handler may replace itself while it runs.
    const THandler handler = FHandlers[static_cast<std::size_t>(id)];
    if (!handler)
        return;
    // Only std::exception is caught here. UpdateEnabled still runs after a caught error.
    try {
        handler();
    } catch (const std::exception &error) {
        FErrorHandler(error);
    }
    // A command may change what other commands need (a video opened, a point remembered).
    UpdateEnabled();
}
