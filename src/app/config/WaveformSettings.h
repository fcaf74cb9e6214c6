#pragma once

class TIniFile;

// The waveform pane's place in the window: its height, whether the user keeps it shown while a
// film is open, and whether it shows the spectrogram; section "WaveformPane".
class TWaveformSettings {
public:
    static constexpr int DefaultHeight = 150;

    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Spectrogram() const { return FSpectrogram; }
    void SetSpectrogram(bool value) { FSpectrogram = value; }

    void LoadConfig(const TIniFile &iniFile);
    void SaveConfig(TIniFile &iniFile) const;

private:
    int FHeight = DefaultHeight;
    bool FVisible = true;
    bool FSpectrogram = false;
};
