#pragma once

#include <QString>
#include <QStringView>

// A strict JSON reader over a text, for files too large to go through a document object:
// the caller walks the structure it expects, takes the values it wants and skips the rest.
// Any fault throws EFormatError "第 N 行：JSON 无法读出（…）。" naming the line.
class TJsonReader {
public:
    explicit TJsonReader(QStringView text) : FText(text) {}

    // The next character after white space, or a null one at the end.
    QChar Peek();
    // Takes `c` after white space, or throws.
    void Expect(QChar c);
    // Takes `c` after white space when it is next.
    bool Take(QChar c);
    // A string value.
    QString String();
    // The same as a view of the text where it holds no escape, else of `scratch`, which gets
    // its characters: for keys, which are only compared.
    QStringView StringView(QString &scratch);
    // Whether a number is next, after white space.
    bool AtNumber();
    double Number();
    // Any value, checked and passed over; the text it spans.
    QStringView SkipValue();
    // After the value: nothing but white space may follow.
    void ExpectEnd();
    [[noreturn]] void Fail(const QString &what) const;

private:
    void SkipSpace();
    void SkipValue(int depth);
    void SkipLiteral(QStringView word);
    char16_t HexQuad();

    QStringView FText;
    qsizetype FPos = 0;
};

// Appends `text` as a JSON string, quotes included, escaped as Qt's JSON writer escapes it.
void AppendJsonString(QString &out, QStringView text);
