/*
 * Cuts a fixed count of characters off both ends of each listed text.
 */
#include "operations/SrtAffixStringDeleteExecuter.h"

#include <algorithm>

void TSrtAffixStringDeleteExecuter::DeleteAffix()
{
    // A negative count deletes nothing rather than growing the text.
    const qsizetype head = std::max(FDeletePrefixLength, 0);
    const qsizetype tail = std::max(FDeletePostfixLength, 0);
    ChangeListedTexts(*FRecNos, [&](const QString &text) {
        if (head == 0 && tail == 0)
            return text;
        QStringView rest(text);
        // Both cuts are clamped: "abc" with 2 off each end becomes "c", then empty.
        rest = rest.sliced(std::min(head, rest.size()));
        rest.chop(std::min(tail, rest.size()));
        return rest.toString();
    });
}
