#pragma once

#include <QString>
#include <QStringView>

// How a file breaks its lines: the break it uses, and whether its last line has one. A file
// is written back with the breaks it was read with, so that an unchanged file saves byte for
// byte and a diff shows only the lines that changed. New files use CR LF, as SRT files do.
class TLineStyle {
public:
    enum TBreak : quint8 { CrLf, Lf, Cr };

    TLineStyle() = default;
    TLineStyle(TBreak lineBreak, bool finalBreak) : FBreak(lineBreak), FFinalBreak(finalBreak) {}

    // The style of a text: its first break (CR LF when it has none) and whether it ends with one.
    // An empty text counts as ending with a break, so that lines added to it get one each.
    static TLineStyle Of(QStringView text);

    TBreak Break() const { return FBreak; }
    bool FinalBreak() const { return FFinalBreak; }
    bool IsCanonical() const { return FBreak == CrLf && FFinalBreak; }
    QStringView BreakText() const;

    // The text, whose lines are each followed by CR LF and hold no break of their own, with
    // this style's breaks.
    QString Apply(QString text) const;
    // Whether such a text's last line is empty. That line keeps its break even in a style
    // without a final break: a break at the very end adds no line, so without its own the
    // empty line would not be there when the text is read again.
    static bool EndsWithEmptyLine(QStringView text);

    bool operator==(const TLineStyle &other) const = default;

private:
    TBreak FBreak = CrLf;
    bool FFinalBreak = true;
};
