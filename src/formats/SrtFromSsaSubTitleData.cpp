#include "formats/SrtFromSsaSubTitleData.h"

#include "core/TableGuards.h"

TSrtFromSsaSubTitleData::TSrtFromSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtFromSsaSubTitleData::~TSrtFromSsaSubTitleData() = default;

QString TSrtFromSsaSubTitleData::SrtTime(const QString &text)
{
    ssaTime->Parse(text);
    srtTime->Assign(*ssaTime);
    return srtTime->ToString();
}

void TSrtFromSsaSubTitleData::ParseContent()
{
    TSsaEventDataTable &events = *ssaData->Sections()->EventsSection()->DialogueEvents();
    TControlsDisabled eventControls(events);
    // Switched to file order before the script is read rather than after, so the events
    // are not sorted by time only to be put back in file order.
    TIndexDisabled eventsInFileOrder(events);
    ssaData->TextContent().SetText(FTextContent);
    ssaData->ParseContent();
    TPositionRemembered eventPosition(events);
    events.First();

    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    TControlsDisabled controls(subTitles);
    TIndexDisabled unsorted(subTitles);
    subTitles.Clear();
    AppendSubTitles(events);
}

void TSrtFromSsaSubTitleData::AppendSubTitles(const TSsaEventDataTable &events)
{
    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    subTitles.ReserveRecords(events.RecordCount());
    SrtRecord record;
    // Read by record number rather than through the cursor: file order all the same,
    // without a notification at every step.
    for (int recNo = 1; recNo <= events.RecordCount(); ++recNo) {
        const TFieldValue *event = events.RecordAt(recNo);
        record.Id = recNo;
        record.TimeFrom = SrtTime(event[SsaEventTable::FieldTimeStart].Text());
        record.TimeTo = SrtTime(event[SsaEventTable::FieldTimeEnd].Text());
        record.Content = TSsaSubTitleData::getPureTextContent(event[SsaEventTable::FieldText].Text());
        subTitles.AppendSubTitle(record);
    }
}
