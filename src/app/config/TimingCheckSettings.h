#pragma once

#include "app/config/IniFile.h"
#include "operations/TimingChecks.h"

// The limits of the timing checks and whether the grid shows its duration and reading-speed
// column, under a section of their own, "TimingChecks". Every key is written at each save, so
// the file shows what can be set; a key missing or unreadable takes its default.
class TTimingCheckSettings {
public:
    static const QString SectionName;

    const TTimingLimits &Limits() const { return FLimits; }
    void SetLimits(const TTimingLimits &limits) { FLimits = limits; }
    bool ShowTimingColumn() const { return FShowTimingColumn; }
    void SetShowTimingColumn(bool show) { FShowTimingColumn = show; }

    void LoadConfig(const TIniFile &iniFile);
    void SaveConfig(TIniFile &iniFile) const;

private:
    static const TIniSetting<TTimingLimits, int> LimitSettings[7];

    TTimingLimits FLimits;
    bool FShowTimingColumn = false;
};
