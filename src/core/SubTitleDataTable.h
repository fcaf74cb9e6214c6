#pragma once

#include "core/DataTable.h"

#include <QStringList>

// A table that reads its records from text lines and writes them back to text lines.
class TSubTitleDataTable : public TDataTable {
    Q_OBJECT

public:
    using TDataTable::TDataTable;

    QStringList &TextContent() { return FTextContent; }
    const QStringList &TextContent() const { return FTextContent; }

    // Replaces all records by those read from the lines.
    virtual void ParseContent(const QStringList &lines) = 0;
    // Writes the records of the view into TextContent.
    virtual void SerializeContent() = 0;

protected:
    QStringList FTextContent;
};
