#pragma once

#include "core/LineList.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// One line of a script taken apart: a "Format" line into its column names, an event line
// into the values of its columns.
//
// An event line is kept as positions in the line list it came from; Title and Values are
// made from them only when asked for. The event reader asks for a few values per line, as
// strings that share the list's text, so reading a large script copies no text.
class TSsaDataTableRecord {
public:
    TSsaDataTableRecord() = default;
    // A copy would still read from the original's line.
    TSsaDataTableRecord(const TSsaDataTableRecord &) = delete;
    TSsaDataTableRecord &operator=(const TSsaDataTableRecord &) = delete;

    const QString &Title() const;
    void SetTitle(const QString &title);
    // Position 0 is the title again, then the values in order.
    const QStringList &Values() const;
    void SetValues(const QStringList &values);
    const QString &Content() const { return FContent; }
    void SetContent(const QString &content) { FContent = content; }

    // Every piece between commas, trimmed; the first ":" counts as a comma. False, with
    // Title and Values empty, for a line without ":", which is no header line.
    bool ParseAsHeader(const QString &line);
    // Exactly columnCount values (at least the title): all but the last end at a comma and
    // are trimmed, the last one keeps the rest of the line as it is, commas and all. False,
    // with Title and Values empty, for a line without ":", which is no event line.
    bool ParseAsContent(const QString &line, int columnCount);
    // The same for a line of the list, which must stay unchanged while the record is read.
    bool ParseAsContent(const TLineList &lines, int index, int columnCount);
    // The same for a piece of the list's text, such as a line of it trimmed.
    bool ParseAsContent(const TLineList &source, QStringView line, int columnCount);

    // The value at the position, or an empty text past the end.
    const QString &getFields(int position) const;

    // The same as Title and getFields, without making strings.
    QStringView TitleView() const { return FStale ? Piece(FPieces.front()) : QStringView(FTitle); }
    QStringView FieldView(int position) const { return FStale ? PieceOf(position) : QStringView(getFields(position)); }
    // A piece of a value as a string that shares the text it was read from.
    QString SharedField(QStringView part) const { return FStale ? FSource->SharedString(part) : part.toString(); }
    // An event's text as a table holds it: every "\N" a line break. Shares the text it was
    // read from when there is none.
    QString SharedFieldWithLineBreaks(QStringView part) const;

private:
    struct TPiece {
        qsizetype Start;
        qsizetype Length;
    };
    void Reset();
    void Materialize() const;
    QStringView Piece(const TPiece &piece) const { return FLine.sliced(piece.Start, piece.Length); }
    QStringView PieceOf(int position) const
    {
        if (position == FValueCount - 1)
            return Piece(FLast);
        return position >= 0 && size_t(position) + 1 < FPieces.size() ? Piece(FPieces[position + 1]) : QStringView();
    }

    // The parsed event line: its pieces within the source list's line, the title first,
    // then the values up to the last comma found. The values after them are empty but the
    // last, which is held apart, so a "Format" line of very many columns costs nothing on
    // lines that have few.
    const TLineList *FSource = nullptr;
    QStringView FLine;
    std::vector<TPiece> FPieces;
    TPiece FLast{0, 0};
    int FValueCount = 0;
    TLineList FOwnLine;   // the source of a line given as a string

    mutable QString FTitle;
    mutable QStringList FValues;
    mutable bool FStale = false;   // Title and Values are yet to be made from the pieces
    QString FContent;
};
