#pragma once

#include "operations/SrtAffixExecuterBase.h"

// Puts the prefix before the first line and the postfix after the last line of each text.
class TSrtAffixAddExecuter : public TSrtAffixExecuterBase {
public:
    using TSrtAffixExecuterBase::TSrtAffixExecuterBase;

    void AddAffix();
};
