#pragma once

#include "core/DataTable.h"

// A small table for engine tests: an integer id, a sort key and a free text.
class TTestTable : public TDataTable {
public:
    enum { FieldId, FieldKey, FieldText };

    explicit TTestTable(bool sorted = true, QObject *owner = nullptr) : TDataTable(owner), FSorted(sorted)
    {
        InitializeDataTable();
    }

    void AddRecord(int id, const QString &key, const QString &text = QString())
    {
        Append();
        Fields(FieldId).SetAsInteger(id);
        Fields(FieldKey).SetAsString(key);
        if (!text.isNull())
            Fields(FieldText).SetAsString(text);
        Post();
    }

    int CurrentId() { return Fields(FieldId).AsInteger(); }

    using TDataTable::ChangeAllInPlace;

    // Ids of the view in view order, read without moving the cursor.
    QList<int> ViewIds() const
    {
        QList<int> ids;
        for (int recNo = 1; recNo <= RecordCount(); ++recNo)
            ids.append(ValueAt(recNo, FieldId).Integer());
        return ids;
    }

protected:
    void InitializeDataTable() override
    {
        AddFieldDef(QStringLiteral("id"), TFieldType::ftInteger);
        AddFieldDef(QStringLiteral("key"), TFieldType::ftString, 20);
        AddFieldDef(QStringLiteral("text"), TFieldType::ftMemo);
        if (FSorted) {
            FIndexFieldNamesForSort = QStringLiteral("key");
            EnableIndexFieldNames();
        }
        CreateDataTable();
    }

private:
    bool FSorted;
};
