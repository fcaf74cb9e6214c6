#include "formats/SrtFromSsaSubTitleData.h"

#include "core/SideBySide.h"
#include "core/SrtTimeManager.h"
#include "core/SsaTimeManager.h"
#include "core/TableGuards.h"
#include "core/TextArena.h"
#include "formats/IniSections.h"
#include "formats/SsaSubTitleData.h"
#include "formats/SsaText.h"

#include <algorithm>
#include <iterator>
#include <span>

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

// The time of an event in the SRT form, as a value of the table: one that the form's
// milliseconds hold is kept as them without writing it out.
class TSrtTimeOfSsa {
public:
    TFieldValue operator()(QStringView ssa)
    {
        if (const qint32 ms = DirectMilliSeconds(ssa); ms >= 0)
            return TFieldValue::FromTimeMs(ms);
        FSsa.Parse(ssa);
        FSrt.Assign(FSsa);
        return TFieldValue::FromText(FSrt.ToString());
    }

private:
    TSsaTimeManager FSsa;
    TSrtTimeManager FSrt;
};

} // namespace

TSrtFromSsaSubTitleData::TSrtFromSsaSubTitleData() = default;

TSrtFromSsaSubTitleData::~TSrtFromSsaSubTitleData() = default;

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
    std::vector<SrtRecord> records = ReadDialogues(script);
    for (size_t i = 0; i < records.size(); ++i)
        records[i].Id = qint32(i) + 1;
    return records;
}

// The dialogue events are read straight from the script's lines into records. The SSA
// model would first file every event in a table of its kind; the records are the same, as
// its rules are followed here: the events section's lines taken as INI files are read, the
// columns of its first "Format" line, and each event's start, end and text as its table
// would hold them.
std::vector<SrtRecord> TSrtFromSsaSubTitleData::ReadDialogues(const TLineList &script)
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

    // Each line stands alone, so the lines of a large script are read in two halves side by
    // side. The texts are copied into blocks shared by many, as the SRT reader keeps them,
    // rather than keeping the whole script alive or taking an allocation each.
    const auto readLines = [&](std::span<const QStringView> part, std::vector<SrtRecord> &records) {
        records.reserve(part.size());
        TSsaDataTableRecord record;
        TSrtTimeOfSsa srtTime;
        TTextArena texts;
        // A column the script does not have leaves the field null, which reads as empty.
        auto field = [&](qint32 position) { return position < 0 ? QStringView() : record.FieldView(position); };
        for (QStringView line : part) {
            if (!record.ParseAsContent(script, line, columnCount) || record.TitleView() != Dialogue)
                continue;
            SrtRecord &subTitle = records.emplace_back();
            subTitle.TimeFrom = srtTime(ShortField(field(start)));
            subTitle.TimeTo = srtTime(ShortField(field(end)));
            subTitle.Content =
                texts.Copy(TSsaSubTitleData::getPureTextContent(record.SharedFieldWithLineBreaks(field(text))));
        }
    };
    constexpr size_t SideBySideLines = 20000;
    std::vector<SrtRecord> records;
    if (lines.size() < SideBySideLines) {
        readLines(lines, records);
        return records;
    }
    const std::span<const QStringView> all(lines);
    const size_t half = lines.size() / 2;
    std::vector<SrtRecord> secondHalf;
    records.reserve(lines.size());
    RunSideBySide([&] { readLines(all.first(half), records); }, [&] { readLines(all.subspan(half), secondHalf); });
    records.insert(records.end(), std::make_move_iterator(secondHalf.begin()), std::make_move_iterator(secondHalf.end()));
    return records;
}
