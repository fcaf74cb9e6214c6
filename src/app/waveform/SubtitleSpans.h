#pragma once

#include <QtGlobal>
#include <vector>

class TSrtSubTitleDataTable;

// The start and end of a subtitle in ms.
struct TSubtitleSpan {
    qint32 FromMs = 0;
    qint32 ToMs = 0;
};

// The times of the records the grid shows, in its order (by start), read from the table once
// per change of it: the pane paints often and reads a handful of them each time.
class TSubtitleSpans {
public:
    explicit TSubtitleSpans(const TSrtSubTitleDataTable &table) : FTable(table) {}

    // Reads the table again if it changed since the last call.
    void Refresh();
    int Count() const { return int(FSpans.size()); }
    // recNo is 1-based, as the table counts.
    const TSubtitleSpan &At(int recNo) const { return FSpans[size_t(recNo - 1)]; }
    // The first record that may still show at `ms` or later: none before it ends after `ms`.
    int FirstEndingAfter(qint64 ms) const;
    // The first record starting at or after `ms`; Count() + 1 when none does.
    int FirstStartingFrom(qint64 ms) const;

    static qint32 ParseMs(const QString &text);

private:
    const TSrtSubTitleDataTable &FTable;
    quint64 FRevision = ~quint64(0);
    std::vector<TSubtitleSpan> FSpans;
    qint32 FLongest = 0;
};
