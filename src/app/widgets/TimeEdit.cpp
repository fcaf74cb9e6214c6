#include "app/widgets/TimeEdit.h"

#include "core/SrtTimeManager.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString TimePattern = QStringLiteral("00:00:00,000");

const QRegularExpression &CompleteTime()
{
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(TTimeEdit::Mask));
    return expression;
}

bool IsSeparator(QChar c)
{
    return c == u':' || c == u',';
}

} // namespace

// Accepts any beginning of a time as Intermediate, so a partly typed time stays in the editor,
// and rejects keys that could never fit. Qt asks it to fix up an entry that is not yet a time
// wherever an entry ends (Enter, leaving the editor, a cell editor closing); that is where the
// editor's validation handler runs.
class TTimeValidator : public QRegularExpressionValidator {
public:
    explicit TTimeValidator(TTimeEdit *edit) : QRegularExpressionValidator(CompleteTime(), edit), FEdit(edit) {}
    void fixup(QString &input) const override
    {
        QString value = input;
        if (FEdit->Complete(value))
            input = value;
    }

private:
    TTimeEdit *FEdit;
};

// [0-9] rather than \d: Qt's expressions match any Unicode digit with \d, and a full-width digit
// typed through an input method would reach the table as a time nothing can read.
const QString TTimeEdit::Mask = QStringLiteral("[0-9]{2}:[0-5][0-9]:[0-5][0-9],[0-9]{3}");

TTimeEdit::TTimeEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new TTimeValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { FErrorText.clear(); });
}

QString TTimeEdit::InvalidTimeMessage(const QString &text)
{
    const QString what = text.isEmpty() ? tr("时间不能为空。")
                                        : tr("“%1”不是完整的时间。").arg(text);
    return what + tr("请按 00:00:00,000（时:分:秒,毫秒）的格式输入，分和秒不超过 59；"
                                 "按 Esc 键恢复原值。");
}

bool TTimeEdit::Complete(QString &value)
{
    if (!isModified())
        return false;
    bool error = !TSrtTimeManager::IsCanonical(value);
    QString errorText = error ? InvalidTimeMessage(value) : QString();
    if (FOnValidate)
        FOnValidate(*this, value, errorText, error);
    if (!error)
        return true;
    // An entry is checked more than once as it ends (by the cell editor's owner and by the line
    // edit itself); it is reported once.
    if (errorText != FErrorText) {
        FErrorText = errorText;
        emit EntryRejected(errorText);
    }
    return false;
}

bool TTimeEdit::ValidateEntry()
{
    if (hasAcceptableInput() || !isModified())
        return true;
    QString value = text();
    if (!Complete(value))
        return false;
    setText(value);
    setModified(true);
    return true;
}

void TTimeEdit::Load(const QString &text)
{
    if (text != this->text())
        setText(text);
    FErrorText.clear();
    setModified(false);
}

void TTimeEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::ShortcutFocusReason) {
        deselect();
        setCursorPosition(0);
    }
}

void TTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed[0].isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && FOnKeyPress) {
        QChar key = typed[0];
        FOnKeyPress(*this, key);
        if (key.isNull()) {
            event->accept();
            return;
        }
        if (key != typed[0]) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key));
            QLineEdit::keyPressEvent(&replaced);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void edtTimeKeyPress(QLineEdit &sender, QChar &key)
{
    const QString text = sender.text();
    int position = sender.hasSelectedText() ? sender.selectionStart() : sender.cursorPosition();
    if (position < text.size() && IsSeparator(text[position]) && key != text[position])
        ++position;
    sender.setSelection(position, 1);
}

void edtTimePropertiesValidate(QLineEdit &, QString &displayValue, QString &, bool &error)
{
    if (!error)
        return;
    const qsizetype length = displayValue.size();
    if (length < TimePattern.size())
        displayValue += TimePattern.right(TimePattern.size() - length);
    error = false;
}
