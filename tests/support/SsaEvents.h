#pragma once

#include "formats/SsaEventDataTable.h"

#include <QStringList>

// The events of the table's view as "Format|Marked|Layer|TimeStart|TimeEnd|Style|Name|
// MarginL|MarginR|MarginV|Effect|Text", read without moving the cursor. A null field shows
// as "(null)" and line breaks as <CR> and <LF>, which no script's "\N" or "\n" can be
// mistaken for.
inline QStringList SsaEvents(const TSsaEventDataTable &table)
{
    QStringList events;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        QStringList fields;
        for (int field = 0; field < table.FieldCount(); ++field) {
            const TFieldValue &value = table.ValueAt(recNo, field);
            if (value.IsNull()) {
                fields << QStringLiteral("(null)");
                continue;
            }
            if (table.FieldDefs()[field].DataType == TFieldType::ftInteger) {
                fields << QString::number(value.Integer());
                continue;
            }
            fields << QString(value.Text())
                          .replace(QLatin1Char('\r'), QLatin1String("<CR>"))
                          .replace(QLatin1Char('\n'), QLatin1String("<LF>"));
        }
        events << fields.join(QLatin1Char('|'));
    }
    return events;
}
