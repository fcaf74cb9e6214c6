/*
 * Add stores each key with its value, once, and builds the lookups that LongestKeyAt relies on:
 * FIndex holds every key and every beginning of a key, and three filters let most places in a text
 * be rejected before any hash lookup. The free LongestKeyAt asks each table of a group in turn.
 */
#include "operations/ChinesePhraseTable.h"

void TChinesePhraseTable::Add(const QString &key, const QString &value)
{
    // FIndex.value also returns NotAKey for a stored beginning, so a key first seen as part of a
    // longer key is still added here.
    if (key.isEmpty() || FIndex.value(key, NotAKey) != NotAKey)
        return;   // the first entry of a key is the one OpenCC finds
    FKeys.append(key);
    FValues.append(value);
    // The index keys view the string held in FKeys, so FKeys must keep every key for as long as
    // the table lives.
    const QStringView stored = FKeys.constLast();
    FIndex.insert(stored, int(FValues.size() - 1));
    // For "ABC", "A" and "AB" go in as NotAKey unless they are already keys. LongestKeyAt can then
    // step past them without stopping.
    for (qsizetype length = 1; length < stored.size(); ++length)
        if (!FIndex.contains(stored.first(length)))   // a shorter key stays a key
            FIndex.insert(stored.first(length), NotAKey);
    FMaxKeyLength = std::max(FMaxKeyLength, stored.size());
    FStarts.set(stored.front().unicode());
    if (stored.size() >= 2) {
        // Keys of one code unit are found through FSingles instead. Its 65536 slots are only
        // allocated once such a key appears.
        FPairs[PairSlot(stored[0], stored[1])] = true;
    } else {
        if (FSingles.empty())
            FSingles.assign(0x10000, NotAKey);
        FSingles[stored.front().unicode()] = int(FValues.size() - 1);
    }
}

std::size_t TChinesePhraseTable::PairSlot(QChar first, QChar second)
{
    // 1 << 20 slots; two pairs that land in the same slot only cost an extra hash lookup.
    return ((std::size_t(first.unicode()) * 40503u) ^ second.unicode()) & (PairBits - 1);
}

qsizetype TChinesePhraseTable::LongestKeyAt(QStringView text, qsizetype at, QStringView &value) const
{
    const char16_t first = text[at].unicode();
    if (!FStarts.test(first))
        return 0;
    qsizetype longest = 0;
    if (!FSingles.empty() && FSingles[first] != NotAKey) {
        longest = 1;
        value = FValues[FSingles[first]];
    }
    if (at + 1 >= text.size() || !FPairs[PairSlot(text[at], text[at + 1])])
        return longest;
    const qsizetype most = std::min(FMaxKeyLength, text.size() - at);
    // A slice that is neither a key nor a beginning ends the search. With keys "AB" and "ABCD",
    // the text "ABCX" gives 2 as a key, passes 3 as a beginning, misses at 4 and returns 2.
    for (qsizetype length = 2; length <= most; ++length) {
        const auto found = FIndex.constFind(text.sliced(at, length));
        if (found == FIndex.constEnd())
            break;
        if (*found != NotAKey) {
            longest = length;
            value = FValues[*found];
        }
    }
    return longest;
}

qsizetype LongestKeyAt(const TChinesePhraseGroup &group, QStringView text, qsizetype at, QStringView &value)
{
    for (const TChinesePhraseTable &table : group)
        if (const qsizetype length = table.LongestKeyAt(text, at, value))
            return length;
    return 0;
}
