#pragma once

#include "operations/SrtActionExecuter.h"

#include <QStringList>

// Replaces the current subtitle by one subtitle per piece of its text, dividing its time span
// among the pieces in proportion to their lengths.
class TSrtSplitExecuter : public TSrtActionExecuter {
public:
    using TSrtActionExecuter::TSrtActionExecuter;

    const QStringList &SplitedSubs() const { return *FSplitedSubs; }
    void SetSplitedSubs(const QStringList &splitedSubs) { FSplitedSubs = &splitedSubs; }

    void SplitCurrent();

private:
    static inline const QStringList NoPieces;

    const QStringList *FSplitedSubs = &NoPieces;
};
