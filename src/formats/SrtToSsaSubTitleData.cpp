#include "formats/SrtToSsaSubTitleData.h"

#include "core/TableGuards.h"

namespace {

// HH:MM:SS,mmm as the table keeps it, with minutes and seconds below 60, written in the
// SSA form H:MM:SS.cc: the value the general reading would give, without its cost.
// Returns the length written, or 0 for anything else.
qsizetype ToSsaTimeDirectly(QStringView srt, char16_t (&ssa)[11])
{
    if (!TSrtTimeManager::IsCanonical(srt))
        return 0;
    const char16_t *in = srt.utf16();
    qsizetype size = 0;
    if (in[0] != u'0')
        ssa[size++] = in[0];
    for (int i : {1, 2, 3, 4, 5, 6, 7})
        ssa[size++] = in[i];
    ssa[size++] = u'.';
    ssa[size++] = in[9];
    ssa[size++] = in[10];
    return size;
}

} // namespace

TSrtToSsaSubTitleData::TSrtToSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtToSsaSubTitleData::~TSrtToSsaSubTitleData() = default;

QString TSrtToSsaSubTitleData::SsaTime(const QString &text)
{
    char16_t direct[11];
    if (const qsizetype size = ToSsaTimeDirectly(text, direct))
        return QString(reinterpret_cast<const QChar *>(direct), size);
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
    // The events were only the way to the lines, and nothing reads them after this. Emptied
    // now, they are not sorted by their time texts when the sort comes back on, which for a
    // script past ten hours, where those texts stop sorting as times, is a full sort.
    events.Clear();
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
    std::vector<TFieldValue> values(events.FieldCount());
    for (int recNo = 1; recNo <= subTitles.RecordCount(); ++recNo) {
        const TFieldValue *record = subTitles.RecordAt(recNo);
        values[FieldFormat] = TFieldValue();
        values[FieldMarked] = marked;
        values[FieldLayer] = TFieldValue();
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
