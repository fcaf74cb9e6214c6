/*
 * Reads and writes one field of a table's current record through the table's ReadValue and
 * WriteValue, converting between the stored TFieldValue and strings or integers by the field's
 * declared type. An integer field keeps a TFieldValue integer, and any other field keeps what the
 * table's TextValue makes of the given text.
 */
#include "core/Field.h"

#include "core/DataTable.h"
#include "core/Errors.h"

const TFieldDef &TField::Def() const
{
    return FTable->FFieldDefs[FIndex];
}

bool TField::IsNull() const
{
    return FTable->ReadValue(FIndex).IsNull();
}

QString TField::AsString() const
{
    const TFieldValue &value = FTable->ReadValue(FIndex);
    if (value.IsNull())
        return QString();
    // An integer field formats its number, so 42 gives "42"; other fields give the stored text
    // back exactly as it was given, times included.
    return DataType() == TFieldType::ftInteger ? QString::number(value.Integer()) : value.Text();
}

QString TField::Text() const
{
    return FTable->ReadValue(FIndex).Text();
}

qint32 TField::AsInteger() const
{
    const TFieldValue &value = FTable->ReadValue(FIndex);
    if (value.IsNull())
        return 0;
    if (DataType() == TFieldType::ftInteger)
        return value.Integer();
    bool ok = false;
    // A text field holding "12" gives 12, while "12a" throws instead of yielding a partial number.
    const qint32 result = value.Text().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.Text()));
    return result;
}

void TField::SetAsString(const QString &text)
{
    if (DataType() != TFieldType::ftInteger) {
        FTable->WriteValue(FIndex, FTable->TextValue(FIndex, text));
        return;
    }
    // An empty text on an integer field becomes null rather than a conversion error, which matches
    // AsString giving an empty string for null.
    if (text.isEmpty()) {
        FTable->WriteValue(FIndex, TFieldValue());
        return;
    }
    bool ok = false;
    const qint32 integer = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    FTable->WriteValue(FIndex, TFieldValue::FromInteger(integer));
}

void TField::SetAsInteger(qint32 integer)
{
    // A non-integer field gets the decimal text, so -5 is stored as "-5" through the same
    // TextValue path as SetAsString.
    if (DataType() == TFieldType::ftInteger)
        FTable->WriteValue(FIndex, TFieldValue::FromInteger(integer));
    else
        FTable->WriteValue(FIndex, FTable->TextValue(FIndex, QString::number(integer)));
}

void TField::Clear()
{
    FTable->WriteValue(FIndex, TFieldValue());
}

