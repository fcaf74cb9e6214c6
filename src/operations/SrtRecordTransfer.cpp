#include "operations/SrtRecordTransfer.h"

namespace SrtRecordTransfer {

void AppendNumbered(TSrtSubTitleDataTable &target, const TSrtSubTitleDataTable &source, TImportedFields fields)
{
    using namespace SrtTable;
    const int count = source.RecordCount();
    int recNo = 0;
    target.AppendRecords(count, [&](TFieldValue *values, int recordCount) {
        const TFieldValue *record = source.RecordAt(++recNo);
        if (fields == TImportedFields::All) {
            std::copy(record, record + source.FieldCount(), values);
        } else {
            values[FieldTimeFrom] = record[FieldTimeFrom];
            values[FieldTimeTo] = record[FieldTimeTo];
            values[FieldContent] = record[FieldContent];
        }
        values[FieldNo] = TFieldValue::FromInteger(recordCount + 1);
    });
}

void AppendNumbered(TSrtSubTitleDataTable &target, std::vector<SrtRecord> &records)
{
    using namespace SrtTable;
    size_t next = 0;
    target.AppendRecords(int(records.size()), [&](TFieldValue *values, int recordCount) {
        SrtRecord &record = records[next++];
        values[FieldTimeFrom] = TFieldValue::FromText(std::move(record.TimeFrom));
        values[FieldTimeTo] = TFieldValue::FromText(std::move(record.TimeTo));
        values[FieldContent] = TFieldValue::FromText(std::move(record.Content));
        values[FieldNo] = TFieldValue::FromInteger(recordCount + 1);
    });
}

void AppendListed(TSrtSubTitleDataTable &target, TSrtSubTitleDataTable &source, const TRecNoList &recNos)
{
    qsizetype next = 0;
    target.AppendRecords(int(recNos.size()), [&](TFieldValue *values, int) {
        source.SetRecNo(recNos[next++]);
        const TFieldValue *record = source.RecordAt(source.RecNo());
        std::copy(record, record + source.FieldCount(), values);
    });
}

} // namespace SrtRecordTransfer
