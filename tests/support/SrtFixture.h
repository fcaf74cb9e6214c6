#pragma once

#include "SrtRecords.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/Errors.h"
#include "core/SrtTimeManager.h"

#include <QList>
#include <QString>

// One subtitle of a test table; times in the SRT form.
struct TSrtRow {
    qint32 No;
    QString From;
    QString To;
    QString Text;
};

inline void FillSrt(TSrtSubTitleDataTable &table, const QList<TSrtRow> &rows)
{
    for (const TSrtRow &row : rows)
        AddSrtRecord(table, row.No, row.From, row.To, row.Text);
    table.First();
}

// A time value from its SRT text.
inline TSrtTimeManager SrtTime(const QString &text)
{
    TSrtTimeManager time;
    time.ParseFormatted(text);
    return time;
}

// The view as "from-to" pairs, in view order.
inline QStringList SrtTimes(const TSrtSubTitleDataTable &table)
{
    QStringList times;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        times << table.ValueAt(recNo, SrtTable::FieldTimeFrom).Text() + QLatin1Char('-')
                     + table.ValueAt(recNo, SrtTable::FieldTimeTo).Text();
    return times;
}

// The number of the first record of the view with that text, 0 when there is none.
inline int SrtRecNoOf(const TSrtSubTitleDataTable &table, const QString &text)
{
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        if (table.ValueAt(recNo, SrtTable::FieldContent).Text() == text)
            return recNo;
    return 0;
}

// The "from-to" pair of the first record of the view with that text.
inline QString SrtTimesOf(const TSrtSubTitleDataTable &table, const QString &text)
{
    const int recNo = SrtRecNoOf(table, text);
    return recNo > 0 ? SrtTimes(table).at(recNo - 1) : QString();
}

// The texts of the view, in view order.
inline QStringList SrtTexts(const TSrtSubTitleDataTable &table)
{
    QStringList texts;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo)
        texts << table.ValueAt(recNo, SrtTable::FieldContent).Text();
    return texts;
}

// No staged time is left on any record.
inline bool NothingStaged(const TSrtSubTitleDataTable &table)
{
    bool none = true;
    table.ForEachUnfiltered([&](const TFieldValue *record) {
        none = none && record[SrtTable::FieldTmpTimeFrom].IsNull() && record[SrtTable::FieldTmpTimeTo].IsNull();
    });
    return none;
}
