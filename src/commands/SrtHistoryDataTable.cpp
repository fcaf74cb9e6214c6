/*
 * Defines the four columns of the undo step table and gives typed access to them on the current
 * row. The constructor builds the columns at once, so a step row can be appended right after
 * construction. Each getter and setter reaches its field by the fixed positions in
 * SrtHistoryTable, so those positions must follow the order in which the definitions are added
 * here.
 */
#include "commands/SrtHistoryDataTable.h"

TSrtHistoryDataTable::TSrtHistoryDataTable(QObject *owner) : TDataTable(owner)
{
    InitializeDataTable();
}

TSrtHistoryDataTable::~TSrtHistoryDataTable()
{
    FinalizeDataTable();
}

// No sort key: the rows stay in the order the steps were recorded.
void TSrtHistoryDataTable::InitializeDataTable()
{
    using namespace SrtHistoryTable;
    AddFieldDef(FieldNameNo, TFieldType::ftInteger, 0, QStringLiteral("序号"));
    AddFieldDef(FieldNameDescription, TFieldType::ftWideString, DescriptionSize, QStringLiteral("步骤"));
    AddFieldDef(FieldNameEarlyRecNo, TFieldType::ftInteger, 0, QStringLiteral("之前的焦点行"));
    AddFieldDef(FieldNameLaterRecNo, TFieldType::ftInteger, 0, QStringLiteral("之后的焦点行"));
    // CreateDataTable comes after the last definition: it empties the store and leaves the cursor
    // before any row.
    CreateDataTable();
}

// Nothing to release here; the definitions and rows belong to the base table.
void TSrtHistoryDataTable::FinalizeDataTable()
{
}

qint32 TSrtHistoryDataTable::CurrentNo()
{
    return Fields(SrtHistoryTable::FieldNo).AsInteger();
}

void TSrtHistoryDataTable::SetCurrentNo(qint32 no)
{
    Fields(SrtHistoryTable::FieldNo).SetAsInteger(no);
}

QString TSrtHistoryDataTable::CurrentDescription()
{
    return Fields(SrtHistoryTable::FieldDescription).AsString();
}

void TSrtHistoryDataTable::SetCurrentDescription(const QString &description)
{
    Fields(SrtHistoryTable::FieldDescription).SetAsString(description);
}

qint32 TSrtHistoryDataTable::CurrentEarlyRecNo()
{
    return Fields(SrtHistoryTable::FieldEarlyRecNo).AsInteger();
}

void TSrtHistoryDataTable::SetCurrentEarlyRecNo(qint32 recNo)
{
    Fields(SrtHistoryTable::FieldEarlyRecNo).SetAsInteger(recNo);
}

qint32 TSrtHistoryDataTable::CurrentLaterRecNo()
{
    return Fields(SrtHistoryTable::FieldLaterRecNo).AsInteger();
}

void TSrtHistoryDataTable::SetCurrentLaterRecNo(qint32 recNo)
{
    Fields(SrtHistoryTable::FieldLaterRecNo).SetAsInteger(recNo);
}
