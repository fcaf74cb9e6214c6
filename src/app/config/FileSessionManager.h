#pragma once

// Where the player stood at the last manual synchronisations of the open file; kept in
// memory only and forgotten whenever a file is created or opened.
class TFileSessionManager {
public:
    TFileSessionManager() { Reset(); }

    // Positions in seconds.
    double PrevSubToVideoPosition() const { return FPrevSubToVideoPosition; }
    void SetPrevSubToVideoPosition(double value) { FPrevSubToVideoPosition = value; }
    double PrevVideoToSubPosition() const { return FPrevVideoToSubPosition; }
    void SetPrevVideoToSubPosition(double value) { FPrevVideoToSubPosition = value; }
    bool PrevSubToVideoAvailable() const { return FPrevSubToVideoAvailable; }
    void SetPrevSubToVideoAvailable(bool value) { FPrevSubToVideoAvailable = value; }
    bool PrevVideoToSubAvailable() const { return FPrevVideoToSubAvailable; }
    void SetPrevVideoToSubAvailable(bool value) { FPrevVideoToSubAvailable = value; }

    void Reset();

private:
    double FPrevSubToVideoPosition = 0;
    double FPrevVideoToSubPosition = 0;
    bool FPrevSubToVideoAvailable = false;
    bool FPrevVideoToSubAvailable = false;
};
