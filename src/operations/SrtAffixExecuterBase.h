/*
 * Holds the prefix, postfix and record list shared by the affix executers; the record list is kept
 * by pointer, not copied.
 */
#pragma once

#include "operations/SrtActionExecuter.h"

// Common parameters of adding and removing a prefix and a postfix on the listed subtitles.
class TSrtAffixExecuterBase : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    QString Prefix() const { return FPrefix; }
    void SetPrefix(const QString &prefix) { FPrefix = prefix; }
    QString Postfix() const { return FPostfix; }
    void SetPostfix(const QString &postfix) { FPostfix = postfix; }
    const TRecNoList &RecNos() const { return *FRecNos; }
    // Only the list's address is stored, so the list must outlive every later call that reads it.
    void SetRecNos(const TRecNoList &recNos) { FRecNos = &recNos; }
    // Counted in UTF-16 code units.
    int PrefixLength() const { return static_cast<int>(FPrefix.size()); }
    int PostfixLength() const { return static_cast<int>(FPostfix.size()); }

protected:
    QString FPrefix;
    QString FPostfix;
    const TRecNoList *FRecNos = &NoRecords;
};
