/*
 * Loads, clamps and saves the three shot-cut settings under section "ShotCuts". Both frame counts
 * pass through the same clamp, whether they are set directly or read from the file.
 */
#include "app/config/ShotCutSettings.h"

#include "app/config/IniFile.h"

#include <algorithm>

namespace {
const QString ShotCutSection = QStringLiteral("ShotCuts");

int FrameCount(int value)
{
    // Keeps a count within 0..MaxFrames: a stored 300 becomes 250 and -5 becomes 0, so an edited
    // settings file cannot push snapping or gaps out of range.
    return std::clamp(value, 0, TShotCutSettings::MaxFrames);
}
} // namespace

void TShotCutSettings::SetDistanceFrames(int value)
{
    FDistanceFrames = FrameCount(value);
}

void TShotCutSettings::SetGapFrames(int value)
{
    FGapFrames = FrameCount(value);
}

void TShotCutSettings::LoadConfig(const TIniFile &iniFile)
{
    FAutoDetect = iniFile.ReadBool(ShotCutSection, u"AutoDetect", true);
    SetDistanceFrames(iniFile.ReadInteger(ShotCutSection, u"SnapDistanceFrames", DefaultDistanceFrames));
    SetGapFrames(iniFile.ReadInteger(ShotCutSection, u"EndGapFrames", DefaultGapFrames));
}

void TShotCutSettings::SaveConfig(TIniFile &iniFile) const
{
    iniFile.WriteBool(ShotCutSection, QStringLiteral("AutoDetect"), FAutoDetect);
    iniFile.WriteInteger(ShotCutSection, QStringLiteral("SnapDistanceFrames"), FDistanceFrames);
    iniFile.WriteInteger(ShotCutSection, QStringLiteral("EndGapFrames"), FGapFrames);
}
