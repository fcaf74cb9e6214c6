#pragma once

#include "operations/SrtAffixExecuterBase.h"

// Removes one copy of the prefix from the start and of the postfix from the end of each
// text where it stands there.
class TSrtAffixRemoveExecuter : public TSrtAffixExecuterBase {
public:
    using TSrtAffixExecuterBase::TSrtAffixExecuterBase;

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive) { FCaseSensitive = caseSensitive; }

    void RemoveAffix();

private:
    QString Removed(const QString &text) const;
    // Without case sensitivity only the letters A to Z match their small forms.
    bool SameAffix(QStringView part, QStringView affix) const;

    bool FCaseSensitive = false;
};
