#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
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

    int Count() const { return static_cast<int>(FSpans.size()); }
    bool IsEmpty() const { return FSpans.empty(); }
    // A view into the list's text; valid until the list is changed.
    QStringView Line(int index) const
    {
        const TSpan &span = FSpans[index];
        return QStringView(FText).sliced(span.Start, span.Length);
    }
    QString LineString(int index) const { return Line(index).toString(); }

    void Clear();
    void Reserve(int lines, qsizetype characters);
    void Append(QStringView line);
    // Appends one line made of the parts, without building it first.
    void Append(std::initializer_list<QStringView> parts);
    void AppendEmpty() { Append(QStringView()); }

    // Every line followed by CR LF. Costs nothing when the lines were appended or read
    // with CR LF breaks: the list's own text is returned.
    QString Text() const;
    // Replaces the lines by those of the text, split at its line breaks, starting at `from`.
    // Throws EFormatError for a text of 4 G characters or more.
    void SetText(const QString &text, qsizetype from = 0);
    // The same as SetText(other.Text(), from), sharing the other's text and, when its lines
    // hold no breaks of their own, its line positions too instead of scanning again.
    void SetText(const TLineList &other, qsizetype from = 0);

    QStringList ToStringList() const;
    void Assign(const QStringList &lines);

    static bool HasLineBreak(QStringView text);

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
};
