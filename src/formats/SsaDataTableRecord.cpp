/*
 * Takes a script line apart in two ways. ParseAsHeader splits a "Format" line at once into owned
 * strings, while ParseAsContent only records piece offsets into a line of a source list and marks
 * the record stale. Title, Values and getFields call Materialize, which turns those pieces into
 * strings sharing the source list's text. The source list must stay unchanged from parsing until
 * the last read, and each parse starts with Reset, so nothing carries over from the previous line.
 */
#include "formats/SsaDataTableRecord.h"

#include "formats/SsaText.h"

#include <algorithm>

namespace {

// A lasting empty string, so getFields can return a reference for positions out of range.
const QString &EmptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

void TSsaDataTableRecord::Reset()
{
    FSource = nullptr;
    FLine = QStringView();
    FPieces.clear();
    FLast = TPiece{0, 0};
    FValueCount = 0;
    FTitle.clear();
    FValues.clear();
    FStale = false;
}

const QString &TSsaDataTableRecord::Title() const
{
    Materialize();
    return FTitle;
}

void TSsaDataTableRecord::SetTitle(const QString &title)
{
    // Materialize first: a stale record would otherwise rebuild FTitle from its pieces later and
    // drop this title.
    Materialize();
    FTitle = title;
}

const QStringList &TSsaDataTableRecord::Values() const
{
    Materialize();
    return FValues;
}

void TSsaDataTableRecord::SetValues(const QStringList &values)
{
    Materialize();
    FValues = values;
}

bool TSsaDataTableRecord::ParseAsHeader(const QString &line)
{
    FContent = line;
    Reset();
    const QStringView trimmed = SsaText::TrimmedBlanks(line);
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon < 0)
        return false;
    qsizetype start = 0;
    // Runs one past the end so the last piece is taken too; only the first colon splits, e.g.
    // "Format: Start, End" gives Format, Start and End.
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i == trimmed.size() || i == colon || trimmed[i] == u',') {
            FValues.append(SsaText::TrimmedBlanks(trimmed.sliced(start, i - start)).toString());
            start = i + 1;
        }
    }
    FTitle = FValues.front();
    return true;
}

bool TSsaDataTableRecord::ParseAsContent(const QString &line, int columnCount)
{
    FOwnLine.Clear();
    // Held in the record's own list, so the pieces point into text the record keeps.
    FOwnLine.Append(line);
    return ParseAsContent(FOwnLine, 0, columnCount);
}

bool TSsaDataTableRecord::ParseAsContent(const TLineList &lines, int index, int columnCount)
{
    return ParseAsContent(lines, lines.Line(index), columnCount);
}

bool TSsaDataTableRecord::ParseAsContent(const TLineList &source, QStringView line, int columnCount)
{
    Reset();
    // Plain loops rather than the library's searches: event lines are short, and these
    // run for every line of a script.
    qsizetype begin = 0;
    while (begin < line.size() && SsaText::IsBlank(line[begin]))
        ++begin;
    qsizetype colon = begin;
    while (colon < line.size() && line[colon] != u':')
        ++colon;
    if (colon == line.size())
        return false;
    FSource = &source;
    FLine = line;
    FStale = true;
    // At least one value, the title, even when no column count is known.
    FValueCount = std::max(columnCount, 1);
    const QStringView title = SsaText::TrimmedBlanks(line.sliced(begin, colon - begin));
    FPieces.push_back(TPiece{title.data() - line.data(), title.size()});
    // Without a "Format" line there are no columns, yet position 0 is still the event's kind.
    if (columnCount <= 1) {
        FLast = FPieces.front();
        return true;
    }
    const char16_t *text = line.utf16();
    qsizetype start = begin;
    // E.g. "Dialogue: 0,a,b,c" with three columns: the colon ends position 0 as "Dialogue", the
    // next comma ends position 1 as "0", and FLast keeps "a,b,c".
    for (int item = 0; item + 1 < FValueCount; ++item) {
        // The colon counts as a comma; only a value that begins before it can end at it.
        const qsizetype end = start <= colon ? colon : line.size();
        qsizetype comma = start;
        while (comma < end && text[comma] != u',')
            ++comma;
        if (comma == line.size())
            break;   // no comma left: the values up to the last are empty
        const QStringView value = SsaText::TrimmedBlanks(line.sliced(start, comma - start));
        FPieces.push_back(TPiece{value.data() - line.data(), value.size()});
        start = comma + 1;
    }
    FLast = TPiece{start, line.size() - start};
    return true;
}

void TSsaDataTableRecord::Materialize() const
{
    if (!FStale)
        return;
    // Runs once after each parse; header records and setters leave FStale false, so their strings
    // stay as set.
    FTitle = FSource->SharedString(Piece(FPieces.front()));
    FValues.clear();
    FValues.reserve(FValueCount);
    for (int position = 0; position < FValueCount; ++position)
        FValues.append(FSource->SharedString(PieceOf(position)));
    FStale = false;
}

const QString &TSsaDataTableRecord::getFields(int position) const
{
    Materialize();
    if (position < 0 || position >= FValues.size())
        return EmptyText();
    return FValues[position];
}

QString TSsaDataTableRecord::SharedFieldWithLineBreaks(QStringView part) const
{
    // Only a text holding the escape gets a new string, rewritten from the first escape found on.
    const qsizetype first = SsaText::IndexOfEscape(part, u'N');
    if (first < 0)
        return SharedField(part);
    return SsaText::EscapesToLineBreaks(part, u'N', first);
}
