#pragma once

#include "operations/SrtActionExecuter.h"
#include "operations/SubtitleTimeline.h"

// Answers the player's two questions about its position: which subtitle the grid should
// stand on, and which texts are shown under the video.
class TSrtTimeLocateExecuter : public TSrtActionExecuter {
public:
    explicit TSrtTimeLocateExecuter(TSrtSubTitleDataTable *initSubTitle);
    ~TSrtTimeLocateExecuter() override;

    // Moves the cursor to the last subtitle starting at or before the position; in the gap
    // after it, to the next one. Every record counts, whatever the filter hides.
    void LocateTime(double refSeconds);
    // The same among the records the table shows, its filter applied: the cursor ends on the
    // record of the view that belongs to the position, and moves only when that differs.
    void LocateShownTime(double refSeconds);
    // The texts of all subtitles shown at the position (both ends included), in time order,
    // joined by CR LF. Leaves the table unfiltered, its cursor on the first record.
    QString GetDisplayingSubtitle(double refSeconds);

private:
    QString ReferenceText(double refSeconds);
    std::unique_ptr<TSrtTimeManager> refTimeMan;
    TSubtitleTimeline FTimeline;
    TSubtitleTimeline FShownTimeline{TTimelineScope::ShownRecords};   // for a table in another order
};
