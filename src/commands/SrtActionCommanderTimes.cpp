// The commands that give one record times of the user's choosing: dragged on the waveform, or
// taken from a selected stretch of it.
#include "commands/SrtActionCommander.h"

#include "core/Errors.h"
#include "core/SrtSubTitleDataTable.h"
#include <QCoreApplication>

namespace {
// An end before the start would make a record no player shows.
QString EndText(const TSrtTimeManager &timeFrom, const TSrtTimeManager &timeTo)
{
    return timeTo.TotalMilliSeconds() < timeFrom.TotalMilliSeconds() ? timeFrom.ToString() : timeTo.ToString();
}
} // namespace

void TSrtActionCommander::ExecuteSetRecordTimes(int recNo, const TSrtTimeManager &timeFrom,
                                                const TSrtTimeManager &timeTo, const QString &description)
{
    TSrtSubTitleDataTable &table = *SrtSubTitle();
    if (recNo < 1 || recNo > table.RecordCount())
        throw ECuemillError(QCoreApplication::translate("TSrtActionCommander", "没有第 %1 条字幕。").arg(recNo));
    table.SetRecNo(recNo);
    const QString fromText = timeFrom.ToString();
    const QString toText = EndText(timeFrom, timeTo);
    if (table.CurrentTimeFrom() == fromText && table.CurrentTimeTo() == toText)
        return;
    table.Edit();
    table.SetCurrentTimeFrom(fromText);
    table.SetCurrentTimeTo(toText);
    table.Post();
    ExecuteAddCurrentToHistory(description, table.RecNo());
}

void TSrtActionCommander::ExecuteAddRecordWithTimes(const TSrtTimeManager &timeFrom, const TSrtTimeManager &timeTo)
{
    TSrtSubTitleDataTable &table = *SrtSubTitle();
    table.Append();
    table.SetCurrentTimeFrom(timeFrom.ToString());
    table.SetCurrentTimeTo(EndText(timeFrom, timeTo));
    table.Post();
    ExecuteAddCurrentToHistory(HistoryStep::AddFromSelection, table.RecNo());
}
