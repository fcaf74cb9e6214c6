#pragma once

#include "operations/SrtActionExecuter.h"

// Deletes the listed subtitles that have no text, or, when asked, only white space (code
// U+0020 and below, line breaks included).
class TSrtDeleteEmptyExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    bool IncludeWhiteSpace() const { return FIncludeWhiteSpace; }
    void SetIncludeWhiteSpace(bool include) { FIncludeWhiteSpace = include; }

    void DeleteEmptySubTitle();

private:
    bool IsEmpty(QStringView text) const;

    const TRecNoList *FRecNos = &NoRecords;
    bool FIncludeWhiteSpace = false;
};
