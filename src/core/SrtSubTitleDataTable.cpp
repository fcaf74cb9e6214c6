#include "core/SrtSubTitleDataTable.h"

#include "core/SrtTextReader.h"
#include "core/TableGuards.h"

#include <algorithm>

bool SrtTable::IsClosingBlankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

bool SrtTable::EndsWithBlankLine(QStringView content)
{
    if (content.isEmpty())
        return false;
    qsizetype start = content.size();
    while (start > 0 && content[start - 1] != u'\n' && content[start - 1] != u'\r')
        --start;
    return IsClosingBlankLine(content.sliced(start));
}

TSrtSubTitleDataTable::TSrtSubTitleDataTable(QObject *owner) : TSubTitleDataTable(owner)
{
    InitializeDataTable();
    timeMan = std::make_unique<TSrtTimeManager>();
}

TSrtSubTitleDataTable::~TSrtSubTitleDataTable()
{
    timeMan.reset();
    FinalizeDataTable();
}

void TSrtSubTitleDataTable::InitializeDataTable()
{
    using namespace SrtTable;
    AddFieldDef(FieldNameNo, TFieldType::ftInteger, 0, QStringLiteral("序号"));
    AddFieldDef(FieldNameTimeFrom, TFieldType::ftString, TimeFieldSize, QStringLiteral("开始时间"));
    AddFieldDef(FieldNameTimeTo, TFieldType::ftString, TimeFieldSize, QStringLiteral("结束时间"));
    AddFieldDef(FieldNameContent, TFieldType::ftMemo, 0, QStringLiteral("字幕内容"));
    AddFieldDef(FieldNameTmpTimeFrom, TFieldType::ftString, TimeFieldSize, FieldNameTmpTimeFrom);
    AddFieldDef(FieldNameTmpTimeTo, TFieldType::ftString, TimeFieldSize, FieldNameTmpTimeTo);
    FIndexFieldNamesForSort = SortKey;
    EnableIndexFieldNames();
    CreateDataTable();
}

void TSrtSubTitleDataTable::FinalizeDataTable()
{
}

void TSrtSubTitleDataTable::AfterInsert()
{
    Fields(SrtTable::FieldNo).SetAsInteger(RecordCount() + 1);
    Fields(SrtTable::FieldTimeFrom).SetAsString(SrtTable::ZeroTime);
    Fields(SrtTable::FieldTimeTo).SetAsString(SrtTable::ZeroTime);
}

void TSrtSubTitleDataTable::ParseContent(const TLineList &lines)
{
    TSrtTextReader reader(*this);
    // The lines' own text when they were read with CR LF breaks, which is then not copied.
    reader.Read(lines.Text());
    reader.Finish();
    FTextContent.Clear();
}

void TSrtSubTitleDataTable::AppendSubTitle(SrtRecord &record)
{
    using namespace SrtTable;
    FAppendValues.assign(FieldCount(), TFieldValue());
    FAppendValues[FieldNo] = TFieldValue::FromInteger(record.Id);
    FAppendValues[FieldTimeFrom] = std::move(record.TimeFrom);
    FAppendValues[FieldTimeTo] = std::move(record.TimeTo);
    FAppendValues[FieldContent] = TFieldValue::FromText(std::move(record.Content));
    AppendPosted(FAppendValues);
}

void TSrtSubTitleDataTable::SerializeContent()
{
    FTextContent.Clear();
    WriteRecords(FTextContent, nullptr);
}

void TSrtSubTitleDataTable::WriteContent(const TLineList::TWriteLines &write)
{
    TLineList::WriteInPieces(
        write, [&](TLineList &lines, const std::function<void()> &flush) { WriteRecords(lines, flush); });
}

void TSrtSubTitleDataTable::WriteRecords(TLineList &lines, const std::function<void()> &flush)
{
    using namespace SrtTable;
    TControlsDisabled controls(*this);
    TPositionRemembered position(*this);
    const int piece = flush ? std::min(RecordCount(), TLineList::PieceRecords) : RecordCount();
    // Room for a typical piece, taken again after each flush: the flushed lines may still
    // be in use, so their storage is not reused.
    const auto reserve = [&] { lines.Reserve(piece * 4, qsizetype(piece) * 96); };
    reserve();
    const QString arrow = QLatin1Char(' ') + Arrow + QLatin1Char(' ');
    First();
    // Read straight from the view rather than through the cursor: the same records in the
    // same order, without moving the cursor and notifying at every step.
    int recNo = 0;
    TTimeTextReader from;
    TTimeTextReader to;
    bool lastContentEndsBlank = false;
    ForEachShown([&](const TFieldValue *record) {
        if (++recNo > 1)
            lines.AppendEmpty();
        AppendNumberLine(lines, record[FieldNo]);
        lines.Append({from.Of(record[FieldTimeFrom]), arrow, to.Of(record[FieldTimeTo])});
        const QString content = record[FieldContent].Text();
        lines.Append(content);
        lastContentEndsBlank = EndsWithBlankLine(content);
        if (flush && recNo % TLineList::PieceRecords == 0) {
            flush();
            reserve();
        }
    });
    if (lastContentEndsBlank)
        lines.AppendEmpty();
    if (flush && !lines.IsEmpty())
        flush();
    Last();   // where walking the records with Next would have left the cursor
}

void TSrtSubTitleDataTable::AppendNumberLine(TLineList &lines, const TFieldValue &no)
{
    if (no.IsNull()) {
        lines.AppendEmpty();
        return;
    }
    // Written by hand: a string per number would be the writer's main cost.
    char16_t digits[12];
    char16_t *end = digits + 12;
    char16_t *out = end;
    const qint64 value = no.Integer();
    quint64 magnitude = value < 0 ? quint64(-value) : quint64(value);
    do {
        *--out = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        *--out = u'-';
    lines.Append(QStringView(out, end - out));
}

void TSrtSubTitleDataTable::MoveTmpTime(std::initializer_list<TStagedMove> moves)
{
    // Every staged record at once: posting them one by one would re-place each in the time
    // order, for a change that usually moves few records past others.
    ChangeAllInPlace(
        [&](const TFieldValue *values) {
            return std::any_of(moves.begin(), moves.end(),
                               [&](const TStagedMove &move) { return !values[move.TmpField].IsNull(); });
        },
        [&](TFieldValue *values) {
            for (const TStagedMove &move : moves) {
                TFieldValue &staged = values[move.TmpField];
                if (move.TimeField >= 0 && !staged.IsNull())
                    values[move.TimeField] = std::move(staged);
                staged = TFieldValue();
            }
        });
}

void TSrtSubTitleDataTable::DiscardTmpTimes()
{
    Cancel();
    MoveTmpTime({{SrtTable::FieldTmpTimeFrom, -1}, {SrtTable::FieldTmpTimeTo, -1}});
}

void TSrtSubTitleDataTable::StageTimes(const TRecNoList &recNos, int tmpField, const TStage &stage)
{
    constexpr qint32 LongestShortForm = 99;   // hours that HH:MM:SS,mmm holds
    TSrtTimeManager staged;
    ChangeListedInPlace(recNos, [&](TFieldValue *values) {
        stage(values, staged);
        // The text of a shorter time is the form a value keeps as milliseconds; a longer one
        // is written out and cut to the field as any text is.
        values[tmpField] = staged.Hour() <= LongestShortForm ? TFieldValue::FromTimeMs(staged.TotalMilliSeconds())
                                                              : TextValue(tmpField, staged.ToString());
    });
}

void TSrtSubTitleDataTable::ChangeContents(const TRecNoList &recNos, const std::function<QString(const QString &text)> &change)
{
    ChangeListedInPlace(recNos, [&](TFieldValue *values) {
        TFieldValue &content = values[SrtTable::FieldContent];
        content = TextValue(SrtTable::FieldContent, change(content.Text()));
    });
}

void TSrtSubTitleDataTable::MoveTmpTimeFromToTimeFrom()
{
    MoveTmpTime({{SrtTable::FieldTmpTimeFrom, SrtTable::FieldTimeFrom}});
}

void TSrtSubTitleDataTable::MoveTmpTimeToToTimeTo()
{
    MoveTmpTime({{SrtTable::FieldTmpTimeTo, SrtTable::FieldTimeTo}});
}

void TSrtSubTitleDataTable::MoveTmpTimeToTime()
{
    // Both at once, in one pass: the result is that of the start times first, then the ends.
    MoveTmpTime({{SrtTable::FieldTmpTimeFrom, SrtTable::FieldTimeFrom}, {SrtTable::FieldTmpTimeTo, SrtTable::FieldTimeTo}});
}

qint32 TSrtSubTitleDataTable::CurrentNo() { return Fields(SrtTable::FieldNo).AsInteger(); }
void TSrtSubTitleDataTable::SetCurrentNo(qint32 no) { Fields(SrtTable::FieldNo).SetAsInteger(no); }
QString TSrtSubTitleDataTable::CurrentNoString() { return Fields(SrtTable::FieldNo).AsString(); }
QString TSrtSubTitleDataTable::CurrentTimeFrom() { return Fields(SrtTable::FieldTimeFrom).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTimeFrom(const QString &time) { Fields(SrtTable::FieldTimeFrom).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentTimeTo() { return Fields(SrtTable::FieldTimeTo).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTimeTo(const QString &time) { Fields(SrtTable::FieldTimeTo).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentContent() { return Fields(SrtTable::FieldContent).AsString(); }
void TSrtSubTitleDataTable::SetCurrentContent(const QString &content) { Fields(SrtTable::FieldContent).SetAsString(content); }
int TSrtSubTitleDataTable::CurrentContentLength() { return static_cast<int>(Fields(SrtTable::FieldContent).Text().size()); }
QString TSrtSubTitleDataTable::CurrentTmpTimeFrom() { return Fields(SrtTable::FieldTmpTimeFrom).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTmpTimeFrom(const QString &time) { Fields(SrtTable::FieldTmpTimeFrom).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentTmpTimeTo() { return Fields(SrtTable::FieldTmpTimeTo).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTmpTimeTo(const QString &time) { Fields(SrtTable::FieldTmpTimeTo).SetAsString(time); }
