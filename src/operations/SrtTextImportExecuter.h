#pragma once

#include "operations/SrtActionExecuter.h"
#include "operations/SrtAddRecordExecuter.h"

#include <optional>

// Cuts a text at every occurrence of a separator and appends one subtitle per piece, all at
// time zero for the user to time afterwards, or one after another from a start time, each
// lasting the new-subtitle duration with the gap between them.
class TSrtTextImportExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    const QString &Text() const { return FText; }
    void SetText(const QString &text) { FText = text; }
    const QString &Separator() const { return FSeparator; }
    void SetSeparator(const QString &separator) { FSeparator = separator; }
    // Without a start the pieces are all at time zero.
    void SetSequence(std::optional<int> startMs, const TNewRecordTiming &timing)
    {
        FStartMs = startMs;
        FTiming = timing;
    }

    // A separator at the very end adds no empty piece; one at the start, or two in a row,
    // add a piece with no text. An empty separator keeps the whole text as one piece.
    void ImportText();

private:
    void AddPiece(const QString &content);

    QString FText;
    QString FSeparator;
    std::optional<int> FStartMs;
    TNewRecordTiming FTiming;
};
