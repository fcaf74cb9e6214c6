#pragma once

class TIniFile;

// How the window works with the film's cuts, section "ShotCuts": whether a film's cuts are
// looked for as soon as it opens, how near a cut (in frames) a subtitle's start or end is taken
// onto it, by a drag in the waveform, by "对齐镜头切换" and by the timing checks alike, and how
// many frames before the cut an end goes.
class TShotCutSettings {
public:
    static constexpr int DefaultDistanceFrames = 7;
    static constexpr int DefaultGapFrames = 2;
    static constexpr int MaxFrames = 250;

    bool AutoDetect() const { return FAutoDetect; }
    void SetAutoDetect(bool value) { FAutoDetect = value; }
    int DistanceFrames() const { return FDistanceFrames; }
    void SetDistanceFrames(int value);
    int GapFrames() const { return FGapFrames; }
    void SetGapFrames(int value);

    void LoadConfig(const TIniFile &iniFile);
    void SaveConfig(TIniFile &iniFile) const;

private:
    bool FAutoDetect = true;
    int FDistanceFrames = DefaultDistanceFrames;
    int FGapFrames = DefaultGapFrames;
};
