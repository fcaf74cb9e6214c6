#include "formats/SrtFromSsaSubTitleData.h"

#include "core/TableGuards.h"

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// H:MM:SS.cc with one or two hour digits, minutes and seconds below 60, written in the SRT
// form HH:MM:SS,mmm: the value the general reading would give, without its cost. False
// for anything else, which the general reading then handles.
bool ToSrtTimeDirectly(QStringView ssa, char16_t (&srt)[12])
{
    const qsizetype hourDigits = ssa.size() - 9;
    if (hourDigits < 1 || hourDigits > 2)
        return false;
    const QStringView rest = ssa.sliced(hourDigits);
    if (rest[0] != u':' || rest[3] != u':' || rest[6] != u'.')
        return false;
    for (qsizetype i : {0, 1}) {
        if (i < hourDigits && !IsDigit(ssa[i]))
            return false;
    }
    for (qsizetype i : {1, 2, 4, 5, 7, 8}) {
        if (!IsDigit(rest[i]))
            return false;
    }
    if (rest[1] > u'5' || rest[4] > u'5')
        return false;
    srt[0] = hourDigits == 2 ? ssa[0].unicode() : u'0';
    srt[1] = ssa[hourDigits - 1].unicode();
    const char16_t layout[] = {u':', 0, 0, u':', 0, 0, u',', 0, 0, u'0'};
    for (int i = 0; i < 10; ++i)
        srt[2 + i] = layout[i] ? layout[i] : rest[i].unicode();
    return true;
}

} // namespace

TSrtFromSsaSubTitleData::TSrtFromSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtFromSsaSubTitleData::~TSrtFromSsaSubTitleData() = default;

void TSrtFromSsaSubTitleData::AppendSrtTime(QStringView text, TLineList &times)
{
    char16_t direct[12];
    if (ToSrtTimeDirectly(text, direct)) {
        times.Append(QStringView(direct, 12));
        return;
    }
    ssaTime->Parse(text);
    srtTime->Assign(*ssaTime);
    times.Append(srtTime->ToString());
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
    using namespace SsaEventTable;
    const int count = events.RecordCount();
    // Every record's two times, written one after the other into one text that the
    // records then share, rather than a string of their own for each time.
    TLineList times;
    times.Reserve(2 * count, qsizetype(2 * count) * 14);
    for (int recNo = 1; recNo <= count; ++recNo) {
        const TFieldValue *event = events.RecordAt(recNo);
        AppendSrtTime(event[FieldTimeStart].Text(), times);
        AppendSrtTime(event[FieldTimeEnd].Text(), times);
    }

    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    subTitles.ReserveRecords(count);
    SrtRecord record;
    // Read by record number rather than through the cursor: file order all the same,
    // without a notification at every step.
    for (int recNo = 1; recNo <= count; ++recNo) {
        record.Id = recNo;
        record.TimeFrom = times.SharedString(times.Line(2 * recNo - 2));
        record.TimeTo = times.SharedString(times.Line(2 * recNo - 1));
        record.Content = TSsaSubTitleData::getPureTextContent(events.RecordAt(recNo)[FieldText].Text());
        subTitles.AppendSubTitle(record);
    }
}
