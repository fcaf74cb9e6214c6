/*
 * Implements the split state's moves. Each one takes a beginning of FSource onto the end of
 * FPieces, or the last piece back to the front, so the pieces and the source joined always give
 * the text last set.
 */
#include "app/dialogs/SplitPieces.h"

void TSplitPieces::SetText(const QString &text)
{
    FSource = text;
    FPieces.clear();
}

void TSplitPieces::CutAt(const QString &separator)
{
    if (FSource.isEmpty())
        return;
    const qsizetype at = separator.isEmpty() ? -1 : FSource.indexOf(separator);
    // The separator stays with the piece before it: "a,b" cut at "," gives the piece "a," and
    // leaves "b".
    CutFirst(at < 0 ? FSource.size() : at + separator.size());
}

void TSplitPieces::CutAllAt(const QString &separator)
{
    // Ends, because each CutAt on a non-empty source removes at least one character.
    while (!FSource.isEmpty())
        CutAt(separator);
}

void TSplitPieces::CutFirst(qsizetype count)
{
    if (count <= 0)
        return;
    FPieces << FSource.left(count);
    FSource.remove(0, count);
}

void TSplitPieces::RemoveLast()
{
    if (FPieces.isEmpty())
        return;
    FSource.prepend(FPieces.takeLast());
}

void TSplitPieces::RemoveAll()
{
    while (!FPieces.isEmpty())
        RemoveLast();
}

QStringList TSplitPieces::Result() const
{
    QStringList result = FPieces;
    if (!FSource.isEmpty())
        result << FSource;
    return result;
}
