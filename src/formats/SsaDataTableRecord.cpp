#include "formats/SsaDataTableRecord.h"

#include "core/LineList.h"
#include "formats/SsaText.h"

#include <algorithm>

namespace {

const QString &EmptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

void TSsaDataTableRecord::Reset()
{
    FTitle.clear();
    FValues.clear();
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
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i == trimmed.size() || i == colon || trimmed[i] == u',') {
            FValues.append(SsaText::TrimmedBlanks(trimmed.sliced(start, i - start)).toString());
            start = i + 1;
        }
    }
    FTitle = FValues.front();
    return true;
}

template <typename TMakeString>
bool TSsaDataTableRecord::ParseContentLine(QStringView line, int columnCount, TMakeString makeString)
{
    const QStringView text = SsaText::LeftTrimmedBlanks(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        Reset();
        return false;
    }
    FTitle = makeString(SsaText::TrimmedBlanks(text.first(colon)));
    // Filled in place: one list serves every line of a script without new allocations.
    FValues.resize(std::max(columnCount, 1));
    qsizetype start = 0;
    bool commaLeft = true;
    for (int item = 0; item + 1 < columnCount; ++item) {
        qsizetype comma = start;
        while (commaLeft && comma < text.size() && text[comma] != u',' && comma != colon)
            ++comma;
        commaLeft = commaLeft && comma < text.size();
        if (!commaLeft) {
            FValues[item] = QString();
            continue;
        }
        FValues[item] = makeString(SsaText::TrimmedBlanks(text.sliced(start, comma - start)));
        start = comma + 1;
    }
    if (columnCount >= 1)
        FValues[columnCount - 1] = makeString(text.sliced(start));
    // Without a "Format" line there are no columns, yet position 0 is still the event's kind.
    if (columnCount <= 1)
        FValues[0] = FTitle;
    return true;
}

bool TSsaDataTableRecord::ParseAsContent(const QString &line, int columnCount)
{
    return ParseContentLine(line, columnCount, [](QStringView piece) { return piece.toString(); });
}

bool TSsaDataTableRecord::ParseAsContent(const TLineList &lines, int index, int columnCount)
{
    return ParseContentLine(lines.Line(index), columnCount,
                            [&lines](QStringView piece) { return lines.SharedString(piece); });
}

const QString &TSsaDataTableRecord::getFields(int position) const
{
    if (position < 0 || position >= FValues.size())
        return EmptyText();
    return FValues[position];
}
