#pragma once

#include "operations/SrtActionExecuter.h"

// Combines the listed subtitles into the first of them: it keeps its number and start time,
// takes the end time of the last listed one and the texts of all, in list order, empty texts
// left out, joined by a separator. The others are deleted.
class TSrtCombineExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    // Ascending record numbers.
    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }

    // The texts follow each other directly.
    void CombineSingleLine();
    // A line break goes between two texts.
    void CombineMultiLine();

private:
    void Combine();

    const TRecNoList *FRecNos = &NoRecords;
    QString FSeparator;
};
