/*
 * Reads and writes the "TimingChecks" section. The seven limits go through one table of key,
 * member pointer and default, so load and save walk the same keys in the same order. The
 * grid-column flag and the new-subtitle duration and gap are handled by name.
 */
#include "app/config/TimingCheckSettings.h"

#include <algorithm>

namespace {

// A default-constructed limits object whose initial member values serve as the table's defaults.
const TTimingLimits Defaults;
const QString ShowTimingColumnKey = QStringLiteral("ShowTimingColumn");
const QString NewDurationKey = QStringLiteral("NewSubtitleDurationMs");
const QString NewGapKey = QStringLiteral("NewSubtitleGapMs");

} // namespace

const QString TTimingCheckSettings::SectionName = QStringLiteral("TimingChecks");

const TIniSetting<TTimingLimits, int> TTimingCheckSettings::LimitSettings[7] = {
    {u"MinDurationMs", &TTimingLimits::MinDurationMs, Defaults.MinDurationMs},
    {u"MaxDurationMs", &TTimingLimits::MaxDurationMs, Defaults.MaxDurationMs},
    {u"MaxCpsFullWidth", &TTimingLimits::MaxCpsFullWidth, Defaults.MaxCpsFullWidth},
    {u"MaxCpsHalfWidth", &TTimingLimits::MaxCpsHalfWidth, Defaults.MaxCpsHalfWidth},
    {u"MaxLines", &TTimingLimits::MaxLines, Defaults.MaxLines},
    {u"MaxLineFullWidth", &TTimingLimits::MaxLineFullWidth, Defaults.MaxLineFullWidth},
    {u"MaxLineHalfWidth", &TTimingLimits::MaxLineHalfWidth, Defaults.MaxLineHalfWidth},
};

void TTimingCheckSettings::LoadConfig(const TIniFile &iniFile)
{
    // Each entry stores its value through its member pointer, and a key that is not there yields
    // the entry's default. The limits themselves are not clamped here.
    for (const auto &setting : LimitSettings)
        FLimits.*setting.Field = iniFile.ReadInteger(SectionName, setting.Key, setting.Default);
    FShowTimingColumn = iniFile.ReadBool(SectionName, ShowTimingColumnKey, false);
    // Negative values read as 0, e.g. -500 loads as 0, so a new subtitle never gets a negative
    // duration or gap.
    FNewDurationMs = std::max(0, iniFile.ReadInteger(SectionName, NewDurationKey, DefaultNewDurationMs));
    FNewGapMs = std::max(0, iniFile.ReadInteger(SectionName, NewGapKey, DefaultNewGapMs));
}

TNewRecordTiming TTimingCheckSettings::NewRecordTiming() const
{
    // Pairs the new-subtitle duration and gap with the checks' minimum duration, which the new
    // record's timing respects.
    return {FNewDurationMs, FNewGapMs, FLimits.MinDurationMs};
}

void TTimingCheckSettings::SaveConfig(TIniFile &iniFile) const
{
    for (const auto &setting : LimitSettings)
        iniFile.WriteInteger(SectionName, QString::fromUtf16(setting.Key), FLimits.*setting.Field);
    iniFile.WriteBool(SectionName, ShowTimingColumnKey, FShowTimingColumn);
    iniFile.WriteInteger(SectionName, NewDurationKey, FNewDurationMs);
    iniFile.WriteInteger(SectionName, NewGapKey, FNewGapMs);
}
