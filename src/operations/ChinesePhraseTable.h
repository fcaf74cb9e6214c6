#pragma once

#include <QHash>
#include <QStringList>
#include <QStringView>

#include <bitset>
#include <vector>

// One of OpenCC's dictionaries held as a hash of its keys and of every beginning of a key, so
// that the longest key at a place in a text is found in one lookup per character it covers
// and a character that begins no key costs one lookup. OpenCC's own tries take about a
// microsecond a character; a file of 100,000 subtitles has millions of them.
class TChinesePhraseTable {
public:
    void Add(const QString &key, const QString &value);

    // The length of the longest key that `text` has at `at`, 0 when none; `value` is its value.
    qsizetype LongestKeyAt(QStringView text, qsizetype at, QStringView &value) const;
    const QStringList &Keys() const { return FKeys; }

private:
    static constexpr int NotAKey = -1;

    QStringList FKeys;
    QStringList FValues;
    // A key or the beginning of one (viewing FKeys) → the index of its value, or NotAKey.
    QHash<QStringView, int> FIndex;
    qsizetype FMaxKeyLength = 0;
    static constexpr int PairBits = 1 << 20;
    static std::size_t PairSlot(QChar first, QChar second);

    // Filters that answer most places of a text without a lookup in a hash of a hundred
    // thousand entries: the code units keys begin with, the first two of keys of two or more
    // (hashed into a bit each, so a set bit only says "maybe"), and the value of each key of
    // one code unit, or NotAKey.
    std::bitset<0x10000> FStarts;
    std::vector<bool> FPairs = std::vector<bool>(PairBits);
    std::vector<int> FSingles;
};

// Dictionaries consulted in order: the first one with a key at a place decides, even when a
// later one has a longer key there, as in OpenCC.
using TChinesePhraseGroup = std::vector<TChinesePhraseTable>;

// The longest key of the first table in the group that has one at `at`; 0 when none has.
qsizetype LongestKeyAt(const TChinesePhraseGroup &group, QStringView text, qsizetype at, QStringView &value);
