#pragma once

#include "commands/SrtActionCommander.h"

#include <QMetaType>
#include <QStringList>
#include <functional>

// Something done to a commander, as a column of a data-driven test.
using TCommanderAction = std::function<void(TSrtActionCommander &)>;
Q_DECLARE_METATYPE(TCommanderAction)

// The descriptions of the commander's undo steps, first to last.
inline QStringList Steps(TSrtActionCommander &commander)
{
    TSrtHistoryDataTable &steps = *commander.HistoryManager()->HistoryDataTable();
    QStringList descriptions;
    for (int recNo = 1; recNo <= steps.RecordCount(); ++recNo)
        descriptions << steps.ValueAt(recNo, SrtHistoryTable::FieldDescription).Text();
    return descriptions;
}
