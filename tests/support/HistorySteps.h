#pragma once

#include "commands/SrtActionCommander.h"

#include <QStringList>

// The descriptions of the commander's undo steps, first to last.
inline QStringList Steps(TSrtActionCommander &commander)
{
    TSrtHistoryDataTable &steps = *commander.HistoryManager()->HistoryDataTable();
    QStringList descriptions;
    for (int recNo = 1; recNo <= steps.RecordCount(); ++recNo)
        descriptions << steps.ValueAt(recNo, SrtHistoryTable::FieldDescription).Text();
    return descriptions;
}
