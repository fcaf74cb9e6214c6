#include "operations/SrtDeleteEmptyExecuter.h"

#include <algorithm>

void TSrtDeleteEmptyExecuter::DeleteEmptySubTitle()
{
    TSrtSubTitleDataTable &table = Table();
    TControlsDisabled controls(table);
    TPositionRemembered position(table);
    // From the last entry back, so that a deletion never shifts a number still to come.
    for (auto recNo = FRecNos->crbegin(); recNo != FRecNos->crend(); ++recNo) {
        table.SetRecNo(*recNo);
        if (IsEmpty(table.Fields(SrtTable::FieldContent).Text()))
            table.Delete();
    }
}

bool TSrtDeleteEmptyExecuter::IsEmpty(QStringView text) const
{
    if (text.isEmpty())
        return true;
    return FIncludeWhiteSpace
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}
