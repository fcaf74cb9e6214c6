/*
 * Holds one kind of SSA event as table records and converts them to and from script lines.
 * ParseContent first finds the section's Format line with ParseColumnIndex, which fills the column
 * index and the column count. Each content line whose title equals EventName then becomes a record
 * in ParseRecord, its values taken from the positions the index gives. SerializeContent writes
 * every record back as one line in the fixed SSA v4 order through AppendLine.
 */
#include "formats/SsaEventDataTable.h"

#include "core/Errors.h"
#include "core/IntegerText.h"
#include "formats/SsaText.h"

#include <algorithm>

namespace {

using namespace SsaEventTable;

// The title a header line reads with is the trimmed text before its first ":" or ",", and
// only a line with a ":" is a header line.
bool IsFormatLine(QStringView line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return false;
    const qsizetype comma = line.first(colon).indexOf(u',');
    // Compared in any ASCII case after trimming, so " format : Start" also counts as a Format
    // line.
    return SsaText::SameAsciiName(SsaText::TrimmedBlanks(line.first(comma < 0 ? colon : comma)), u"Format");
}

bool IsIntegerField(int field)
{
    return field == FieldLayer || field == FieldMarginL || field == FieldMarginR || field == FieldMarginV;
}

TFieldValue IntegerOrZero(QStringView text)
{
    qint32 value = 0;
    // Empty or non-numeric text gives 0; for example " 12 " gives 12 and "x" gives 0.
    if (!IntegerText::ToInt32(SsaText::TrimmedBlanks(text), value))
        value = 0;
    return TFieldValue::FromInteger(value);
}

QString ShortText(const QString &text)
{
    return text.size() > ShortTextSize ? text.left(ShortTextSize) : text;
}

// Writes a value in decimal into `buffer`, zero-filled after any sign to `width`
// characters; returns the written part.
QStringView Decimal(qint32 value, int width, char16_t (&buffer)[16])
{
    char16_t *end = buffer + 16;
    char16_t *out = end;
    // Negating in unsigned arithmetic also gives the magnitude of the smallest qint32, 2147483648,
    // which no positive qint32 can hold.
    quint32 magnitude = value < 0 ? 0u - quint32(value) : quint32(value);
    do {
        *--out = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    const int sign = value < 0 ? 1 : 0;
    // Digits fill the buffer backwards from its end. Example: 5 with width 4 gives "0005"; -5
    // gives "-005", the sign taking one of the four places.
    while (end - out + sign < width)
        *--out = u'0';
    if (sign)
        *--out = u'-';
    return QStringView(out, end - out);
}

qint32 IntegerValue(const TFieldValue &value)
{
    // A null integer field, such as a margin column the script lacked, is written as 0.
    return value.IsNull() ? 0 : value.Integer();
}

// Marked is a text that has to hold an integer when it is written.
qint32 MarkedValue(const TFieldValue &marked)
{
    const QString markedText = marked.Text();
    const QStringView text = SsaText::TrimmedBlanks(markedText);
    qint32 value = 0;
    // Empty or blank text reads as 0; any other text must parse whole, and the error quotes it
    // untrimmed.
    if (!text.isEmpty() && !IntegerText::ToInt32(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(marked.Text()));
    return value;
}

} // namespace

TSsaEventDataTable::TSsaEventDataTable(QObject *owner)
    : TSubTitleDataTable(owner), FColumnIndex(std::make_unique<TSsaEventColumnIndexList>())
{
    InitializeDataTable();
}

TSsaEventDataTable::~TSsaEventDataTable()
{
    FinalizeDataTable();
}

void TSsaEventDataTable::InitializeDataTable()
{
    // Fields are defined in the order of the SsaEventTable field numbers and of the column index's
    // Members, so one number names the same field, column and record value everywhere; the last
    // argument is the field's caption.
    AddFieldDef(QStringLiteral("Format"), TFieldType::ftString, ShortTextSize, QStringLiteral("类别"));
    AddFieldDef(QStringLiteral("Marked"), TFieldType::ftString, ShortTextSize, QStringLiteral("标记"));
    AddFieldDef(QStringLiteral("Layer"), TFieldType::ftInteger, 0, QStringLiteral("层"));
    AddFieldDef(QStringLiteral("TimeStart"), TFieldType::ftString, ShortTextSize, QStringLiteral("起始时间"));
    AddFieldDef(QStringLiteral("TimeEnd"), TFieldType::ftString, ShortTextSize, QStringLiteral("结束时间"));
    AddFieldDef(QStringLiteral("Style"), TFieldType::ftString, ShortTextSize, QStringLiteral("样式"));
    AddFieldDef(QStringLiteral("Name"), TFieldType::ftString, ShortTextSize, QStringLiteral("人名"));
    AddFieldDef(QStringLiteral("MarginL"), TFieldType::ftInteger, 0, QStringLiteral("左偏移"));
    AddFieldDef(QStringLiteral("MarginR"), TFieldType::ftInteger, 0, QStringLiteral("右偏移"));
    AddFieldDef(QStringLiteral("MarginV"), TFieldType::ftInteger, 0, QStringLiteral("垂直偏移"));
    AddFieldDef(QStringLiteral("Effect"), TFieldType::ftString, ShortTextSize, QStringLiteral("效果"));
    AddFieldDef(QStringLiteral("Text"), TFieldType::ftMemo, 0, QStringLiteral("内容"));
    FIndexFieldNamesForSort = SortKey;
    EnableIndexFieldNames();
    CreateDataTable();
}

void TSsaEventDataTable::FinalizeDataTable()
{
}

void TSsaEventDataTable::ParseColumnIndex(const TLineList &lines)
{
    // Both are reset first, so a script without a Format line leaves every column but Format at -1
    // and the count at 0.
    FContentColumnCount = 0;
    FColumnIndex->ResetIndex();
    for (int i = 0; i < lines.Count(); ++i) {
        // Only the first Format line counts; later ones are never read.
        if (ParseFormatLine(lines.Line(i), *FColumnIndex, FContentColumnCount))
            return;
    }
}

bool TSsaEventDataTable::ParseFormatLine(QStringView line, TSsaEventColumnIndexList &columns, int &columnCount)
{
    // Only a line titled "Format" is taken apart; a script without one is searched to its
    // end, six times over, so the others are passed over without a copy.
    if (!IsFormatLine(line))
        return false;
    TSsaDataTableRecord header;
    header.ParseAsHeader(line.toString());
    for (int position = 0; position < header.Values().size(); ++position) {
        // Every item ParseAsHeader yields is counted, unrecognised names included, and the count
        // is added to rather than set, which is why ParseColumnIndex zeroes it first.
        columns.setColumns(header.Values()[position], position);
        ++columnCount;
    }
    return true;
}

void TSsaEventDataTable::ParseRecord(const TSsaDataTableRecord &record)
{
    // Compared exactly, letter case included, unlike the Format title.
    if (record.TitleView() != EventName())
        return;
    FAppendValues.resize(FieldCount());
    for (int field = 0; field < TSsaEventColumnIndexList::ColumnCount; ++field) {
        const qint32 position = FColumnIndex->Position(field);
        TFieldValue &target = FAppendValues[field];
        // Columns the Format line did not name become null values; so does Marked unless SetMarked
        // placed it, since no column name reaches it.
        if (position < 0) {
            target = TFieldValue();
            continue;
        }
        const QStringView value = record.FieldView(position);
        // Layer and the three margins parse to integers, 0 for text that is not one.
        if (IsIntegerField(field))
            target = IntegerOrZero(value);
        else if (field == FieldText)
            target = TFieldValue::FromText(record.SharedFieldWithLineBreaks(value));
        else
            target = TFieldValue::FromText(record.SharedField(value.first(std::min<qsizetype>(value.size(), ShortTextSize))));
    }
    AppendPosted(FAppendValues);
}

void TSsaEventDataTable::ParseContent(const TLineList &lines)
{
    ParseColumnIndex(lines);
    Clear();
    // FillUnsorted takes a list of tables; here this table alone, so it sorts once after all
    // records are in.
    TSsaEventDataTable *const self[] = {this};
    FillUnsorted(self, [&] {
        TSsaDataTableRecord record;
        for (int i = 0; i < lines.Count(); ++i) {
            if (record.ParseAsContent(lines, i, FContentColumnCount))
                ParseRecord(record);
        }
    });
}

void TSsaEventDataTable::AppendEvent(std::vector<TFieldValue> &values)
{
    // Missing trailing values become default values, and only ftString fields are cut to 20
    // characters; Text is ftMemo and stays whole.
    values.resize(FieldCount());
    for (int field = 0; field < FieldCount(); ++field) {
        if (FieldDefs()[field].DataType == TFieldType::ftString && values[field].Text().size() > ShortTextSize)
            values[field] = TFieldValue::FromText(ShortText(values[field].Text()));
    }
    AppendPosted(values);
}

void TSsaEventDataTable::SerializeContent()
{
    FTextContent.Clear();
    TControlsDisabled controls(*this);
    TPositionRemembered position(*this);
    // One line per record and about 96 characters each, so the text need not grow line by line.
    FTextContent.Reserve(RecordCount(), qsizetype(RecordCount()) * 96);
    First();
    // Read by record number rather than through the cursor: the same records in the same
    // order, without moving the cursor and notifying at every step.
    for (int recNo = 1; recNo <= RecordCount(); ++recNo)
        AppendLine(RecordAt(recNo));
    Last();   // where walking the records with Next would have left the cursor
}

void TSsaEventDataTable::AppendLine(const TFieldValue *record)
{
    // Each Decimal call needs its own buffer, because the views it returns must all stay valid
    // until the single Append joins them.
    char16_t marked[16];
    char16_t marginL[16];
    char16_t marginR[16];
    char16_t marginV[16];
    const QStringView comma = u",";
    // Example: Marked "" and MarginL 10 with null MarginR and MarginV give "Dialogue:
    // Marked=0,<start>,<end>,<style>,<name>,0010,0000,0000,<effect>,<text>". Layer and Format are
    // not written, matching the section's Format line, and a Marked that is not an integer throws
    // here after earlier records' lines were appended.
    FTextContent.Append({EventName(), u": Marked=", Decimal(MarkedValue(record[FieldMarked]), 1, marked), comma,
                         record[FieldTimeStart].Text(), comma, record[FieldTimeEnd].Text(), comma,
                         record[FieldStyle].Text(), comma, record[FieldName].Text(), comma,
                         Decimal(IntegerValue(record[FieldMarginL]), MarginWidth, marginL), comma,
                         Decimal(IntegerValue(record[FieldMarginR]), MarginWidth, marginR), comma,
                         Decimal(IntegerValue(record[FieldMarginV]), MarginWidth, marginV), comma,
                         record[FieldEffect].Text(), comma, record[FieldText].Text()});
}

QString TSsaEventDataTable::CurrentFormat() { return Fields(FieldFormat).AsString(); }
void TSsaEventDataTable::SetCurrentFormat(const QString &value) { Fields(FieldFormat).SetAsString(value); }
QString TSsaEventDataTable::CurrentTimeStart() { return Fields(FieldTimeStart).AsString(); }
void TSsaEventDataTable::SetCurrentTimeStart(const QString &value) { Fields(FieldTimeStart).SetAsString(value); }
QString TSsaEventDataTable::CurrentTimeEnd() { return Fields(FieldTimeEnd).AsString(); }
void TSsaEventDataTable::SetCurrentTimeEnd(const QString &value) { Fields(FieldTimeEnd).SetAsString(value); }
QString TSsaEventDataTable::CurrentStyle() { return Fields(FieldStyle).AsString(); }
void TSsaEventDataTable::SetCurrentStyle(const QString &value) { Fields(FieldStyle).SetAsString(value); }
QString TSsaEventDataTable::CurrentName() { return Fields(FieldName).AsString(); }
void TSsaEventDataTable::SetCurrentName(const QString &value) { Fields(FieldName).SetAsString(value); }
QString TSsaEventDataTable::CurrentEffect() { return Fields(FieldEffect).AsString(); }
void TSsaEventDataTable::SetCurrentEffect(const QString &value) { Fields(FieldEffect).SetAsString(value); }
QString TSsaEventDataTable::CurrentText() { return Fields(FieldText).AsString(); }
void TSsaEventDataTable::SetCurrentText(const QString &value) { Fields(FieldText).SetAsString(value); }
// Marked is a string field, so it is read as text and checked the way serializing checks it.
qint32 TSsaEventDataTable::CurrentMarked() { return MarkedValue(TFieldValue::FromText(Fields(FieldMarked).AsString())); }
void TSsaEventDataTable::SetCurrentMarked(qint32 value) { Fields(FieldMarked).SetAsInteger(value); }
qint32 TSsaEventDataTable::CurrentLayer() { return Fields(FieldLayer).AsInteger(); }
void TSsaEventDataTable::SetCurrentLayer(qint32 value) { Fields(FieldLayer).SetAsInteger(value); }
qint32 TSsaEventDataTable::CurrentMarginL() { return Fields(FieldMarginL).AsInteger(); }
void TSsaEventDataTable::SetCurrentMarginL(qint32 value) { Fields(FieldMarginL).SetAsInteger(value); }
qint32 TSsaEventDataTable::CurrentMarginR() { return Fields(FieldMarginR).AsInteger(); }
void TSsaEventDataTable::SetCurrentMarginR(qint32 value) { Fields(FieldMarginR).SetAsInteger(value); }
qint32 TSsaEventDataTable::CurrentMarginV() { return Fields(FieldMarginV).AsInteger(); }
void TSsaEventDataTable::SetCurrentMarginV(qint32 value) { Fields(FieldMarginV).SetAsInteger(value); }
QString TSsaEventDataTable::CurrentMarkedString() { return Fields(FieldMarked).AsString(); }

QString TSsaEventDataTable::CurrentMarginLString()
{
    char16_t buffer[16];
    // Zero-filled to MarginWidth as in a written line, so 7 reads "0007".
    return Decimal(CurrentMarginL(), MarginWidth, buffer).toString();
}

QString TSsaEventDataTable::CurrentMarginRString()
{
    char16_t buffer[16];
    return Decimal(CurrentMarginR(), MarginWidth, buffer).toString();
}

QString TSsaEventDataTable::CurrentMarginVString()
{
    char16_t buffer[16];
    return Decimal(CurrentMarginV(), MarginWidth, buffer).toString();
}
