#include "formats/SrtFromSsaSubTitleData.h"

#include "core/TableGuards.h"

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
    // Nothing reads the events once they are records; freed now, their memory serves what
    // comes next (the import that appends these records elsewhere, above all).
    events.Clear();
}

void TSrtFromSsaSubTitleData::AppendSubTitles(const TSsaEventDataTable &events)
{
    using namespace SsaEventTable;
    const int count = events.RecordCount();
    // Read by record number rather than through the cursor: file order all the same,
    // without a notification at every step.
    std::vector<const TFieldValue *> records(count);
    // Every record's two times, written one after the other into one text that the
    // records then share, rather than a string of their own for each time.
    QString timeText(qsizetype(count) * 2 * MaxTimeLine, Qt::Uninitialized);
    QChar *out = timeText.data();
    for (int i = 0; i < count; ++i) {
        records[i] = events.RecordAt(i + 1);
        out = WriteSrtTime(records[i][FieldTimeStart].Text(), out);
        out = WriteSrtTime(records[i][FieldTimeEnd].Text(), out);
    }
    timeText.truncate(out - timeText.constData());
    TLineList times;
    times.SetText(timeText);

    TSrtSubTitleDataTable &subTitles = *SrtSubTitle();
    subTitles.ReserveRecords(count);
    SrtRecord record;
    for (int i = 0; i < count; ++i) {
        record.Id = i + 1;
        record.TimeFrom = times.SharedString(times.Line(2 * i));
        record.TimeTo = times.SharedString(times.Line(2 * i + 1));
        record.Content = TSsaSubTitleData::getPureTextContent(records[i][FieldText].Text());
        subTitles.AppendSubTitle(record);
    }
}
