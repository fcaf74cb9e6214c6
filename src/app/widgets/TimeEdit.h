#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

// An editor for one time in the form 00:00:00,000. It takes only keys after which the text can
// still become such a time (so "01:2" may stand in it, "01:7" may not), and runs its key-press
// and validation handlers the way the mask editors of the window and the option dialogs
// expect: the key-press handler sees every typed character before it is inserted, the
// validation handler sees the entry when the editor is left or Enter is pressed.
class TTimeEdit : public QLineEdit {
    Q_OBJECT

public:
    // Key is the typed character; setting it to a null QChar drops the key.
    using TKeyPressHandler = std::function<void(QLineEdit &sender, QChar &key)>;
    // Error comes in true when the entry is not a complete time; a handler may change
    // DisplayValue and clear Error to have the entry accepted as DisplayValue.
    using TValidateHandler =
        std::function<void(QLineEdit &sender, QString &displayValue, QString &errorText, bool &error)>;

    explicit TTimeEdit(QWidget *parent = nullptr);

    // The pattern typing is held to; whether an entry is a complete time is the time
    // class's answer (TSrtTimeManager::IsCanonical), which this pattern agrees with.
    static const QString Mask;
    // What the user reads when an entry is rejected.
    static QString InvalidTimeMessage(const QString &text);

    const TKeyPressHandler &OnKeyPress() const { return FOnKeyPress; }
    void SetOnKeyPress(TKeyPressHandler handler) { FOnKeyPress = std::move(handler); }
    const TValidateHandler &OnValidate() const { return FOnValidate; }
    void SetOnValidate(TValidateHandler handler) { FOnValidate = std::move(handler); }

    // Validates the entry as leaving the editor does: true when it is, or the validation
    // handler made it, a complete time; a completed entry replaces the text. An entry the user
    // did not type is taken as it is. On failure EntryRejected carries the message.
    bool ValidateEntry();
    // The message of the entry last rejected; empty once the text changes or an entry passes.
    QString ErrorText() const { return FErrorText; }
    // Sets the text as the program's, not the user's.
    void Load(const QString &text);

signals:
    void EntryRejected(const QString &errorText);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Entered by the keyboard, the editor selects nothing and puts the caret at the start, so
    // typing goes over the pattern from its first digit; QLineEdit would select everything.
    void focusInEvent(QFocusEvent *event) override;

private:
    friend class TTimeValidator;
    // Runs the validation handler on an entry that is not a complete time; true when the
    // handler accepted it (as `value`).
    bool Complete(QString &value);

    TKeyPressHandler FOnKeyPress;
    TValidateHandler FOnValidate;
    QString FErrorText;
};

// The window's two handlers for time editors. edtTimeKeyPress makes the typed character replace
// the one at the caret, so the fixed pattern is typed over instead of pushed aside; a caret
// standing on a ":" or "," moves past it first when another character is typed.
// edtTimePropertiesValidate completes a partly typed time from the pattern "00:00:00,000"
// (01:2 becomes 01:20:00,000, an empty entry 00:00:00,000) and accepts it.
void edtTimeKeyPress(QLineEdit &sender, QChar &key);
void edtTimePropertiesValidate(QLineEdit &sender, QString &displayValue, QString &errorText, bool &error);
