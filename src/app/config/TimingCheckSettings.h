#pragma once

#include "app/config/IniFile.h"
#include "operations/SrtAddRecordExecuter.h"
#include "operations/TimingChecks.h"

// The limits of the timing checks, whether the grid shows its duration and reading-speed
// column, and how long a new subtitle lasts, under a section of their own, "TimingChecks". Every key is written at each save, so
// the file shows what can be set; a key missing or unreadable takes its default.
class TTimingCheckSettings {
public:
    static const QString SectionName;
    static constexpr int DefaultNewDurationMs = 2000;
    static constexpr int DefaultNewGapMs = 100;

    const TTimingLimits &Limits() const { return FLimits; }
    void SetLimits(const TTimingLimits &limits) { FLimits = limits; }
    bool ShowTimingColumn() const { return FShowTimingColumn; }
    void SetShowTimingColumn(bool show) { FShowTimingColumn = show; }
    // A new subtitle lasts NewDurationMs (2 s), ends NewGapMs (100 ms) before the next one
    // starts, and is never shorter than the checks' minimum duration.
    int NewDurationMs() const { return FNewDurationMs; }
    void SetNewDurationMs(int value) { FNewDurationMs = value; }
    int NewGapMs() const { return FNewGapMs; }
    void SetNewGapMs(int value) { FNewGapMs = value; }
    TNewRecordTiming NewRecordTiming() const;

    void LoadConfig(const TIniFile &iniFile);
    void SaveConfig(TIniFile &iniFile) const;

private:
    static const TIniSetting<TTimingLimits, int> LimitSettings[7];

    TTimingLimits FLimits;
    bool FShowTimingColumn = false;
    int FNewDurationMs = DefaultNewDurationMs;
    int FNewGapMs = DefaultNewGapMs;
};
