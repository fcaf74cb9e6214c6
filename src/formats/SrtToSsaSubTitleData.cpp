#include "formats/SrtToSsaSubTitleData.h"

#include "core/TableGuards.h"

TSrtToSsaSubTitleData::TSrtToSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtToSsaSubTitleData::~TSrtToSsaSubTitleData() = default;

QString TSrtToSsaSubTitleData::SsaTime(const QString &text)
{
    srtTime->Parse(text);
    ssaTime->Assign(*srtTime);
    return ssaTime->ToString();
}

void TSrtToSsaSubTitleData::SerializeContent()
{
    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    TControlsDisabled controls(subTitles);
    TIndexDisabled inAddedOrder(subTitles);
    TPositionRemembered position(subTitles);
    subTitles.First();

    TSsaEventDataTable &events = *ssaData->Sections()->EventsSection()->DialogueEvents();
    events.Clear();
    TControlsDisabled eventControls(events);
    TIndexDisabled eventsUnsorted(events);
    AppendEvents(events);
    ssaData->SerializeContent();
    FTextContent.SetText(ssaData->TextContent());
}

void TSrtToSsaSubTitleData::AppendEvents(TSsaEventDataTable &events)
{
    using namespace SsaEventTable;
    const TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    events.ReserveRecords(subTitles.RecordCount());
    const TFieldValue marked = TFieldValue::FromText(QStringLiteral("0"));
    const TFieldValue style = TFieldValue::FromText(DefaultStyle);
    const TFieldValue name = TFieldValue::FromText(DefaultName);
    const TFieldValue margin = TFieldValue::FromInteger(0);
    const TFieldValue effect = TFieldValue::FromText(QString());
    std::vector<TFieldValue> values;
    for (int recNo = 1; recNo <= subTitles.RecordCount(); ++recNo) {
        const TFieldValue *record = subTitles.RecordAt(recNo);
        values.assign(events.FieldCount(), TFieldValue());
        values[FieldMarked] = marked;
        values[FieldTimeStart] = TFieldValue::FromText(SsaTime(record[SrtTable::FieldTimeFrom].Text()));
        values[FieldTimeEnd] = TFieldValue::FromText(SsaTime(record[SrtTable::FieldTimeTo].Text()));
        values[FieldStyle] = style;
        values[FieldName] = name;
        values[FieldMarginL] = values[FieldMarginR] = values[FieldMarginV] = margin;
        values[FieldEffect] = effect;
        values[FieldText] = TFieldValue::FromText(TSsaSubTitleData::ToSsaContent(record[SrtTable::FieldContent].Text()));
        events.AppendEvent(values);
    }
}
