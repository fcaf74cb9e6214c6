#pragma once

#include "core/SrtSubTitleDataTable.h"
#include "core/TableGuards.h"

#include <QList>

// The base of every editing operation: one object per command, bound to the table it
// changes, which it borrows. Parameters are set before the run method is called.
class TSrtActionExecuter {
public:
    explicit TSrtActionExecuter(TSrtSubTitleDataTable *initSubTitle) : FSrtSubTitle(initSubTitle) {}
    TSrtActionExecuter(const TSrtActionExecuter &) = delete;
    TSrtActionExecuter &operator=(const TSrtActionExecuter &) = delete;
    virtual ~TSrtActionExecuter() = default;

    TSrtSubTitleDataTable *SrtSubTitle() const { return FSrtSubTitle; }
    void SetSrtSubTitle(TSrtSubTitleDataTable *subTitle) { FSrtSubTitle = subTitle; }

protected:
    // What borrowed parameters refer to until they are set.
    static inline const TRecNoList NoRecords;
    static inline const TSrtTimeManager ZeroTime;

    TSrtSubTitleDataTable &Table() const { return *FSrtSubTitle; }

    // Sets `time` to a stored time: one kept as milliseconds directly, any other text as
    // `parse` reads it.
    template <typename TParse>
    static void ReadTime(const TFieldValue &value, TSrtTimeManager &time, TParse parse)
    {
        if (value.IsTime())
            time.SetTotalMilliSeconds(value.TimeMs());
        else
            parse(value.Text());
    }

    // The frame of the text clean-ups: every listed record gets the text `change` makes of its
    // old one and is posted, also when that is the same; the cursor returns to its number.
    template <typename TChange>
    void ChangeListedTexts(const TRecNoList &recNos, TChange change)
    {
        TControlsDisabled controls(Table());
        TPositionRemembered position(Table());
        Table().ChangeContents(recNos, change);
    }

    TSrtSubTitleDataTable *FSrtSubTitle;
};
