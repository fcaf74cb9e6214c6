/*
 * Caches each shown record's start and end in ms, rebuilding only when the table's revision
 * changes. Range questions are answered by binary search over the starts, which are in order.
 * FirstEndingAfter uses the longest span seen to bound how far back a record still showing at a
 * time can start.
 */
#include "app/waveform/SubtitleSpans.h"

#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"

#include <algorithm>

qint32 TSubtitleSpans::ParseMs(const QString &text)
{
    // The table holds HH:MM:SS,mmm; anything else takes the tolerant reader.
    if (text.size() == 12 && text[2] == u':' && text[5] == u':' && text[8] == u',') {
        // For example, 01:02:03,456 gives (1×3600 + 2×60 + 3) × 1000 + 456 = 3,723,456 ms.
        auto digit = [&text](int i) { return qint32(text[i].unicode() - u'0'); };
        bool digits = true;
        for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
            digits = digits && text[i] >= u'0' && text[i] <= u'9';
        if (digits)
            return ((digit(0) * 10 + digit(1)) * 3600 + (digit(3) * 10 + digit(4)) * 60 + digit(6) * 10 + digit(7))
                       * 1000
                   + digit(9) * 100 + digit(10) * 10 + digit(11);
    }
    TSrtTimeManager time;
    time.Parse(text);
    return time.TotalMilliSeconds();
}

void TSubtitleSpans::Refresh()
{
    if (FTable.Revision() == FRevision)
        return;
    // The revision is taken before reading, so an unchanged table is not read again on the next
    // paint.
    FRevision = FTable.Revision();
    FSpans.clear();
    FSpans.reserve(size_t(FTable.RecordCount()));
    FLongest = 0;
    FTable.ForEachShown([this](const TFieldValue *values) {
        TSubtitleSpan span{ParseMs(values[SrtTable::FieldTimeFrom].Text()), ParseMs(values[SrtTable::FieldTimeTo].Text())};
        // An end before its start becomes a zero-length span, so span lengths and FLongest are
        // never negative.
        span.ToMs = std::max(span.ToMs, span.FromMs);
        FLongest = std::max(FLongest, span.ToMs - span.FromMs);
        FSpans.push_back(span);
    });
}

int TSubtitleSpans::FirstStartingFrom(qint64 ms) const
{
    const auto it = std::lower_bound(FSpans.begin(), FSpans.end(), ms,
                                     [](const TSubtitleSpan &span, qint64 value) { return span.FromMs < value; });
    // The +1 turns the vector offset into a 1-based record number.
    return int(it - FSpans.begin()) + 1;
}

int TSubtitleSpans::FirstEndingAfter(qint64 ms) const
{
    // Sorted by start, so no record starting before ms - longest can reach ms.
    int recNo = FirstStartingFrom(ms - FLongest);
    // Records that end by ms are skipped, unless they start at ms or later.
    while (recNo <= Count() && At(recNo).ToMs <= ms && At(recNo).FromMs < ms)
        ++recNo;
    return recNo;
}
