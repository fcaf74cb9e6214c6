/*
 * Builds, shares, frees and compares the eight-byte packed values. FromText turns a text in the
 * time form into its milliseconds, and otherwise takes over or shares the reference-counted
 * storage of a QString. A text too long for the 14-bit length field is copied into storage of its
 * own, with its length kept before the characters. Text rebuilds a QString over the shared storage
 * by adding a reference, and Release drops the value's reference. Comparison and equality work on
 * the packed word or the characters in place where they can.
 */
#include "core/FieldValue.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr qsizetype TimeLength = 12;   // HH:MM:SS,mmm

// The milliseconds of a text in the time form with minutes and seconds below 60, which
// writes back as the same text; -1 for any other text.
qint32 TimeMsOf(QStringView text)
{
    // For "01:02:03,456" the digits give hour 1, minute 2, second 3 and 456, so
    // ((1*60+2)*60+3)*1000+456 = 3723456. Minutes or seconds of 60 or more are refused, because
    // WriteTime would write "00:61:00,000" back as "01:01:00,000".
    if (text.size() != TimeLength || text[2] != u':' || text[5] != u':' || text[8] != u',')
        return -1;
    int digits[9];
    int count = 0;
    // These are the nine digit positions, skipping the separators at 2, 5 and 8.
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11}) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        digits[count++] = c - u'0';
    }
    const int minute = digits[2] * 10 + digits[3];
    const int second = digits[4] * 10 + digits[5];
    if (minute >= 60 || second >= 60)
        return -1;
    const int hour = digits[0] * 10 + digits[1];
    return ((hour * 60 + minute) * 60 + second) * 1000 + digits[6] * 100 + digits[7] * 10 + digits[8];
}

QString TimeText(qint32 ms)
{
    // The string can start uninitialized because WriteTime fills all twelve code units.
    QString text(TimeLength, Qt::Uninitialized);
    TFieldValue::WriteTime(ms, reinterpret_cast<char16_t *>(text.data()));
    return text;
}

// Compares by code unit with no locale; when one text is a prefix of the other, the shorter one
// sorts first.
int CompareViews(QStringView left, QStringView right)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (left[i] != right[i])
            return left[i].unicode() < right[i].unicode() ? -1 : 1;
    }
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

} // namespace

bool TFieldValue::Adopt(QString::DataPointer &data)
{
    // The header size being a multiple of the maximum alignment means a string's characters can
    // start right after its header, which the first case below and Storage() rely on.
    static_assert(sizeof(QArrayData) % alignof(std::max_align_t) == 0, "characters follow the header");
    // Empty texts are encoded without storage, and long texts need their length before the
    // characters, so neither can be adopted.
    if (!data.d || data.size <= 0 || quint64(data.size) >= LongText)
        return false;
    const quint64 storage = reinterpret_cast<quintptr>(data.d);
    quint64 address = reinterpret_cast<quintptr>(data.ptr);
    if (address > AddressMask)
        return false;
    const quint64 end = address + quint64(data.size) * sizeof(char16_t);
    // The text must either start its storage's characters, or lie inside a 64 KiB aligned block
    // whose start Storage() recovers by masking. char16_t addresses are even, so bit 0 is free for
    // InBlock. A slice from the middle of ordinary storage could not find its header again and is
    // refused.
    if (address == storage + sizeof(QArrayData)) {
    } else if ((storage & (TextBlockBytes - 1)) == 0 && end <= storage + TextBlockBytes) {
        address |= InBlock;
    } else {
        return false;
    }
    // For a five-unit text at address A, kind 3 goes in bits 62–63, 5 goes in bits 48–61 and A
    // goes in the low 48 bits.
    FWord = quint64(kText) << KindShift | quint64(data.size) << SizeShift | address;
    // Emptying the pointer stops the QString's destructor from dropping the reference the value
    // now owns.
    data.d = nullptr;   // the reference is this value's now
    data.ptr = nullptr;
    data.size = 0;
    return true;
}

TFieldValue TFieldValue::LongTextOf(QStringView text)
{
    // Four extra code units (eight bytes) hold the qint64 length ahead of the characters.
    auto [storage, units] = TStorage::allocate(LongLengthUnits + text.size());
    if (!storage)
        throw std::bad_alloc();
    const quint64 address = reinterpret_cast<quintptr>(units + LongLengthUnits);
    // The storage is freed before throwing, so a refused address does not leak.
    if (address > AddressMask) {
        TStorage::deallocate(storage);
        throw std::runtime_error("text storage outside the addresses a table value holds");
    }
    const qint64 length = text.size();
    std::memcpy(units, &length, sizeof(length));
    std::copy(text.utf16(), text.utf16() + text.size(), units + LongLengthUnits);
    TFieldValue value;
    // The LongText size field tells Size() to read the length from the four units before
    // Characters(), and tells Storage() to step back eight more bytes to reach the header.
    value.FWord = quint64(kText) << KindShift | LongText << SizeShift | address;
    return value;
}

void TFieldValue::WriteTime(qint32 ms, char16_t *out)
{
    const auto two = [&](int value, int at) {
        out[at] = char16_t(u'0' + value / 10);
        out[at + 1] = char16_t(u'0' + value % 10);
    };
    // For 3723456: 3723456/3600000 = 1 gives "01", 3723456/60000%60 = 2 gives "02",
    // 3723456/1000%60 = 3 gives "03", and 456 gives "456", so the result is "01:02:03,456".
    // Callers keep ms in 0..359999999, as FromTimeMs enforces.
    two(ms / 3600000, 0);
    out[2] = u':';
    two(ms / 60000 % 60, 3);
    out[5] = u':';
    two(ms / 1000 % 60, 6);
    out[8] = u',';
    out[9] = char16_t(u'0' + ms / 100 % 10);
    out[10] = char16_t(u'0' + ms / 10 % 10);
    out[11] = char16_t(u'0' + ms % 10);
}

TFieldValue TFieldValue::FromTimeMs(qint32 ms)
{
    constexpr qint32 HundredHours = 100 * 3600 * 1000;
    // 100 hours is 360000000 ms; the largest accepted value, 359999999, writes "99:59:59,999".
    if (ms < 0 || ms >= HundredHours)
        throw std::out_of_range("time outside the HH:MM:SS,mmm form");
    return TFieldValue(kTime, quint32(ms));
}

TFieldValue TFieldValue::FromText(const QString &text)
{
    // The copy shares the caller's storage, so the overload below adopts the extra reference and
    // the caller's string stays intact.
    return FromText(QString(text));
}

TFieldValue TFieldValue::FromText(QString &&text)
{
    // Time-form texts are checked first, so every such text is kTime whatever storage it came in.
    // The equality test relies on this.
    if (const qint32 ms = TimeMsOf(text); ms >= 0)
        return TFieldValue(kTime, quint32(ms));
    // An empty text keeps in its address whether it is null.
    if (text.isEmpty())
        return TFieldValue(kText, text.isNull() ? 0 : 1);
    // The characters are copied, so the original string's storage is left untouched.
    if (quint64(text.size()) >= LongText)
        return LongTextOf(text);
    // Literals, raw data and pieces of a string that the value could not find the storage
    // of again get storage of their own.
    TFieldValue value;
    if (!value.Adopt(text.data_ptr())) {
        // A fresh copy has characters right after its header, so the second Adopt fails only when
        // its address needs more than 48 bits.
        QString copy(text.constData(), text.size());
        if (!value.Adopt(copy.data_ptr()))
            throw std::runtime_error("text storage outside the addresses a table value holds");
    }
    return value;
}

void TFieldValue::Release()
{
    TStorage *storage = Storage();
    // deref returning false means this was the last reference. Zeroing the word leaves a null
    // value, so a later Release does nothing.
    if (storage && !storage->deref())
        TStorage::deallocate(storage);
    FWord = 0;
}

QString TFieldValue::Text() const
{
    switch (Kind()) {
    // The time text is written anew, so 1000 gives "00:00:01,000".
    case kTime: return TimeText(qint32(Low()));
    case kText:
        if (TStorage *storage = Storage()) {
            // The reference is taken before wrapping, so the returned QString and this value each
            // own one.
            storage->ref();
            return QString(QString::DataPointer(storage, const_cast<char16_t *>(Characters()), Size()));
        }
        // This mirrors FromText: address 1 comes back as an empty string and 0 as a null string.
        return Address() ? QString(QLatin1StringView("")) : QString();
    case kNull:
    case kInteger: break;
    }
    return QString();
}

int TFieldValue::CompareOtherTexts(const TFieldValue &a, const TFieldValue &b)
{
    // When only one side is a time, both sides are written out as strings, so the time's digits
    // compare with the other text by code unit.
    if (!a.IsTime() && !b.IsTime())
        return CompareViews(a.View(), b.View());
    return CompareViews(a.Text(), b.Text());
}

bool TFieldValue::operator==(const TFieldValue &other) const
{
    // No text of kind kText is in the time form, so a differing kind means differing text.
    if (Kind() != other.Kind())
        return false;
    switch (Kind()) {
    case kNull: return true;
    case kInteger:
    case kTime: return Low() == other.Low();
    case kText: break;
    }
    if (Size() != other.Size())
        return false;
    if (Size() == 0)
        return Address() == other.Address();
    return View() == other.View();
}
