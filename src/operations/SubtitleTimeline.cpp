/*
 * Builds and queries the timeline. Update reads the records, sorts them by start then end unless
 * the table already keeps that order, and records the latest end text of each block of 64.
 * CountStartingAtOrBefore binary-searches the sorted starts, and ForEachShownAt scans only blocks
 * whose latest end reaches the time. The rebuild is skipped while the table and its revision are
 * unchanged.
 */
#include "operations/SubtitleTimeline.h"

#include "core/SrtSubTitleDataTable.h"

#include <algorithm>

namespace {

// The table's own order of time texts: a missing time first, then by UTF-16 code units.
bool Earlier(const TFieldValue &a, const TFieldValue &b)
{
    // A null sorts before any text and two nulls count as equal: (null, "00:01") gives true and
    // (null, null) gives false, as a strict weak ordering needs.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && !b.IsNull();
    return a.Text() < b.Text();
}

} // namespace

void TSubtitleTimeline::Update(const TDataTable &table)
{
    if (FTable == &table && FRevision == table.Revision())
        return;
    FTable = &table;
    FRevision = table.Revision();
    FFieldFrom = table.FieldIndex(SrtTable::FieldNameTimeFrom);
    FFieldTo = table.FieldIndex(SrtTable::FieldNameTimeTo);
    FFieldContent = table.FieldIndex(SrtTable::FieldNameContent);

    ReadRecords(table);
    // A table sorted by SortKey is taken as already in time order and is not re-sorted.
    if (table.IndexFieldNames() != SrtTable::SortKey)
        SortByTime();

    // There is one slot per started block, so 130 records give 3 slots. Each slot starts null and
    // takes the greatest non-null end text of its block.
    FLatestEnd.assign((FRecords.size() + BlockSize - 1) / BlockSize, QString());
    for (size_t i = 0; i < FRecords.size(); ++i) {
        const TFieldValue &to = FRecords[i][FFieldTo];
        QString &latest = FLatestEnd[i / BlockSize];
        if (!to.IsNull() && (latest.isNull() || latest < to.Text()))
            latest = to.Text();
    }
}

void TSubtitleTimeline::ReadRecords(const TDataTable &table)
{
    FRecords.clear();
    FRecNos.clear();
    if (FScope == TTimelineScope::AllRecords) {
        FRecords.reserve(table.RecordCount());
        // This scope keeps no record numbers, so RecNo falls back to index + 1.
        table.ForEachUnfiltered([&](const TFieldValue *record) { FRecords.push_back(record); });
        return;
    }
    const int count = table.RecordCount();
    FRecords.reserve(count);
    FRecNos.reserve(count);
    for (int recNo = 1; recNo <= count; ++recNo) {
        FRecords.push_back(table.RecordAt(recNo));
        FRecNos.push_back(recNo);
    }
}

// A table kept in another order is looked at as if sorted by start and end, as the lookups
// need; equal times keep the table's order.
void TSubtitleTimeline::SortByTime()
{
    std::vector<int> order(FRecords.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
        const TFieldValue *a = FRecords[i];
        const TFieldValue *b = FRecords[j];
        if (Earlier(a[FFieldFrom], b[FFieldFrom]) || Earlier(b[FFieldFrom], a[FFieldFrom]))
            return Earlier(a[FFieldFrom], b[FFieldFrom]);
        return Earlier(a[FFieldTo], b[FFieldTo]);
    });
    std::vector<const TFieldValue *> records(order.size());
    // The record numbers are permuted along only when they were read, which happens only in the
    // shown scope.
    std::vector<int> recNos(FRecNos.empty() ? 0 : order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        records[i] = FRecords[order[i]];
        if (!recNos.empty())
            recNos[i] = FRecNos[order[i]];
    }
    FRecords = std::move(records);
    FRecNos = std::move(recNos);
}

int TSubtitleTimeline::CountStartingAtOrBefore(QStringView time) const
{
    // Missing starts sort first; they are counted here and skipped by the visit.
    const auto end = std::upper_bound(FRecords.begin(), FRecords.end(), time,
                                      [&](QStringView t, const TFieldValue *record) {
                                          const TFieldValue &from = record[FFieldFrom];
                                          // The predicate asks whether the time lies before the
                                          // record's start. A null start answers false, which
                                          // matches Earlier putting nulls first.
                                          return !from.IsNull() && t < QStringView(from.Text());
                                      });
    return static_cast<int>(end - FRecords.begin());
}
