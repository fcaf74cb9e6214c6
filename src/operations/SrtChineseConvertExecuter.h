#pragma once

#include "operations/OperationOptions.h"
#include "operations/SrtActionExecuter.h"
#include "operations/TextChange.h"

#include <QList>

// Converts the texts of the listed records between simplified and traditional Chinese. Only
// records whose text changes are posted, so converting text that is already in the target
// form changes nothing and records no step.
class TSrtChineseConvertExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    TChineseConversion Conversion() const { return FConversion; }
    void SetConversion(TChineseConversion conversion) { FConversion = conversion; }
    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }

    void ConvertChinese();
    // The first `maxCount` listed records the conversion would change, in list order; looks
    // at no more than `maxExamined` records, so a preview of a large file stays quick.
    QList<TTextChange> PreviewChanges(int maxCount, int maxExamined) const;

private:
    TChineseConversion FConversion = ccSimplifiedToTraditional;
    const TRecNoList *FRecNos = &NoRecords;
};
