#pragma once

#include <QString>
#include <QStringList>

// Line-break rules shared by every reader and writer: CR LF, a lone CR and a lone LF each
// end a line, a break at the very end adds no empty line, and text is written back with
// CR LF after every line.
namespace TextLineBreaks {

inline const QString CrLf = QStringLiteral("\r\n");

bool HasLineBreak(QStringView text);
// Appends the lines of `text` to `lines`.
void SplitInto(QStringView text, QStringList &lines);
QStringList Split(QStringView text);
// Every line followed by CR LF.
QString Join(const QStringList &lines);

} // namespace TextLineBreaks
