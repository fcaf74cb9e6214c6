#include "formats/SsaDataTableRecord.h"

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
    FSource = nullptr;
    FLine = QStringView();
    FPieces.clear();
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
    FOwnLine.Append(line);
    return ParseAsContent(FOwnLine, 0, columnCount);
}

bool TSsaDataTableRecord::ParseAsContent(const TLineList &lines, int index, int columnCount)
{
    Reset();
    const QStringView line = lines.Line(index);
    const QStringView text = SsaText::LeftTrimmedBlanks(line);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return false;
    FSource = &lines;
    FLine = line;
    const qsizetype offset = text.data() - line.data();
    const QStringView title = SsaText::TrimmedBlanks(text.first(colon));
    FPieces.push_back(TPiece{title.data() - line.data(), title.size()});
    // Without a "Format" line there are no columns, yet position 0 is still the event's kind.
    if (columnCount <= 1) {
        FPieces.push_back(FPieces.front());
        FStale = true;
        return true;
    }
    qsizetype start = 0;
    bool commaLeft = true;
    for (int item = 0; item + 1 < columnCount; ++item) {
        qsizetype comma = start;
        while (commaLeft && comma < text.size() && text[comma] != u',' && comma != colon)
            ++comma;
        commaLeft = commaLeft && comma < text.size();
        if (!commaLeft) {
            FPieces.push_back(TPiece{0, 0});
            continue;
        }
        const QStringView value = SsaText::TrimmedBlanks(text.sliced(start, comma - start));
        FPieces.push_back(TPiece{value.data() - line.data(), value.size()});
        start = comma + 1;
    }
    FPieces.push_back(TPiece{offset + start, text.size() - start});
    FStale = true;
    return true;
}

QStringView TSsaDataTableRecord::Piece(const TPiece &piece) const
{
    return FLine.sliced(piece.Start, piece.Length);
}

QStringView TSsaDataTableRecord::TitleView() const
{
    if (FStale)
        return Piece(FPieces.front());
    return FTitle;
}

QStringView TSsaDataTableRecord::FieldView(int position) const
{
    if (FStale)
        return position >= 0 && size_t(position) + 1 < FPieces.size() ? Piece(FPieces[position + 1]) : QStringView();
    return getFields(position);
}

QString TSsaDataTableRecord::SharedField(QStringView part) const
{
    return FStale ? FSource->SharedString(part) : part.toString();
}

QString TSsaDataTableRecord::SharedField(int position) const
{
    if (!FStale)
        return getFields(position);
    return SharedField(FieldView(position));
}

void TSsaDataTableRecord::Materialize() const
{
    if (!FStale)
        return;
    FStale = false;
    FTitle = FSource->SharedString(Piece(FPieces.front()));
    FValues.clear();
    for (size_t i = 1; i < FPieces.size(); ++i)
        FValues.append(FSource->SharedString(Piece(FPieces[i])));
}

const QString &TSsaDataTableRecord::getFields(int position) const
{
    Materialize();
    if (position < 0 || position >= FValues.size())
        return EmptyText();
    return FValues[position];
}
