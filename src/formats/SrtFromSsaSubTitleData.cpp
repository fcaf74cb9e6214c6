#include "formats/SrtFromSsaSubTitleData.h"

#include "core/TableGuards.h"
#include "formats/IniSections.h"
#include "formats/SsaText.h"

#include <algorithm>

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// H:MM:SS.cc with one or two hour digits, minutes and seconds below 60: its milliseconds,
// the time the general reading would give, without its cost. -1 for anything else, which
// the general reading then handles.
qint32 DirectMilliSeconds(QStringView ssa)
{
    const qsizetype hourDigits = ssa.size() - 9;
    if (hourDigits < 1 || hourDigits > 2)
        return -1;
    const char16_t *hour = ssa.utf16();
    const char16_t *rest = hour + hourDigits;   // ":MM:SS.cc"
    if (!IsDigit(hour[0]) || !IsDigit(hour[hourDigits - 1]) || rest[0] != u':' || rest[3] != u':'
        || rest[6] != u'.' || rest[1] < u'0' || rest[1] > u'5' || !IsDigit(rest[2]) || rest[4] < u'0'
        || rest[4] > u'5' || !IsDigit(rest[5]) || !IsDigit(rest[7]) || !IsDigit(rest[8]))
        return -1;
    const auto digit = [](char16_t c) { return qint32(c - u'0'); };
    const qint32 hours = hourDigits == 2 ? digit(hour[0]) * 10 + digit(hour[1]) : digit(hour[0]);
    const qint32 minutes = digit(rest[1]) * 10 + digit(rest[2]);
    const qint32 seconds = digit(rest[4]) * 10 + digit(rest[5]);
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + (digit(rest[7]) * 10 + digit(rest[8])) * 10;
}

// A value of a short-text field of the event tables, which keeps at most this much.
QStringView ShortField(QStringView value)
{
    return value.first(std::min<qsizetype>(value.size(), SsaEventTable::ShortTextSize));
}

} // namespace

TSrtFromSsaSubTitleData::TSrtFromSsaSubTitleData()
    : ssaData(std::make_unique<TSsaSubTitleData>()), srtTime(CreateTimeManager()),
      ssaTime(ssaData->CreateTimeManager())
{
}

TSrtFromSsaSubTitleData::~TSrtFromSsaSubTitleData() = default;

TFieldValue TSrtFromSsaSubTitleData::SrtTime(QStringView text)
{
    if (const qint32 ms = DirectMilliSeconds(text); ms >= 0)
        return TFieldValue::FromTimeMs(ms);
    ssaTime->Parse(text);
    srtTime->Assign(*ssaTime);
    return TFieldValue::FromText(srtTime->ToString());
}

void TSrtFromSsaSubTitleData::ParseContent()
{
    std::vector<SrtRecord> records = ReadSubTitles();
    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    TControlsDisabled controls(subTitles);
    TIndexDisabled unsorted(subTitles);
    subTitles.Clear();
    // All records in one step rather than one Append and Post each: the table is unsorted
    // here, so they stand in file order either way.
    using namespace SrtTable;
    size_t next = 0;
    subTitles.AppendRecords(int(records.size()), [&](TFieldValue *values, int) {
        SrtRecord &record = records[next++];
        values[FieldNo] = TFieldValue::FromInteger(record.Id);
        values[FieldTimeFrom] = std::move(record.TimeFrom);
        values[FieldTimeTo] = std::move(record.TimeTo);
        values[FieldContent] = TFieldValue::FromText(std::move(record.Content));
    });
}

std::vector<SrtRecord> TSrtFromSsaSubTitleData::ReadSubTitles()
{
    // The lines joined with CR LF and split again, as the model receives them.
    TLineList script;
    script.SetText(FTextContent);
    return ToSubTitles(ReadDialogues(script));
}

// The dialogue events are read straight from the script's lines into records. The SSA
// model would first file every event in a table of its kind; the records are the same, as
// its rules are followed here: the events section's lines taken as INI files are read, the
// columns of its first "Format" line, and each event's start, end and text as its table
// would hold them.
std::vector<TSrtFromSsaSubTitleData::TDialogue> TSrtFromSsaSubTitleData::ReadDialogues(const TLineList &script)
{
    using namespace SsaEventTable;
    const std::vector<QStringView> lines = TIniSections::SectionLines(script, SsaSectionNames::Events);
    TSsaEventColumnIndexList columns;
    int columnCount = 0;
    for (QStringView line : lines) {
        if (TSsaEventDataTable::ParseFormatLine(line, columns, columnCount))
            break;
    }
    const qint32 start = columns.Position(FieldTimeStart);
    const qint32 end = columns.Position(FieldTimeEnd);
    const qint32 text = columns.Position(FieldText);

    std::vector<TDialogue> dialogues;
    dialogues.reserve(lines.size());
    TSsaDataTableRecord record;
    // A column the script does not have leaves the field null, which reads as empty.
    auto field = [&](qint32 position) { return position < 0 ? QStringView() : record.FieldView(position); };
    for (QStringView line : lines) {
        if (!record.ParseAsContent(script, line, columnCount) || record.TitleView() != Dialogue)
            continue;
        TDialogue &dialogue = dialogues.emplace_back();
        dialogue.TimeStart = ShortField(field(start));
        dialogue.TimeEnd = ShortField(field(end));
        dialogue.Content = TSsaSubTitleData::getPureTextContent(record.SharedFieldWithLineBreaks(field(text)));
    }
    return dialogues;
}

std::vector<SrtRecord> TSrtFromSsaSubTitleData::ToSubTitles(std::vector<TDialogue> dialogues)
{
    std::vector<SrtRecord> records(dialogues.size());
    for (size_t i = 0; i < dialogues.size(); ++i) {
        records[i].Id = int(i) + 1;
        records[i].TimeFrom = SrtTime(dialogues[i].TimeStart);
        records[i].TimeTo = SrtTime(dialogues[i].TimeEnd);
        records[i].Content = std::move(dialogues[i].Content);
    }
    return records;
}
