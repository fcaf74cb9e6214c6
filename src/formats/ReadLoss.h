#pragma once

#include <QString>

class TTextEncoding;

// What reading a file as text could not keep, and where; lines count from 1, 0 means none.
struct TReadLoss {
    // Lines holding bytes the encoding does not read, or reads into text that would be
    // written back as other bytes.
    int UndecodableLines = 0;
    int FirstUndecodableLine = 0;
    // NUL characters, taken out of the text.
    int NulCount = 0;
    int FirstNulLine = 0;
    // The line of a character cut off by the end of the file; the piece is dropped.
    int TruncatedLine = 0;

    bool IsLossless() const { return UndecodableLines == 0 && NulCount == 0 && TruncatedLine == 0; }
    // How much was lost, for choosing between encodings: lines that read wrongly.
    int Weight() const { return UndecodableLines + (TruncatedLine > 0 ? 1 : 0); }
    // One clause per kind of loss, for the user; empty when nothing was lost.
    QString Description(const TTextEncoding &encoding) const;
};
