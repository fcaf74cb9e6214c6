#include "operations/SrtTimeLocateExecuter.h"

#include "core/TableGuards.h"
#include "operations/SrtTimeExecuter.h"

TSrtTimeLocateExecuter::TSrtTimeLocateExecuter(TSrtSubTitleDataTable *initSubTitle)
    : TSrtActionExecuter(initSubTitle), refTimeMan(std::make_unique<TSrtTimeManager>())
{
}

TSrtTimeLocateExecuter::~TSrtTimeLocateExecuter() = default;

QString TSrtTimeLocateExecuter::ReferenceText(double refSeconds)
{
    refTimeMan->SetTotalMilliSeconds(TSrtTimeExecuter::ToMilliSeconds(refSeconds));
    return refTimeMan->ToString();
}

namespace {

// A binary search over subtitles 1..count in time order that checks, at each probe, whether
// the position lies between the probe's start and the next one's; a position in the gap after
// a subtitle goes to the next one. `from(n)` and `to(n)` give the nth subtitle's times.
template <typename TFrom, typename TTo>
int SearchLocated(int count, QStringView time, TFrom from, TTo to)
{
    int lo = 1;
    int hi = count;
    int cursor = 1;
    while (hi - lo > 0) {
        const int mid = (lo + hi) / 2;
        cursor = mid;
        if (time < from(mid)) {
            hi = mid;
            continue;
        }
        cursor = std::min(mid + 1, count);
        if (time < from(cursor)) {
            cursor = time > to(mid) ? mid + 1 : mid;
            break;
        }
        lo = cursor;
    }
    return cursor;
}

int SearchTimeline(const TSubtitleTimeline &timeline, QStringView time)
{
    return SearchLocated(
        timeline.Count(), time, [&](int n) { return timeline.TimeFrom(n - 1); },
        [&](int n) { return timeline.TimeTo(n - 1); });
}

} // namespace

void TSrtTimeLocateExecuter::LocateTime(double refSeconds)
{
    const QString time = ReferenceText(refSeconds);
    TSrtSubTitleDataTable &table = Table();
    FTimeline.Update(table);
    if (FTimeline.Count() == 0)
        return;
    const int located = SearchTimeline(FTimeline, time);
    // The position counts every record; a filtered view may be shorter.
    if (located != table.RecNo() && located <= table.RecordCount())
        table.SetRecNo(located);
}

void TSrtTimeLocateExecuter::LocateShownTime(double refSeconds)
{
    const QString time = ReferenceText(refSeconds);
    TSrtSubTitleDataTable &table = Table();
    const int count = table.RecordCount();
    if (count == 0)
        return;
    int located = 0;
    if (table.IndexFieldNames() == SrtTable::SortKey) {
        // The view is in time order: searched where it stands, nothing is read beforehand, and
        // the first lookup after an edit costs no more than any other.
        const auto field = [&](int recNo, int field) { return table.ValueAt(recNo, field).Text(); };
        located = SearchLocated(
            count, time, [&](int recNo) { return field(recNo, SrtTable::FieldTimeFrom); },
            [&](int recNo) { return field(recNo, SrtTable::FieldTimeTo); });
    } else {
        FShownTimeline.Update(table);
        located = FShownTimeline.RecNo(SearchTimeline(FShownTimeline, time) - 1);
    }
    if (located != table.RecNo())
        table.SetRecNo(located);
}

QString TSrtTimeLocateExecuter::GetDisplayingSubtitle(double refSeconds)
{
    const QString time = ReferenceText(refSeconds);
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    // The shown subtitles are those a filter "timefrom <= time AND timeto >= time" would let
    // through; the timeline finds them without filtering the whole table on every tick.
    // What such a filter leaves behind is kept: no filter, the cursor on the first record.
    table.ClearFilter();
    FTimeline.Update(table);
    QString result;
    FTimeline.ForEachShownAt(time, [&](int index) {
        if (!result.isEmpty())
            result += SrtTable::LineBreak;
        result += FTimeline.Content(index);
    });
    table.First();
    return result;
}
