#include "core/SrtSubTitleDataTable.h"

#include "core/TableGuards.h"
#include "core/TextLineBreaks.h"

#include <QStringBuilder>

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

// A decimal integer as the number line of a block must be: leading blanks and a sign are
// allowed, nothing may follow the digits, and the value must fit in 32 bits.
bool ToSrtInteger(QStringView text, qint32 &value)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return false;
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        result = result * 10 + (c - u'0');
        if (result > qint64(2147483648))
            return false;
    }
    if (negative)
        result = -result;
    if (result > 2147483647 || result < -qint64(2147483648))
        return false;
    value = static_cast<qint32>(result);
    return true;
}

bool IsTimeLine(QStringView line)
{
    return line.contains(u':') && (line.contains(u',') || line.contains(u'.'))
        && line.contains(SrtTable::Arrow);
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// HH:MM:SS,mmm with minutes and seconds below 60 reads and prints back unchanged.
bool IsCanonicalTime(QStringView text)
{
    if (text.size() != 12 || text[2] != u':' || text[5] != u':' || text[8] != u',')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (!IsDigit(text[i]))
            return false;
    return text[3] <= u'5' && text[6] <= u'5';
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

void TSrtSubTitleDataTable::DoAfterInsert()
{
    Fields(SrtTable::FieldNo).SetAsInteger(RecordCount() + 1);
    Fields(SrtTable::FieldTimeFrom).SetAsString(SrtTable::ZeroTime);
    Fields(SrtTable::FieldTimeTo).SetAsString(SrtTable::ZeroTime);
}

// ---------------------------------------------------------------------------------------
// Reader

QStringList TSrtSubTitleDataTable::PrepareLines(const QStringList &lines)
{
    const bool breaksInside = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return TextLineBreaks::HasLineBreak(line);
    });
    if (breaksInside) {
        // Lines that carry breaks of their own are cut again at every break.
        const QString text = TextLineBreaks::Join(lines);
        qsizetype start = 0;
        while (start < text.size() && IsControlOrBlank(text[start]))
            ++start;
        return TextLineBreaks::Split(QStringView(text).sliced(start));
    }
    // Without breaks inside the lines, dropping the leading blanks and control characters of
    // the joined text is dropping the leading blank lines and the start of the first other one.
    qsizetype first = 0;
    while (first < lines.size() && IsBlank(lines[first]))
        ++first;
    QStringList prepared = lines.mid(first);
    if (!prepared.isEmpty()) {
        const QString &head = std::as_const(prepared).first();
        qsizetype start = 0;
        while (start < head.size() && IsControlOrBlank(head[start]))
            ++start;
        // Only a head that needs cutting detaches the list from the caller's lines.
        if (start > 0)
            prepared.first().remove(0, start);
    }
    return prepared;
}

QList<TSrtSubTitleDataTable::TBlock> TSrtSubTitleDataTable::SplitIntoBlocks(const QStringList &lines)
{
    QList<TBlock> blocks;
    TBlock current;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        qint32 number = 0;
        const bool separator = IsBlank(lines[i]) && i + 2 < count && ToSrtInteger(lines[i + 1], number)
                            && IsTimeLine(lines[i + 2]);
        if (separator) {
            blocks.append(current);
            current = TBlock{i + 1, 0};
            continue;
        }
        if (current.Count == 0)
            current.First = i;
        ++current.Count;
    }
    blocks.append(current);
    return blocks;
}

QString TSrtSubTitleDataTable::NormalizedTime(QStringView text)
{
    if (IsCanonicalTime(text))
        return text.toString();
    timeMan->Parse(text);
    return timeMan->ToString();
}

bool TSrtSubTitleDataTable::ReadBlock(const QStringList &lines, TBlock block, SrtRecord &record)
{
    using namespace SrtTable;
    if (block.Count < 2)
        return false;
    record.Id = 0;
    ToSrtInteger(lines[block.First + LineNo], record.Id);

    const QStringView timeLine = lines[block.First + LineTime];
    const qsizetype arrow = timeLine.indexOf(Arrow);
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
    } else if (textLines == 1) {
        record.Content = lines[block.First + LineFirstText];
    } else {
        record.Content = lines.mid(block.First + LineFirstText, textLines).join(LineBreak);
    }
    return true;
}

void TSrtSubTitleDataTable::ParseContent(const QStringList &lines)
{
    FTextContent = PrepareLines(lines);
    const QList<TBlock> blocks = SplitIntoBlocks(FTextContent);

    using namespace SrtTable;
    Clear();
    ReserveRecords(static_cast<int>(blocks.size()));
    TControlsDisabled controls(*this);
    TIndexDisabled unsorted(*this);
    // Each record goes into the table as soon as it is read; nothing observes the table
    // in between, and no second copy of every record is made.
    SrtRecord record;
    for (const TBlock &block : blocks) {
        if (!ReadBlock(FTextContent, block, record))
            continue;
        Append();
        Fields(FieldNo).SetAsInteger(record.Id);
        Fields(FieldTimeFrom).SetAsString(record.TimeFrom);
        Fields(FieldTimeTo).SetAsString(record.TimeTo);
        Fields(FieldContent).SetAsString(record.Content);
        Post();
    }
}

// ---------------------------------------------------------------------------------------
// Writer

void TSrtSubTitleDataTable::SerializeContent()
{
    using namespace SrtTable;
    FTextContent.clear();
    TControlsDisabled controls(*this);
    TPositionRemembered position(*this);
    FTextContent.reserve(RecordCount() * 4);
    const QString arrow = QLatin1Char(' ') + Arrow + QLatin1Char(' ');
    for (First(); !Eof(); Next()) {
        if (RecNo() > 1)
            FTextContent.append(QString());
        FTextContent.append(CurrentNoString());
        FTextContent.append(CurrentTimeFrom() % arrow % CurrentTimeTo());
        FTextContent.append(CurrentContent());
    }
}

// ---------------------------------------------------------------------------------------
// Staged times

void TSrtSubTitleDataTable::MoveTmpTime(int tmpField, const QString &tmpFieldName, int timeField)
{
    if (State() == TDataSetState::dsBrowse && RecordCount() > 0 && !Fields(tmpField).IsNull()) {
        Edit();
        Fields(timeField).SetAsString(Fields(tmpField).AsString());
        Fields(tmpField).Clear();
        Post();
    }
    const TBookmark current = GetBookmark();
    {
        TFilterBackedUp filter(*this);
        SetFilter(tmpFieldName + QStringLiteral(" IS NOT NULL"));
        SetFiltered(true);
        TIndexDisabled unsorted(*this);
        // Each post takes the record out of the filtered view, so there is no Next.
        First();
        while (!Eof()) {
            Edit();
            Fields(timeField).SetAsString(Fields(tmpField).AsString());
            Fields(tmpField).Clear();
            Post();
        }
    }
    TryGotoBookmark(current);
}

void TSrtSubTitleDataTable::MoveTmpTimeFromToTimeFrom()
{
    MoveTmpTime(SrtTable::FieldTmpTimeFrom, SrtTable::FieldNameTmpTimeFrom, SrtTable::FieldTimeFrom);
}

void TSrtSubTitleDataTable::MoveTmpTimeToToTimeTo()
{
    MoveTmpTime(SrtTable::FieldTmpTimeTo, SrtTable::FieldNameTmpTimeTo, SrtTable::FieldTimeTo);
}

void TSrtSubTitleDataTable::MoveTmpTimeToTime()
{
    MoveTmpTimeFromToTimeFrom();
    MoveTmpTimeToToTimeTo();
}

// ---------------------------------------------------------------------------------------
// Current record

qint32 TSrtSubTitleDataTable::CurrentNo() { return Fields(SrtTable::FieldNo).AsInteger(); }
void TSrtSubTitleDataTable::SetCurrentNo(qint32 no) { Fields(SrtTable::FieldNo).SetAsInteger(no); }
QString TSrtSubTitleDataTable::CurrentNoString() { return Fields(SrtTable::FieldNo).AsString(); }
QString TSrtSubTitleDataTable::CurrentTimeFrom() { return Fields(SrtTable::FieldTimeFrom).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTimeFrom(const QString &time) { Fields(SrtTable::FieldTimeFrom).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentTimeTo() { return Fields(SrtTable::FieldTimeTo).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTimeTo(const QString &time) { Fields(SrtTable::FieldTimeTo).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentContent() { return Fields(SrtTable::FieldContent).AsString(); }
void TSrtSubTitleDataTable::SetCurrentContent(const QString &content) { Fields(SrtTable::FieldContent).SetAsString(content); }
int TSrtSubTitleDataTable::CurrentContentLength() { return static_cast<int>(CurrentContent().size()); }
QString TSrtSubTitleDataTable::CurrentTmpTimeFrom() { return Fields(SrtTable::FieldTmpTimeFrom).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTmpTimeFrom(const QString &time) { Fields(SrtTable::FieldTmpTimeFrom).SetAsString(time); }
QString TSrtSubTitleDataTable::CurrentTmpTimeTo() { return Fields(SrtTable::FieldTmpTimeTo).AsString(); }
void TSrtSubTitleDataTable::SetCurrentTmpTimeTo(const QString &time) { Fields(SrtTable::FieldTmpTimeTo).SetAsString(time); }
