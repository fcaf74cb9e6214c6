#pragma once

#include <QString>
#include <utility>

// The kinds of field the program's tables use.
enum class TFieldType {
    ftInteger,      // 32-bit signed
    ftString,       // short text, cut to its size
    ftWideString,   // text of a declared size, cut to it
    ftMemo          // text of any length
};

struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;          // characters, for the sized kinds
    QString Caption;       // descriptive only
};

// One stored value: null, a text or an integer, as the field's type says.
class TFieldValue {
public:
    TFieldValue() = default;
    static TFieldValue FromText(const QString &text)
    {
        TFieldValue value;
        value.FText = text;
        value.FNull = false;
        return value;
    }
    // Takes the text over instead of sharing it: a bulk load then adds no reference to
    // count up and down again for every value.
    static TFieldValue FromText(QString &&text)
    {
        TFieldValue value;
        value.FText = std::move(text);
        value.FNull = false;
        return value;
    }
    static TFieldValue FromInteger(qint32 integer)
    {
        TFieldValue value;
        value.FInteger = integer;
        value.FNull = false;
        return value;
    }

    bool IsNull() const { return FNull; }
    const QString &Text() const { return FText; }
    qint32 Integer() const { return FInteger; }

    bool operator==(const TFieldValue &other) const
    {
        return FNull == other.FNull && FInteger == other.FInteger && FText == other.FText;
    }

private:
    QString FText;
    qint32 FInteger = 0;
    bool FNull = true;
};
