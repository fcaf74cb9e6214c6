/*
 * Splits the stored text at each separator and appends one record per piece. ImportText walks the
 * text and hands each piece to AddPiece, which times the piece when a start is set and advances
 * that start for the next piece.
 */
#include "operations/SrtTextImportExecuter.h"

void TSrtTextImportExecuter::ImportText()
{
    TControlsDisabled controls(Table());
    const qsizetype length = FText.size();
    qsizetype from = 0;
    while (from < length) {
        // An empty separator is treated as never found, so the rest of the text becomes a single
        // piece.
        const qsizetype found = FSeparator.isEmpty() ? -1 : FText.indexOf(FSeparator, from);
        if (found < 0) {
            AddPiece(FText.sliced(from));
            break;
        }
        AddPiece(FText.sliced(from, found - from));
        // A separator at the very end sets from to length, so the loop stops without an empty
        // piece.
        from = found + FSeparator.size();
    }
}

// The after-insert defaults give the number, and the zero times unless a start is set.
void TSrtTextImportExecuter::AddPiece(const QString &content)
{
    TSrtSubTitleDataTable &table = Table();
    table.Append();
    table.SetCurrentContent(content);
    if (FStartMs) {
        const int end = FTiming.EndFor(*FStartMs, std::nullopt);
        TSrtTimeManager time;
        time.SetTotalMilliSeconds(*FStartMs);
        table.SetCurrentTimeFrom(time.ToString());
        time.SetTotalMilliSeconds(end);
        table.SetCurrentTimeTo(time.ToString());
        // The next piece starts one gap after this one ends: if EndFor gives 3000 and the gap is
        // 100, the next piece starts at 3100.
        FStartMs = end + FTiming.GapMs;
    }
    table.Post();
}
