#include "formats/SrtFromSsaSubTitleData.h"

#include "core/TableGuards.h"
#include "formats/IniSections.h"
#include "formats/SsaText.h"

#include <algorithm>

namespace {

// The longest SRT time, ten hour digits and ":MM:SS,mmm", and its CR LF.
constexpr qsizetype MaxTimeLine = 22;

bool IsDigit(char16_t c)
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
    const char16_t *hour = ssa.utf16();
    const char16_t *rest = hour + hourDigits;   // ":MM:SS.cc"
    if (!IsDigit(hour[0]) || !IsDigit(hour[hourDigits - 1]) || rest[0] != u':' || rest[3] != u':'
        || rest[6] != u'.' || rest[1] < u'0' || rest[1] > u'5' || !IsDigit(rest[2]) || rest[4] < u'0'
        || rest[4] > u'5' || !IsDigit(rest[5]) || !IsDigit(rest[7]) || !IsDigit(rest[8]))
        return false;
    srt[0] = hourDigits == 2 ? hour[0] : u'0';
    srt[1] = hour[hourDigits - 1];
    srt[2] = u':';
    srt[3] = rest[1];
    srt[4] = rest[2];
    srt[5] = u':';
    srt[6] = rest[4];
    srt[7] = rest[5];
    srt[8] = u',';
    srt[9] = rest[7];
    srt[10] = rest[8];
    srt[11] = u'0';
    return true;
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

QChar *TSrtFromSsaSubTitleData::WriteSrtTime(QStringView text, QChar *out)
{
    char16_t direct[12];
    if (ToSrtTimeDirectly(text, direct)) {
        for (char16_t c : direct)
            *out++ = c;
    } else {
        ssaTime->Parse(text);
        srtTime->Assign(*ssaTime);
        const QString time = srtTime->ToString();
        out = std::copy(time.begin(), time.end(), out);
    }
    *out++ = u'\r';
    *out++ = u'\n';
    return out;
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
        values[FieldTimeFrom] = TFieldValue::FromText(std::move(record.TimeFrom));
        values[FieldTimeTo] = TFieldValue::FromText(std::move(record.TimeTo));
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
    const int count = int(dialogues.size());
    // Every record's two times, written one after the other into one text that the
    // records then share, rather than a string of their own for each time. No time is
    // longer than the table's time field.
    QString timeText(qsizetype(count) * 2 * MaxTimeLine, Qt::Uninitialized);
    QChar *out = timeText.data();
    for (const TDialogue &dialogue : dialogues) {
        out = WriteSrtTime(dialogue.TimeStart, out);
        out = WriteSrtTime(dialogue.TimeEnd, out);
    }
    timeText.truncate(out - timeText.constData());
    TLineList times;
    times.SetText(timeText);

    std::vector<SrtRecord> records(count);
    for (int i = 0; i < count; ++i) {
        records[i].Id = i + 1;
        records[i].TimeFrom = times.SharedString(times.Line(2 * i));
        records[i].TimeTo = times.SharedString(times.Line(2 * i + 1));
        records[i].Content = std::move(dialogues[i].Content);
    }
    return records;
}
