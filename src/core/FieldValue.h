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
// Eight bytes, as a table holds millions of them: a text is the address and length of its
// characters in the storage of the string it was made from, which it shares instead of
// holding a string object, and a text in the time form HH:MM:SS,mmm, which most texts of a
// subtitle table are, is kept as its milliseconds. Text() gives every text back exactly as
// it was given.
class TFieldValue {
public:
    TFieldValue() = default;
    TFieldValue(const TFieldValue &other) : FWord(other.FWord) { Retain(); }
    TFieldValue(TFieldValue &&other) noexcept : FWord(std::exchange(other.FWord, 0)) {}
    TFieldValue &operator=(const TFieldValue &other)
    {
        TFieldValue copy(other);
        std::swap(FWord, copy.FWord);
        return *this;
    }
    TFieldValue &operator=(TFieldValue &&other) noexcept
    {
        TFieldValue taken(std::move(other));
        std::swap(FWord, taken.FWord);
        return *this;
    }
    ~TFieldValue() { Release(); }

    static TFieldValue FromText(const QString &text);
    // Takes the text's storage over instead of sharing it: a bulk load then adds no reference
    // to count up and down again for every value.
    static TFieldValue FromText(QString &&text);
    static TFieldValue FromInteger(qint32 integer) { return TFieldValue(kInteger, quint32(integer)); }
    // The time of `ms` milliseconds, as FromText gives it for its HH:MM:SS,mmm text; below
    // 100 hours, which that form holds (a longer time fails).
    static TFieldValue FromTimeMs(qint32 ms);
    // Writes the HH:MM:SS,mmm text of a time below 100 hours, twelve code units, at `out`.
    static void WriteTime(qint32 ms, char16_t *out);

    bool IsNull() const { return Kind() == kNull; }
    // The text; a null string for an integer or a null value. It shares the value's storage
    // (a time is written out anew), so a view of it lasts only as long as the string.
    QString Text() const;
    qint32 Integer() const { return Kind() == kInteger ? qint32(Low()) : 0; }
    // Whether the value is a text in the time form, and its milliseconds.
    bool IsTime() const { return Kind() == kTime; }
    qint32 TimeMs() const { return IsTime() ? qint32(Low()) : 0; }

    // The order of the two texts by code units, without writing out times. Inline: sorting
    // compares times millions of times, and fixed-width time texts order as their milliseconds.
    static int CompareTexts(const TFieldValue &a, const TFieldValue &b)
    {
        if (a.IsTime() && b.IsTime())
            return a.Low() < b.Low() ? -1 : (a.Low() > b.Low() ? 1 : 0);
        return CompareOtherTexts(a, b);
    }
    bool operator==(const TFieldValue &other) const;

private:
    using TStorage = QTypedArrayData<char16_t>;   // what a QString's characters live in
    enum TKind : quint64 { kNull = 0, kInteger = 1, kTime = 2, kText = 3 };
    // The word: the kind in the top two bits; for an integer or a time, the number in the low
    // 32 bits; for a text, its length above a 48-bit address, which is all a process's own
    // addresses need on the machines the program runs on.
    static constexpr int KindShift = 62;
    static constexpr int SizeShift = 48;
    static constexpr quint64 AddressMask = (quint64(1) << SizeShift) - 1;
    static constexpr quint64 SizeMask = (quint64(1) << (KindShift - SizeShift)) - 1;
    // The length field of a text too long for it: the length is then kept in the storage,
    // in the four code units before the characters.
    static constexpr quint64 LongText = SizeMask;
    static constexpr qsizetype LongLengthUnits = sizeof(qint64) / sizeof(char16_t);
    // Set in the address of a text whose storage is the block around it; otherwise the
    // text starts its storage's characters (after the length of a long text).
    static constexpr quint64 InBlock = 1;

    TFieldValue(TKind kind, quint64 low) : FWord(quint64(kind) << KindShift | low) {}

    TKind Kind() const { return TKind(FWord >> KindShift); }
    quint32 Low() const { return quint32(FWord); }
    quint64 SizeField() const { return (FWord >> SizeShift) & SizeMask; }
    quint64 Address() const { return FWord & AddressMask; }
    const char16_t *Characters() const { return reinterpret_cast<const char16_t *>(Address() & ~InBlock); }
    qsizetype Size() const
    {
        if (Kind() != kText)
            return 0;
        const quint64 field = SizeField();
        return field != LongText ? qsizetype(field) : *reinterpret_cast<const qint64 *>(Characters() - LongLengthUnits);
    }
    TStorage *Storage() const
    {
        if (Kind() != kText || SizeField() == 0)
            return nullptr;
        const quint64 address = Address();
        if (address & InBlock)
            return reinterpret_cast<TStorage *>(address & ~quint64(TextBlockBytes - 1));
        const quint64 lengthBytes = SizeField() == LongText ? sizeof(qint64) : 0;
        return reinterpret_cast<TStorage *>(address - lengthBytes - sizeof(QArrayData));
    }
    // The characters of a text that is not a time.
    QStringView View() const { return SizeField() > 0 ? QStringView(Characters(), Size()) : QStringView(); }
    // Takes over one reference to the string's storage; false when it cannot be shared.
    bool Adopt(QString::DataPointer &data);
    // A text too long for the length field, in storage of its own that also keeps its length.
    static TFieldValue LongTextOf(QStringView text);
    void Retain() const
    {
        if (TStorage *storage = Storage())
            storage->ref();
    }
    void Release();
    static int CompareOtherTexts(const TFieldValue &a, const TFieldValue &b);

    quint64 FWord = 0;
};

// Reads the text of time fields without a string for each: a value kept as milliseconds is
// written into the reader's own room, which a writer of millions of times then reuses; any
// other text is held while its view is in use. A view lasts until the next Of.
class TTimeTextReader {
public:
    static constexpr int Length = 12;   // HH:MM:SS,mmm

    QStringView Of(const TFieldValue &value)
    {
        if (!value.IsTime()) {
            FText = value.Text();
            return FText;
        }
        TFieldValue::WriteTime(value.TimeMs(), FDigits);
        return QStringView(FDigits, Length);
    }

private:
    char16_t FDigits[Length];
    QString FText;
};
