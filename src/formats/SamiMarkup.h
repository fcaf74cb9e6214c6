#pragma once

#include <QString>
#include <QStringView>

// The pieces of SAMI's HTML-like markup the SAMI container reads and writes, found by
// scanning rather than by regular expressions: a file holds one SYNC and paragraph per
// subtitle, and these run for every one of them. Names of tags and attributes and the
// character references are matched without regard to case.
namespace SamiMarkup {

// A "<SYNC ...>" tag: where it starts and ends, and the text between the name and the ">".
struct TTag {
    qsizetype Start = -1;
    qsizetype End = -1;
    QStringView Attributes;
    bool Found() const { return Start >= 0; }
};

// The first "<SYNC ...>" from `from` on.
TTag NextSync(QStringView text, qsizetype from);
// The first "<P ...>" from `from` on.
TTag NextParagraph(QStringView text, qsizetype from);

// The value of "Start=ms" among a SYNC's attributes, or nothing (-1).
qint64 StartOf(QStringView attributes);
// The value of "Class=name" among a paragraph's attributes, or an empty view.
QStringView ClassOf(QStringView attributes);

// A paragraph's markup as the table's text: runs of white space become one space, <br> a line
// break (CR LF), character references their characters; <i>, <b>, <u> and <font> stay, other
// tags go; lines are trimmed and the text has no blank lines at its ends.
QString TableText(QStringView markup);
// The markup for a text of the table: "&", "<" and ">" as references but in the tags that
// TableText keeps, line breaks as <br>.
void AppendMarkup(QString &out, QStringView text);

} // namespace SamiMarkup
