#pragma once

#include "operations/SrtActionExecuter.h"

// Deletes a number of characters at the start and at the end of each listed text; a line
// break counts as the characters it is made of.
class TSrtAffixStringDeleteExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    const TRecNoList &RecNos() const { return *FRecNos; }
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    qint32 DeletePrefixLength() const { return FDeletePrefixLength; }
    void SetDeletePrefixLength(qint32 length) { FDeletePrefixLength = length; }
    qint32 DeletePostfixLength() const { return FDeletePostfixLength; }
    void SetDeletePostfixLength(qint32 length) { FDeletePostfixLength = length; }

    void DeleteAffix();

private:
    const TRecNoList *FRecNos = &NoRecords;
    qint32 FDeletePrefixLength = 0;
    qint32 FDeletePostfixLength = 0;
};
