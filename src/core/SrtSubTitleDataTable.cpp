#include "core/SrtSubTitleDataTable.h"

#include "core/IntegerText.h"
#include "core/TableGuards.h"

#include <algorithm>

namespace {

bool IsControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Removes characters of code 32 or below at both ends.
QStringView TrimControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsControlOrBlank(text[begin]))
        ++begin;
    while (end > begin && IsControlOrBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool IsBlank(QStringView line)
{
    for (QChar c : line)
        if (!IsControlOrBlank(c))
            return false;
    return true;
}

// A decimal integer as the number line of a block must be: leading spaces (U+0020 only: a
// tab makes a line of text) and a sign are allowed, nothing may follow the digits, and the
// value must fit in 32 bits.
bool ToSrtInteger(QStringView text, qint32 &value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return IntegerText::ToInt32(text.sliced(i), value);
}

// Position of the first "-->", or -1; a plain loop beats the general search on short lines.
qsizetype FindArrow(QStringView line)
{
    for (qsizetype i = 0; i + 2 < line.size(); ++i) {
        if (line[i] == u'-' && line[i + 1] == u'-' && line[i + 2] == u'>')
            return i;
    }
    return -1;
}

bool IsTimeLine(QStringView line)
{
    bool colon = false;
    bool fraction = false;
    for (QChar c : line) {
        colon = colon || c == u':';
        fraction = fraction || c == u',' || c == u'.';
    }
    return colon && fraction && FindArrow(line) >= 0;
}

} // namespace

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

void TSrtSubTitleDataTable::PrepareLines(const TLineList &lines, TLineList &prepared)
{
    // Join, drop the leading blanks and control characters, split again. The position of
    // the first other character in the joined text is found line by line, without joining:
    // every line stands there followed by CR LF, which are dropped as well.
    qsizetype start = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const QStringView line = lines.Line(i);
        qsizetype offset = 0;
        while (offset < line.size() && IsControlOrBlank(line[offset]))
            ++offset;
        start += offset;
        if (offset < line.size())
            break;
        start += TLineList::CrLf.size();
    }
    prepared.SetText(lines, start);
}

template <typename TFound>
void TSrtSubTitleDataTable::ForEachBlock(const TLineList &lines, TFound found)
{
    TBlock current;
    // Blank lines at the very end of the file close the last record; they are not its text.
    int count = lines.Count();
    while (count > 0 && IsBlank(lines.Line(count - 1)))
        --count;
    for (int i = 0; i < count; ++i) {
        qint32 number = 0;
        const bool separator = IsBlank(lines.Line(i)) && i + 2 < count && ToSrtInteger(lines.Line(i + 1), number)
                            && IsTimeLine(lines.Line(i + 2));
        if (separator) {
            found(current);
            current = TBlock{i + 1, 0};
            continue;
        }
        if (current.Count == 0)
            current.First = i;
        ++current.Count;
    }
    found(current);
}

QString TSrtSubTitleDataTable::NormalizedTime(QStringView text)
{
    if (TSrtTimeManager::IsCanonical(text))
        return FTextContent.SharedString(text);
    timeMan->Parse(text);
    return timeMan->ToString();
}

bool TSrtSubTitleDataTable::ReadBlock(const TLineList &lines, TBlock block, SrtRecord &record)
{
    using namespace SrtTable;
    if (block.Count < 2)
        return false;
    record.Id = 0;
    ToSrtInteger(lines.Line(block.First + LineNo), record.Id);

    const QStringView timeLine = lines.Line(block.First + LineTime);
    const qsizetype arrow = FindArrow(timeLine);
    if (arrow >= 0) {
        record.TimeFrom = NormalizedTime(TrimControls(timeLine.first(arrow)));
        record.TimeTo = NormalizedTime(TrimControls(timeLine.sliced(arrow + Arrow.size())));
    } else {
        record.TimeFrom = NormalizedTime(QStringView());
        record.TimeTo = NormalizedTime(TrimControls(timeLine.size() > 3 ? timeLine.sliced(3) : QStringView()));
    }

    const int textLines = block.Count - LineFirstText;
    if (textLines <= 0) {
        record.Content = QString();
    } else if (textLines == 1 || lines.LinesEndWithCrLf()) {
        record.Content = lines.SharedString(lines.Lines(block.First + LineFirstText, textLines));
    } else {
        // The text lines stand one after the other in the list's text, but their breaks
        // there may be lone CRs or LFs, so they are joined with CR LF here.
        const int first = block.First + LineFirstText;
        qsizetype size = (textLines - 1) * LineBreak.size();
        for (int i = 0; i < textLines; ++i)
            size += lines.Line(first + i).size();
        record.Content = QString(size, Qt::Uninitialized);
        QChar *out = record.Content.data();
        for (int i = 0; i < textLines; ++i) {
            if (i > 0)
                out = std::copy(LineBreak.begin(), LineBreak.end(), out);
            const QStringView line = lines.Line(first + i);
            out = std::copy(line.begin(), line.end(), out);
        }
    }
    return true;
}

void TSrtSubTitleDataTable::ParseContent(const TLineList &lines)
{
    using namespace SrtTable;
    PrepareLines(lines, FTextContent);
    Clear();
    ReserveRecords(FTextContent.Count() / 4 + 1);   // a record has four lines or more
    TControlsDisabled controls(*this);
    TIndexDisabled unsorted(*this);
    // Each record goes into the table as soon as its block is read; nothing observes the
    // table in between, and no list of blocks or records is built first.
    SrtRecord record;
    ForEachBlock(FTextContent, [&](TBlock block) {
        if (ReadBlock(FTextContent, block, record))
            AppendSubTitle(record);
    });
}

void TSrtSubTitleDataTable::AppendSubTitle(SrtRecord &record)
{
    using namespace SrtTable;
    FAppendValues.assign(FieldCount(), TFieldValue());
    FAppendValues[FieldNo] = TFieldValue::FromInteger(record.Id);
    FAppendValues[FieldTimeFrom] = TFieldValue::FromText(record.TimeFrom.left(TimeFieldSize));
    FAppendValues[FieldTimeTo] = TFieldValue::FromText(record.TimeTo.left(TimeFieldSize));
    FAppendValues[FieldContent] = TFieldValue::FromText(std::move(record.Content));
    AppendPosted(FAppendValues);
}

void TSrtSubTitleDataTable::SerializeContent()
{
    using namespace SrtTable;
    FTextContent.Clear();
    TControlsDisabled controls(*this);
    TPositionRemembered position(*this);
    FTextContent.Reserve(RecordCount() * 4, qsizetype(RecordCount()) * 64);
    const QString arrow = QLatin1Char(' ') + Arrow + QLatin1Char(' ');
    First();
    // Read by record number rather than through the cursor: the same records in the same
    // order, without moving the cursor and notifying at every step.
    for (int recNo = 1; recNo <= RecordCount(); ++recNo) {
        const TFieldValue *record = RecordAt(recNo);
        if (recNo > 1)
            FTextContent.AppendEmpty();
        AppendNumberLine(record[FieldNo]);
        FTextContent.Append({record[FieldTimeFrom].Text(), arrow, record[FieldTimeTo].Text()});
        FTextContent.Append(record[FieldContent].Text());
    }
    Last();   // where walking the records with Next would have left the cursor
}

void TSrtSubTitleDataTable::AppendNumberLine(const TFieldValue &no)
{
    if (no.IsNull()) {
        FTextContent.AppendEmpty();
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
    FTextContent.Append(QStringView(out, end - out));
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

int TSrtSubTitleDataTable::ReplaceContents(std::vector<std::optional<QString>> &contents)
{
    size_t next = 0;
    return ChangeAllInPlace(
        [&](const TFieldValue *) { return next < contents.size() && contents[next++].has_value(); },
        [&](TFieldValue *values) {
            values[SrtTable::FieldContent] = TFieldValue::FromText(std::move(*contents[next - 1]));
        });
}

void TSrtSubTitleDataTable::DiscardTmpTimes()
{
    Cancel();
    MoveTmpTime({{SrtTable::FieldTmpTimeFrom, -1}, {SrtTable::FieldTmpTimeTo, -1}});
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
