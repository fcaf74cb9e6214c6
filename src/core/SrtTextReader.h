#pragma once

#include "core/LineList.h"
#include "core/SrtSubTitleDataTable.h"
#include "core/SrtTimeManager.h"
#include "core/TableGuards.h"
#include "core/TextArena.h"

// Reads the subtitles of an SRT text into a table, from the text given whole or in pieces as
// a file is read: the records are the same however the text is cut, and no more than the
// lines of the block being read are kept. The table is emptied first and sorted once at the
// end; nothing is shown in between.
//
// The rules: blanks and control characters before the text are skipped; a block ends at a
// blank line followed by a number line and a time line; one blank line at the very end, below
// the last block's time line, closes that block (see SrtTable::IsClosingBlankLine). A block's first line is its number, the second its times, the rest its
// text, joined by CR LF.
class TSrtTextReader {
public:
    explicit TSrtTextReader(TSrtSubTitleDataTable &table);

    // The next piece of the text. Every piece but the last must end with a line break, so
    // that no line and no CR LF is cut in two.
    void Read(QStringView piece);
    // Reads the last block; the table is sorted when the reader goes.
    void Finish();
    // Whether the text held anything but blanks and control characters.
    bool SawText() const { return FStarted; }

private:
    // Consecutive lines of FLines, the separating blank line excluded.
    struct TBlock {
        int First = 0;
        int Count = 0;
    };

    void ReadBlocks(bool last);
    void DropLinesBefore(int line);
    void ReadBlock(TBlock block);
    TFieldValue Time(QStringView text);

    TSrtSubTitleDataTable &FTable;
    TControlsDisabled FControls;
    TIndexDisabled FUnsorted;
    TSrtTimeManager FTime;
    TTextArena FArena;
    TLineList FLines;        // the lines not yet read into a record
    TBlock FBlock;           // the block being read
    int FExamined = 0;       // lines of FLines already placed in a block or taken as separators
    bool FStarted = false;
    SrtRecord FRecord;
};
