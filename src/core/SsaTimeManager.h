#pragma once

#include "core/TimeManager.h"

// A time in the SSA form H:MM:SS.cc, which keeps only hundredths of a second.
class TSsaTimeManager : public TTimeManager {
public:
    // Hundredths are cut, not rounded: 999 ms prints as .99.
    QString ToString() const override;

    // Tolerant like the SRT form, but only "." ends the seconds and only two
    // fraction digits count: ".5" and ".50" are 500 ms, ".05" is 50 ms.
    void Parse(QStringView text) override;
};
