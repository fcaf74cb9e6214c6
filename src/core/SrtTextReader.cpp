#include "core/SrtTextReader.h"

#include "core/IntegerText.h"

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
    return std::all_of(line.begin(), line.end(), IsControlOrBlank);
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

TSrtSubTitleDataTable &Emptied(TSrtSubTitleDataTable &table)
{
    table.Clear();
    return table;
}

} // namespace

TSrtTextReader::TSrtTextReader(TSrtSubTitleDataTable &table)
    : FTable(Emptied(table)), FControls(table), FUnsorted(table)
{
}

void TSrtTextReader::Read(QStringView piece)
{
    if (!FStarted) {
        const auto text = std::find_if_not(piece.begin(), piece.end(), IsControlOrBlank);
        if (text == piece.end())
            return;
        FStarted = true;
        piece = piece.sliced(text - piece.begin());
    }
    // The lines kept from the pieces before and this piece, as one text that is split once:
    // copying it whole is much cheaper than appending it line by line.
    QString text;
    const QStringView kept = FLines.IsEmpty() ? QStringView() : FLines.Lines(0, FLines.Count());
    text.reserve(kept.size() + TLineList::CrLf.size() + piece.size());
    if (!FLines.IsEmpty())
        text.append(kept).append(TLineList::CrLf);
    text.append(piece);
    FLines.SetText(text);
    ReadBlocks(false);
}

void TSrtTextReader::Finish()
{
    ReadBlocks(true);
    FLines.Clear();
}

void TSrtTextReader::ReadBlocks(bool last)
{
    const int count = FLines.Count();
    int i = FExamined;
    // Whether a line separates two blocks shows only with the two lines after it.
    for (; i < count && (last || i + 2 < count); ++i) {
        qint32 number = 0;
        const bool separator = IsBlank(FLines.Line(i)) && i + 2 < count && ToSrtInteger(FLines.Line(i + 1), number)
                            && IsTimeLine(FLines.Line(i + 2));
        if (separator) {
            ReadBlock(FBlock);
            FBlock = TBlock{i + 1, 0};
            continue;
        }
        if (FBlock.Count == 0)
            FBlock.First = i;
        ++FBlock.Count;
    }
    FExamined = std::max(i, FExamined);
    if (last) {
        // One blank line at the very end closes the last record; it is not its text. Only a
        // line below the record's time line can be that line, so a short record stays whole.
        if (FBlock.Count > SrtTable::LineFirstText && SrtTable::IsClosingBlankLine(FLines.Line(FBlock.First + FBlock.Count - 1)))
            --FBlock.Count;
        ReadBlock(FBlock);
    }
    else
        DropLinesBefore(FBlock.Count > 0 ? FBlock.First : FExamined);
}

// Keeps only the lines from `line` on, so that a long text is never held whole.
void TSrtTextReader::DropLinesBefore(int line)
{
    if (line <= 0)
        return;
    TLineList rest;
    if (line < FLines.Count())
        rest.SetText(FLines.Lines(line, FLines.Count() - line).toString() + TLineList::CrLf);   // an empty last line stays
    FLines = std::move(rest);
    FBlock.First = std::max(FBlock.First - line, 0);
    FExamined -= line;
}

TFieldValue TSrtTextReader::Time(QStringView text)
{
    // The table keeps such a time as its milliseconds: the text is only looked at, not
    // copied (a value never keeps raw data).
    if (TSrtTimeManager::IsCanonical(text))
        return TFieldValue::FromText(QString::fromRawData(text.data(), text.size()).left(SrtTable::TimeFieldSize));
    FTime.Parse(text);
    return TFieldValue::FromText(FTime.ToString().left(SrtTable::TimeFieldSize));
}

void TSrtTextReader::ReadBlock(TBlock block)
{
    using namespace SrtTable;
    if (block.Count < 2)
        return;
    FRecord.Id = 0;
    ToSrtInteger(FLines.Line(block.First + LineNo), FRecord.Id);

    const QStringView timeLine = FLines.Line(block.First + LineTime);
    const qsizetype arrow = FindArrow(timeLine);
    if (arrow >= 0) {
        FRecord.TimeFrom = Time(TrimControls(timeLine.first(arrow)));
        FRecord.TimeTo = Time(TrimControls(timeLine.sliced(arrow + Arrow.size())));
    } else {
        FRecord.TimeFrom = Time(QStringView());
        FRecord.TimeTo = Time(TrimControls(timeLine.size() > 3 ? timeLine.sliced(3) : QStringView()));
    }

    const int textLines = block.Count - LineFirstText;
    const int first = block.First + LineFirstText;
    FRecord.Content = textLines <= 0 ? QString()
                                     : FArena.Join(textLines, [&](int i) { return FLines.Line(first + i); }, LineBreak);
    FTable.AppendSubTitle(FRecord);
}
