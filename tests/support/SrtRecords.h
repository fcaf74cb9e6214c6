#pragma once

#include "core/SrtSubTitleDataTable.h"

#include <QStringList>
#include <QTest>

// The records of the table's view as "no|timefrom|timeto|content", read without moving the
// cursor. Line breaks in the content are spelled out, so a failing comparison shows them.
inline QStringList SrtRecords(const TSrtSubTitleDataTable &table)
{
    QStringList records;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        const TFieldValue &no = table.ValueAt(recNo, SrtTable::FieldNo);
        QString content = table.ValueAt(recNo, SrtTable::FieldContent).Text();
        content.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
        records.append(QStringList{no.IsNull() ? QString() : QString::number(no.Integer()),
                                   table.ValueAt(recNo, SrtTable::FieldTimeFrom).Text(),
                                   table.ValueAt(recNo, SrtTable::FieldTimeTo).Text(), content}
                           .join(QLatin1Char('|')));
    }
    return records;
}

// Appends and posts one record the way the editor's commands do.
inline void AddSrtRecord(TSrtSubTitleDataTable &table, qint32 no, const QString &from, const QString &to,
                         const QString &content)
{
    table.Append();
    table.SetCurrentNo(no);
    table.SetCurrentTimeFrom(from);
    table.SetCurrentTimeTo(to);
    table.SetCurrentContent(content);
    table.Post();
}

// The paired calls of the table are closed and no edit is left open.
inline void VerifyBalanced(const TSrtSubTitleDataTable &table)
{
    QCOMPARE(table.State(), TDataSetState::dsBrowse);
    QVERIFY(!table.ControlsDisabled());
    QCOMPARE(table.SavedPositionCount(), 0);
    QCOMPARE(table.SavedBookmarkCount(), 0);
    QCOMPARE(table.BackupedFilterCount(), 0);
    QCOMPARE(table.IndexFieldNames(), SrtTable::SortKey);
}
