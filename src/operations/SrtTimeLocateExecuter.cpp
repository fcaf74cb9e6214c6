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

void TSrtTimeLocateExecuter::LocateTime(double refSeconds)
{
    const QString time = ReferenceText(refSeconds);
    TSrtSubTitleDataTable &table = Table();
    FTimeline.Update(table);
    if (FTimeline.Count() == 0)
        return;
    const int located = SearchLocated(FTimeline, time);
    // The position counts every record; a filtered view may be shorter.
    if (located != table.RecNo() && located <= table.RecordCount())
        table.SetRecNo(located);
}

void TSrtTimeLocateExecuter::LocateShownTime(double refSeconds)
{
    const QString time = ReferenceText(refSeconds);
    TSrtSubTitleDataTable &table = Table();
    FShownTimeline.Update(table);
    if (FShownTimeline.Count() == 0)
        return;
    const int located = FShownTimeline.RecNo(SearchLocated(FShownTimeline, time) - 1);
    if (located != table.RecNo())
        table.SetRecNo(located);
}

// A binary search that checks, at each probe, whether the position lies between the probe's
// start and the next one's; a position in the gap after a subtitle goes to the next one.
int TSrtTimeLocateExecuter::SearchLocated(const TSubtitleTimeline &timeline, QStringView time)
{
    auto from = [&](int recNo) { return QStringView(timeline.TimeFrom(recNo - 1)); };
    auto to = [&](int recNo) { return QStringView(timeline.TimeTo(recNo - 1)); };
    const int count = timeline.Count();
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
