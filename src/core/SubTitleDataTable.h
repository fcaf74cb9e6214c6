#pragma once

#include "core/DataTable.h"

#include "core/LineList.h"

// A table that reads its records from text lines and writes them back to text lines.
class TSubTitleDataTable : public TDataTable {
    Q_OBJECT

public:
    using TDataTable::TDataTable;

    TLineList &TextContent() { return FTextContent; }
    const TLineList &TextContent() const { return FTextContent; }

    // Replaces all records by those read from the lines.
    virtual void ParseContent(const TLineList &lines) = 0;
    // Writes the records of the view into TextContent.
    virtual void SerializeContent() = 0;

protected:
    TLineList FTextContent;
};
