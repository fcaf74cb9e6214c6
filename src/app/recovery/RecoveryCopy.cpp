/*
 * Turns the subtitle table into a recovery copy and turns a copy into bytes and back. TakeRecords
 * walks every stored record and takes each one either from its stored values (RecordOf) or, for
 * the record under edit, from the text of its fields (PendingRecord); a pending insert is added
 * last. ToBytes writes a magic line, key=value header lines, a blank line and then the records as
 * SRT. FromBytes finds that blank line, reads the keys it knows and hands back the rest unparsed
 * as the SRT text.
 */
#include "app/recovery/RecoveryCopy.h"

#include "core/SrtSubTitleDataTable.h"

#include <QList>

namespace {

const QByteArray Magic = QByteArrayLiteral("Cuemill recovery 1");

// A null number field gives HasNo false and No 0, so ToBytes leaves that record's number line
// empty.
TRecoveryRecord RecordOf(const TFieldValue *values)
{
    TRecoveryRecord record;
    const TFieldValue &no = values[SrtTable::FieldNo];
    record.HasNo = !no.IsNull();
    record.No = record.HasNo ? qint32(no.Integer()) : 0;
    record.TimeFrom = values[SrtTable::FieldTimeFrom];
    record.TimeTo = values[SrtTable::FieldTimeTo];
    record.Content = values[SrtTable::FieldContent].Text();
    return record;
}

// The record being edited or inserted, as its fields read now.
TRecoveryRecord PendingRecord(TSrtSubTitleDataTable &table)
{
    TRecoveryRecord record;
    const QString no = table.Fields(SrtTable::FieldNo).AsString();
    // An empty number text means no number; toInt on it gives 0, which is never printed.
    record.HasNo = !no.isEmpty();
    record.No = no.toInt();
    // The pending fields hold text, so the times are parsed back into field values to match the
    // stored records.
    record.TimeFrom = TFieldValue::FromText(table.Fields(SrtTable::FieldTimeFrom).AsString());
    record.TimeTo = TFieldValue::FromText(table.Fields(SrtTable::FieldTimeTo).AsString());
    record.Content = table.Fields(SrtTable::FieldContent).AsString();
    return record;
}

QByteArray EncodingText(const TTextEncoding &encoding)
{
    // Written as "<form number>:<codec name>"; the codec name is read back only for the Legacy
    // form.
    return QByteArray::number(int(encoding.Form())) + ':' + encoding.CodecName();
}

TTextEncoding EncodingFrom(const QByteArray &text)
{
    // Without a colon, indexOf gives -1, so left(-1) takes the whole text as the number and mid(0)
    // the whole text as the codec name.
    const qsizetype colon = text.indexOf(':');
    const int form = text.left(colon).toInt();
    if (form == TTextEncoding::Legacy)
        return TTextEncoding::CodePage(text.mid(colon + 1));
    // Forms above Legacy up to Utf32BE map straight back; any other number gives a default
    // encoding.
    if (form > TTextEncoding::Legacy && form <= TTextEncoding::Utf32BE)
        return TTextEncoding(TTextEncoding::TForm(form));
    return TTextEncoding();
}

} // namespace

std::vector<TRecoveryRecord> TRecoveryCopy::TakeRecords(TSrtSubTitleDataTable &table)
{
    std::vector<TRecoveryRecord> records;
    // One more than the record count leaves room for a pending insert appended after the loop.
    records.reserve(size_t(table.RecordCount()) + 1);
    const TDataSetState state = table.State();
    // Only an edit of a current record counts; its stored values are later matched by pointer, so
    // that one record is replaced by what its fields read now.
    const TFieldValue *edited = state == TDataSetState::dsEdit && table.RecNo() > 0 ? table.RecordAt(table.RecNo()) : nullptr;
    // The unfiltered walk keeps the records that the filter hides as well.
    table.ForEachUnfiltered([&](const TFieldValue *values) {
        records.push_back(values == edited ? PendingRecord(table) : RecordOf(values));
    });
    // An inserted record is not stored in the table yet, so it goes last, after every stored
    // record.
    if (state == TDataSetState::dsInsert)
        records.push_back(PendingRecord(table));
    return records;
}

QByteArray TRecoveryCopy::ToBytes() const
{
    QString srt;
    qsizetype size = 0;
    // A rough estimate for reserve: each record's content plus a fixed allowance for its number,
    // times and line breaks.
    for (const TRecoveryRecord &record : Records)
        size += record.Content.size() + 48;
    srt.reserve(size);
    for (size_t i = 0; i < Records.size(); ++i) {
        const TRecoveryRecord &record = Records[i];
        // Records after the first are preceded by an empty line, which is SRT's separator; no
        // empty line is written before the first record.
        if (i > 0)
            srt += QStringLiteral("\r\n");
        // A record without a number still gets its number line, left empty, so each record keeps
        // its three-line layout.
        srt += (record.HasNo ? QString::number(record.No) : QString()) + QStringLiteral("\r\n");
        srt += record.TimeFrom.Text() + QStringLiteral(" --> ") + record.TimeTo.Text() + QStringLiteral("\r\n");
        srt += record.Content + QStringLiteral("\r\n");
    }
    // The header ends at the first empty line, which FromBytes searches for; the SRT that follows
    // may contain empty lines of its own.
    QByteArray bytes = Magic + '\n';
    // Percent encoding keeps a newline in the name from ending the header line early.
    bytes += "File=" + FileName.toUtf8().toPercentEncoding() + '\n';
    bytes += "New=" + QByteArray(IsNew ? "1" : "0") + '\n';
    bytes += "Encoding=" + EncodingText(Encoding) + '\n';
    // Stored in UTC with milliseconds and read back with the same format.
    bytes += "Written=" + Written.toUTC().toString(Qt::ISODateWithMs).toLatin1() + "\n\n";
    return bytes + srt.toUtf8();
}

std::optional<TRecoveryRead> TRecoveryCopy::FromBytes(const QByteArray &bytes)
{
    // Bytes with no empty line, or not starting with the magic line, are no copy.
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0 || !bytes.startsWith(Magic + '\n'))
        return std::nullopt;
    TRecoveryRead read;
    for (const QByteArray &line : bytes.left(end).split('\n')) {
        // A line without '=' gives -1, so both key and value are the whole line; such lines, the
        // magic line among them, match no key, and unknown keys are ignored.
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (key == "File")
            read.Header.FileName = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        else if (key == "New")
            read.Header.IsNew = value != "0";
        else if (key == "Encoding")
            read.Header.Encoding = EncodingFrom(value);
        else if (key == "Written")
            read.Header.Written = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
    }
    // Skips the two newlines; the rest is returned as bytes, not decoded here.
    read.SrtText = bytes.mid(end + 2);
    return read;
}
