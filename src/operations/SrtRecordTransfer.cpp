#include "operations/SrtRecordTransfer.h"

namespace SrtRecordTransfer {

void AppendNumbered(TSrtSubTitleDataTable &target, const TSrtSubTitleDataTable &source)
{
    using namespace SrtTable;
    const int count = source.RecordCount();
    int recNo = 0;
    target.AppendRecords(count, [&](TFieldValue *values, int recordCount) {
        const TFieldValue *record = source.RecordAt(++recNo);
        std::copy(record, record + source.FieldCount(), values);
        values[FieldNo] = TFieldValue::FromInteger(recordCount + 1);
    });
}

void AppendNumbered(TSrtSubTitleDataTable &target, std::vector<SrtRecord> &records)
{
    using namespace SrtTable;
    size_t next = 0;
    target.AppendRecords(int(records.size()), [&](TFieldValue *values, int recordCount) {
        SrtRecord &record = records[next++];
        values[FieldTimeFrom] = std::move(record.TimeFrom);
        values[FieldTimeTo] = std::move(record.TimeTo);
        values[FieldContent] = TFieldValue::FromText(std::move(record.Content));
        values[FieldNo] = TFieldValue::FromInteger(recordCount + 1);
    });
}

void AppendListed(TSrtSubTitleDataTable &target, TSrtSubTitleDataTable &source, const TRecNoList &recNos)
{
    // Moving to the first listed record settles an open edit as the walk would; the view
    // does not change after that, so the records are read by number instead of moving the
    // cursor to each, and the cursor goes to the last one at the end.
    if (!recNos.isEmpty())
        source.SetRecNo(recNos.front());
    qsizetype next = 0;
    target.AppendRecords(int(recNos.size()), [&](TFieldValue *values, int) {
        const TFieldValue *record = source.RecordAt(recNos[next++]);
        std::copy(record, record + source.FieldCount(), values);
    });
    if (!recNos.isEmpty())
        source.SetRecNo(recNos.back());
}

} // namespace SrtRecordTransfer
