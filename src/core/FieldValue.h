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
//
// Sixteen bytes, as a table holds millions of them: a text shares the storage of the string
// it was made from (a piece of a larger string included) instead of holding a string object,
// and a text in the time form HH:MM:SS,mmm, which most texts of a subtitle table are, is
// kept as its milliseconds. Text() gives every text back exactly as it was given.
class TFieldValue {
public:
    TFieldValue() = default;
    TFieldValue(const TFieldValue &other) : FWord(other.FWord), FLow(other.FLow), FSize(other.FSize) { Retain(); }
    TFieldValue(TFieldValue &&other) noexcept
        : FWord(std::exchange(other.FWord, 0)), FLow(other.FLow), FSize(other.FSize) {}
    TFieldValue &operator=(const TFieldValue &other)
    {
        TFieldValue copy(other);
        Swap(copy);
        return *this;
    }
    TFieldValue &operator=(TFieldValue &&other) noexcept
    {
        TFieldValue taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~TFieldValue() { Release(); }

    static TFieldValue FromText(const QString &text);
    // Takes the text's storage over instead of sharing it: a bulk load then adds no reference
    // to count up and down again for every value.
    static TFieldValue FromText(QString &&text);
    static TFieldValue FromInteger(qint32 integer)
    {
        TFieldValue value;
        value.FWord = kInteger;
        value.FLow = quint32(integer);
        return value;
    }

    bool IsNull() const { return FWord == kNull; }
    // The text; a null string for an integer or a null value. It shares the value's storage
    // (a time is written out anew), so a view of it lasts only as long as the string.
    QString Text() const;
    qint32 Integer() const { return Kind() == kInteger ? qint32(FLow) : 0; }
    // Whether the value is a text in the time form, and its milliseconds.
    bool IsTime() const { return Kind() == kTime; }
    qint32 TimeMs() const { return IsTime() ? qint32(FLow) : 0; }

    // The order of the two texts by code units, without writing out times.
    static int CompareTexts(const TFieldValue &a, const TFieldValue &b);
    bool operator==(const TFieldValue &other) const;

private:
    using TStorage = QTypedArrayData<char16_t>;   // what a QString's characters live in
    enum TKind : quintptr { kNull = 0, kInteger = 1, kTime = 2, kText = 3 };
    static constexpr quintptr KindMask = 3;

    TKind Kind() const { return TKind(FWord & KindMask); }
    TStorage *Storage() const
    {
        return Kind() == kText ? reinterpret_cast<TStorage *>(FWord & ~KindMask) : nullptr;
    }
    // Takes over one reference to the string's storage; false when it cannot be shared.
    bool Adopt(QString::DataPointer &data);
    void Retain() const
    {
        if (TStorage *storage = Storage())
            storage->ref();
    }
    void Release();
    // The characters of a text that is not a time.
    QStringView View() const
    {
        TStorage *storage = Storage();
        return storage ? QStringView(reinterpret_cast<const char16_t *>(storage) + FLow, FSize) : QStringView();
    }
    void Swap(TFieldValue &other) noexcept
    {
        std::swap(FWord, other.FWord);
        std::swap(FLow, other.FLow);
        std::swap(FSize, other.FSize);
    }

    quintptr FWord = kNull;   // the kind, and the storage of a text
    // An integer, milliseconds, where a text starts in its storage, or for an empty text
    // 1 when it is not null.
    quint32 FLow = 0;
    quint32 FSize = 0;        // the characters of a text
};
