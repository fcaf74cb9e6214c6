#pragma once

#include "core/DataTable.h"

#include <QString>
#include <QStringView>
#include <vector>

// Which records of a table a timeline holds.
enum class TTimelineScope {
    AllRecords,   // every record, whatever the filter hides
    ShownRecords, // the records of the table's view, its filter applied
};

// A table's subtitles in time order, read once per state of the table, for the lookups the
// player makes several times a second: which subtitle belongs to a position and which are
// shown at it. Each lookup then costs a binary search and a short scan instead of a copy
// or a filter of the whole table.
class TSubtitleTimeline {
public:
    explicit TSubtitleTimeline(TTimelineScope scope = TTimelineScope::AllRecords) : FScope(scope) {}

    // Rereads the table unless the timeline was built from this very state of it.
    void Update(const TDataTable &table);

    int Count() const { return static_cast<int>(FRecords.size()); }
    QString TimeFrom(int index) const { return FRecords[index][FFieldFrom].Text(); }
    QString TimeTo(int index) const { return FRecords[index][FFieldTo].Text(); }
    QString Content(int index) const { return FRecords[index][FFieldContent].Text(); }
    // The record number in the table's view of the subtitle at `index`; for a timeline of all
    // records of a table sorted by time, index + 1.
    int RecNo(int index) const { return FRecNos.empty() ? index + 1 : FRecNos[index]; }

    // Visits, in time order, the index of every subtitle that starts at or before `time` and
    // ends at or after it; times compare as text, and a subtitle missing a time is never shown.
    template <typename TVisitor>
    void ForEachShownAt(QStringView time, TVisitor visit) const;

private:
    // Subtitles per block of the latest-end summary; a lookup checks one summary per block.
    static constexpr int BlockSize = 64;

    void ReadRecords(const TDataTable &table);
    void SortByTime();
    int CountStartingAtOrBefore(QStringView time) const;

    TTimelineScope FScope;
    std::vector<const TFieldValue *> FRecords;
    std::vector<int> FRecNos;          // record numbers of the shown records, in timeline order
    std::vector<QString> FLatestEnd;   // per block; null when no subtitle of it has an end
    const TDataTable *FTable = nullptr;
    quint64 FRevision = 0;
    int FFieldFrom = 0;
    int FFieldTo = 0;
    int FFieldContent = 0;
};

template <typename TVisitor>
void TSubtitleTimeline::ForEachShownAt(QStringView time, TVisitor visit) const
{
    const int end = CountStartingAtOrBefore(time);
    for (int block = 0; block * BlockSize < end; ++block) {
        const QString &latest = FLatestEnd[block];
        if (latest.isNull() || QStringView(latest) < time)
            continue;
        const int last = std::min(end, (block + 1) * BlockSize);
        for (int i = block * BlockSize; i < last; ++i) {
            const TFieldValue &from = FRecords[i][FFieldFrom];
            const TFieldValue &to = FRecords[i][FFieldTo];
            if (!from.IsNull() && !to.IsNull() && QStringView(to.Text()) >= time)
                visit(i);
        }
    }
}
