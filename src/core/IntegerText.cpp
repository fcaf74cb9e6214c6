/*
 * Reads an optionally signed run of ASCII digits into a 32-bit integer, refusing anything else or
 * any value that does not fit.
 */
#include "core/IntegerText.h"

#include <limits>

namespace IntegerText {

bool ToInt32(QStringView text, qint32 &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    // Refuses an empty text or a lone sign.
    if (i == text.size())
        return false;
    // The magnitude may reach 2^31 only for a negative number.
    const qint64 limit = qint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after each digit keeps the magnitude within 64 bits, e.g. "-2147483648" reaches
        // exactly the limit 2^31 and passes.
        if (magnitude > limit)
            return false;
    }
    // The negation happens in 64 bits, so -2^31 converts to the 32-bit minimum.
    value = qint32(negative ? -magnitude : magnitude);
    return true;
}

} // namespace IntegerText
