/*
 * Loads and saves the waveform pane's height, visibility and spectrogram flag under section
 * "WaveformPane".
 */
#include "app/config/WaveformSettings.h"

#include "app/config/IniFile.h"

#include <algorithm>

namespace {
const QString WaveformSection = QStringLiteral("WaveformPane");
constexpr int LowestHeight = 60;
} // namespace

void TWaveformSettings::LoadConfig(const TIniFile &iniFile)
{
    // A stored height below 60 is raised to 60 (20 loads as 60), so the pane always has usable
    // height. Saving writes the height as held.
    FHeight = std::max(iniFile.ReadInteger(WaveformSection, u"Height", DefaultHeight), LowestHeight);
    FVisible = iniFile.ReadBool(WaveformSection, u"Visible", true);
    FSpectrogram = iniFile.ReadBool(WaveformSection, u"Spectrogram", false);
}

void TWaveformSettings::SaveConfig(TIniFile &iniFile) const
{
    iniFile.WriteInteger(WaveformSection, QStringLiteral("Height"), FHeight);
    iniFile.WriteBool(WaveformSection, QStringLiteral("Visible"), FVisible);
    iniFile.WriteBool(WaveformSection, QStringLiteral("Spectrogram"), FSpectrogram);
}
