#include "core/FieldValue.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

constexpr qsizetype TimeLength = 12;   // HH:MM:SS,mmm

// The milliseconds of a text in the time form with minutes and seconds below 60, which
// writes back as the same text; -1 for any other text.
qint32 TimeMsOf(QStringView text)
{
    if (text.size() != TimeLength || text[2] != u':' || text[5] != u':' || text[8] != u',')
        return -1;
    int digits[9];
    int count = 0;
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
    QString text(TimeLength, Qt::Uninitialized);
    QChar *out = text.data();
    const auto two = [&](int value, int at) {
        out[at] = QChar(u'0' + value / 10);
        out[at + 1] = QChar(u'0' + value % 10);
    };
    two(ms / 3600000, 0);
    out[2] = u':';
    two(ms / 60000 % 60, 3);
    out[5] = u':';
    two(ms / 1000 % 60, 6);
    out[8] = u',';
    out[9] = QChar(u'0' + ms / 100 % 10);
    out[10] = QChar(u'0' + ms / 10 % 10);
    out[11] = QChar(u'0' + ms % 10);
    return text;
}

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
    static_assert(sizeof(QArrayData) % alignof(std::max_align_t) == 0, "characters follow the header");
    if (!data.d || data.size <= 0 || data.size > qsizetype(SizeMask))
        return false;
    const quintptr storage = reinterpret_cast<quintptr>(data.d);
    quintptr address = reinterpret_cast<quintptr>(data.ptr);
    const quintptr end = address + quintptr(data.size) * sizeof(char16_t);
    if (address == storage + sizeof(QArrayData)) {
    } else if ((storage & (TextBlockBytes - 1)) == 0 && end <= storage + TextBlockBytes) {
        address |= InBlock;
    } else {
        return false;
    }
    FLow = quint32(address);
    FHigh = quint32(address >> 32);
    FTag = quint32(kText) << KindShift | quint32(data.size);
    data.d = nullptr;   // the reference is this value's now
    data.ptr = nullptr;
    data.size = 0;
    return true;
}

TFieldValue TFieldValue::FromText(const QString &text)
{
    return FromText(QString(text));
}

TFieldValue TFieldValue::FromText(QString &&text)
{
    TFieldValue value;
    if (const qint32 ms = TimeMsOf(text); ms >= 0) {
        value.FTag = quint32(kTime) << KindShift;
        value.FLow = quint32(ms);
        return value;
    }
    if (text.isEmpty()) {
        value.FTag = quint32(kText) << KindShift;
        value.FLow = text.isNull() ? 0 : 1;
        return value;
    }
    // Literals, raw data and pieces of a string that the value could not find the storage
    // of again get storage of their own.
    if (!value.Adopt(text.data_ptr())) {
        QString copy(text.constData(), text.size());
        if (!value.Adopt(copy.data_ptr()))
            throw std::length_error("text too long for a table value");
    }
    return value;
}

void TFieldValue::Release()
{
    TStorage *storage = Storage();
    if (storage && !storage->deref())
        TStorage::deallocate(storage);
    FTag = 0;
}

QString TFieldValue::Text() const
{
    switch (Kind()) {
    case kTime: return TimeText(qint32(FLow));
    case kText:
        if (TStorage *storage = Storage()) {
            storage->ref();
            return QString(QString::DataPointer(storage, const_cast<char16_t *>(Characters()), Size()));
        }
        return FLow ? QString(QLatin1StringView("")) : QString();
    case kNull:
    case kInteger: break;
    }
    return QString();
}

int TFieldValue::CompareOtherTexts(const TFieldValue &a, const TFieldValue &b)
{
    if (!a.IsTime() && !b.IsTime())
        return CompareViews(a.View(), b.View());
    return CompareViews(a.Text(), b.Text());
}

bool TFieldValue::operator==(const TFieldValue &other) const
{
    if (Kind() != other.Kind())
        return false;
    switch (Kind()) {
    case kNull: return true;
    case kInteger:
    case kTime: return FLow == other.FLow;
    case kText: break;
    }
    if (Size() != other.Size())
        return false;
    if (Size() == 0)
        return FLow == other.FLow;
    return View() == other.View();
}
