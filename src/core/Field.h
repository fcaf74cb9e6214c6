#pragma once

#include "core/FieldValue.h"

#include <QString>

class TDataTable;

// A handle on one field of a table's current record (the edit buffer while editing).
// It is a small value: get one with TDataTable::Fields or FieldByName whenever needed.
class TField {
public:
    TField(TDataTable *table, int index) : FTable(table), FIndex(index) {}

    int Index() const { return FIndex; }
    const TFieldDef &Def() const;
    QString FieldName() const { return Def().Name; }
    TFieldType DataType() const { return Def().DataType; }

    bool IsNull() const;
    QString AsString() const;
    // The stored text of a text field, null when null, sharing the stored characters.
    QString Text() const;
    qint32 AsInteger() const;   // throws EConvertError for a text that is not an integer
    void SetAsString(const QString &text);
    void SetAsInteger(qint32 integer);
    void Clear();               // sets the field to null

private:
    TDataTable *FTable;
    int FIndex;
};
