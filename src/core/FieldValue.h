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

// Texts shared by many values live in blocks of this size aligned to it (see TTextArena),
// so that a value finds a block's storage from the address of its text alone.
inline constexpr quintptr TextBlockBytes = 64 * 1024;

// One stored value: null, a text or an integer, as the field's type says.
//
// Twelve bytes, as a table holds millions of them: a text is the address and length of its
// characters in the storage of the string it was made from, which it shares instead of
// holding a string object, and a text in the time form HH:MM:SS,mmm, which most texts of a
// subtitle table are, is kept as its milliseconds. Text() gives every text back exactly as
// it was given.
class TFieldValue {
public:
    TFieldValue() = default;
    TFieldValue(const TFieldValue &other) : FLow(other.FLow), FHigh(other.FHigh), FTag(other.FTag) { Retain(); }
    TFieldValue(TFieldValue &&other) noexcept
        : FLow(other.FLow), FHigh(other.FHigh), FTag(std::exchange(other.FTag, 0)) {}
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
        value.FTag = quint32(kInteger) << KindShift;
        value.FLow = quint32(integer);
        return value;
    }

    bool IsNull() const { return Kind() == kNull; }
    // The text; a null string for an integer or a null value. It shares the value's storage
    // (a time is written out anew), so a view of it lasts only as long as the string.
    QString Text() const;
    qint32 Integer() const { return Kind() == kInteger ? qint32(FLow) : 0; }
    // Whether the value is a text in the time form, and its milliseconds.
    bool IsTime() const { return Kind() == kTime; }
    qint32 TimeMs() const { return IsTime() ? qint32(FLow) : 0; }

    // The order of the two texts by code units, without writing out times. Inline: sorting
    // compares times millions of times, and fixed-width time texts order as their milliseconds.
    static int CompareTexts(const TFieldValue &a, const TFieldValue &b)
    {
        if (a.IsTime() && b.IsTime())
            return a.FLow < b.FLow ? -1 : (a.FLow > b.FLow ? 1 : 0);
        return CompareOtherTexts(a, b);
    }
    bool operator==(const TFieldValue &other) const;

private:
    using TStorage = QTypedArrayData<char16_t>;   // what a QString's characters live in
    enum TKind : quint32 { kNull = 0, kInteger = 1, kTime = 2, kText = 3 };
    static constexpr int KindShift = 30;
    static constexpr quint32 SizeMask = (quint32(1) << KindShift) - 1;
    // Set in the address of a text whose storage is the block around it; otherwise the
    // text starts its storage's characters.
    static constexpr quintptr InBlock = 1;

    TKind Kind() const { return TKind(FTag >> KindShift); }
    quint32 Size() const { return FTag & SizeMask; }
    quintptr Address() const { return quintptr(FHigh) << 32 | FLow; }
    const char16_t *Characters() const { return reinterpret_cast<const char16_t *>(Address() & ~InBlock); }
    TStorage *Storage() const
    {
        if (Kind() != kText || Size() == 0)
            return nullptr;
        const quintptr address = Address();
        if (address & InBlock)
            return reinterpret_cast<TStorage *>(address & ~(TextBlockBytes - 1));
        return reinterpret_cast<TStorage *>(address - sizeof(QArrayData));
    }
    // The characters of a text that is not a time.
    QStringView View() const { return Size() > 0 ? QStringView(Characters(), Size()) : QStringView(); }
    // Takes over one reference to the string's storage; false when it cannot be shared.
    bool Adopt(QString::DataPointer &data);
    void Retain() const
    {
        if (TStorage *storage = Storage())
            storage->ref();
    }
    void Release();
    static int CompareOtherTexts(const TFieldValue &a, const TFieldValue &b);
    void Swap(TFieldValue &other) noexcept
    {
        std::swap(FLow, other.FLow);
        std::swap(FHigh, other.FHigh);
        std::swap(FTag, other.FTag);
    }

    // An integer, milliseconds, or the address of a text (for an empty text 1 when it is
    // not null), in two halves so that the value needs no 8-byte alignment.
    quint32 FLow = 0;
    quint32 FHigh = 0;
    quint32 FTag = 0;   // the kind in the top bits; the length of a text below them
};
