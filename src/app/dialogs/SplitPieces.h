#pragma once

#include <QString>
#include <QStringList>

// The state of the split dialog: the pieces cut off so far, in order, and the source text not
// cut yet. The pieces followed by the source always make up the text last given to SetText:
// a cut moves a beginning of the source to the end of the pieces, a removal moves the last
// piece back to the front of the source. Lengths count UTF-16 code units, a CR LF two.
class TSplitPieces {
public:
    const QString &Source() const { return FSource; }
    const QStringList &Pieces() const { return FPieces; }
    // Starts again on the text, with no pieces.
    void SetText(const QString &text);

    // Cuts off the source up to and including the first `separator`, or all of it when there
    // is none (an empty separator is never found). Nothing when the source is empty.
    void CutAt(const QString &separator);
    // Cuts at every `separator` until the source is empty.
    void CutAllAt(const QString &separator);
    // Cuts off the first `count` characters; nothing for 0 or less.
    void CutFirst(qsizetype count);
    // Puts the last piece back in front of the source; nothing without pieces.
    void RemoveLast();
    void RemoveAll();

    // The pieces and then the source, unless it is empty.
    QStringList Result() const;

private:
    QString FSource;
    QStringList FPieces;
};
