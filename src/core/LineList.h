#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <vector>

// A list of text lines kept as one text with the position of every line in it, rather than
// one string per line. Files of hundreds of thousands of lines are read, parsed, written
// and handed between tables and files without allocating a string for each line.
//
// The line-break rules are those of every reader and writer here: CR LF, a lone CR and a
// lone LF each end a line, a break at the very end adds no empty line, and Text() puts
// CR LF after every line. A line given to Append may itself hold line breaks; it stays one
// line of this list until the list is split again (SetText(Text())).
class TLineList {
public:
    static inline const QString CrLf = QStringLiteral("\r\n");
    // How many records a file writer puts into one piece of lines: as fast as all at once,
    // and small beside a large file.
    static constexpr int PieceRecords = 1024;
    // Hands `write` the lines that `produce` appends, a piece at a time: `produce` calls its
    // flush whenever a piece is ready and at the end, and each flush starts an empty list.
    using TWriteLines = std::function<void(const TLineList &lines)>;
    using TProduceLines = std::function<void(TLineList &lines, const std::function<void()> &flush)>;
    static void WriteInPieces(const TWriteLines &write, const TProduceLines &produce);

    int Count() const { return static_cast<int>(FSpans.size()); }
    bool IsEmpty() const { return FSpans.empty(); }
    // A view into the list's text; valid until the list is changed.
    QStringView Line(int index) const
    {
        const TSpan &span = FSpans[index];
        return QStringView(FText).sliced(span.Start, span.Length);
    }
    QString LineString(int index) const { return Line(index).toString(); }
    // Whether every line in the list's text is followed by CR LF, so that consecutive
    // lines stand joined by CR LF in it (see Lines).
    bool LinesEndWithCrLf() const { return FLinesEndWithCrLf; }
    // Lines first to first + count - 1 as they stand in the list's text, with the breaks
    // between them; they are joined by CR LF when LinesEndWithCrLf is true.
    QStringView Lines(int first, int count) const
    {
        const TSpan &head = FSpans[first];
        const TSpan &tail = FSpans[first + count - 1];
        return QStringView(FText).sliced(head.Start, qsizetype(tail.Start) + tail.Length - head.Start);
    }
    // A string of a piece of the list's text that shares the text's storage instead of
    // copying it; any other view is copied. Reading a file of a hundred thousand subtitles
    // then allocates no string per subtitle. Such a string is not followed by a '\0' in
    // memory, which only QString::utf16() callers that expect one would notice; none here do.
    QString SharedString(QStringView part) const;

    void Clear();
    void Reserve(int lines, qsizetype characters);
    void Append(QStringView line);
    // Appends one line made of the parts, without building it first.
    void Append(std::initializer_list<QStringView> parts);
    void AppendEmpty() { Append(QStringView()); }
    // Appends the lines of the text, split at its line breaks as SetText splits.
    void AppendSplit(QStringView text);
    // Appends every line of the other list, as appending them one by one would, but copies
    // the text in one piece or, into an empty list, shares it.
    void AppendLines(const TLineList &other);

    // Every line followed by CR LF. Costs nothing when the lines were appended or read
    // with CR LF breaks: the list's own text is returned.
    QString Text() const;
    // Text() as it would read after splitting the list again (SetText(Text())): every break,
    // also one inside a line, becomes CR LF. Costs one scan when every break already is one.
    QString SplitText() const;
    // Replaces the lines by those of the text, split at its line breaks, starting at `from`.
    // Throws EFormatError for a text of 4 G characters or more.
    void SetText(const QString &text, qsizetype from = 0);
    // The same as SetText(other.Text(), from), sharing the other's text and, when its lines
    // hold no breaks of their own, its line positions too instead of scanning again.
    void SetText(const TLineList &other, qsizetype from = 0);

    QStringList ToStringList() const;
    void Assign(const QStringList &lines);


    bool operator==(const TLineList &other) const;

private:
    // 32 bits each keep the positions of a long file small; SetText refuses longer texts.
    struct TSpan {
        quint32 Start;
        quint32 Length;
    };

    static void CheckSize(qsizetype size);

    QString FText;
    std::vector<TSpan> FSpans;
    void AppendRaw(qsizetype length);

    // True while every line in FText is followed by exactly CR LF and nothing else is in it.
    bool FCanonical = true;
    // True when no line is known to hold a line break of its own (as after SetText).
    bool FSplit = true;
    // True when every line in FText is followed by CR LF; FCanonical adds that nothing
    // stands before the first line.
    bool FLinesEndWithCrLf = true;
};
