/*
 * Reads a text's line-break style with Of and puts it back on CR LF text with Apply.
 */
#include "formats/LineStyle.h"

TLineStyle TLineStyle::Of(QStringView text)
{
    TBreak lineBreak = CrLf;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            lineBreak = Lf;
            break;
        }
        if (text[i] == u'\r') {
            // Only the first break decides: a text "a", CR LF, "b", LF, "c" counts as CR LF.
            lineBreak = i + 1 < text.size() && text[i + 1] == u'\n' ? CrLf : Cr;
            break;
        }
    }
    const bool finalBreak = text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r');
    return TLineStyle(lineBreak, finalBreak);
}

QStringView TLineStyle::BreakText() const
{
    switch (FBreak) {
    case Lf: return u"\n";
    case Cr: return u"\r";
    case CrLf: break;
    }
    return u"\r\n";
}

QString TLineStyle::Apply(QString text) const
{
    const bool keepFinalBreak = FFinalBreak || EndsWithEmptyLine(text);
    // Apply's input uses CR LF, so in that style nothing is replaced.
    if (FBreak != CrLf)
        text.replace(QStringLiteral("\r\n"), BreakText().toString());
    // Only one break is chopped, and it is kept when the last line is empty.
    if (!keepFinalBreak && text.endsWith(BreakText()))
        text.chop(BreakText().size());
    return text;
}

bool TLineStyle::EndsWithEmptyLine(QStringView text)
{
    return text == u"\r\n" || text.endsWith(u"\r\n\r\n");
}
