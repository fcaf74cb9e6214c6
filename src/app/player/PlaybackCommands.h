#pragma once

#include <functional>
#include <optional>

class TMediaPlayer;

// A record's start and end, in seconds.
struct TRecordSpan {
    double Start;
    double End;
};

// The keyboard's transport: play or pause, frame steps, jumps, and playing around the current
// subtitle. Each works on the player alone and leaves the subtitles as they are.
class TPlaybackCommands {
public:
    using TCurrentSpan = std::function<std::optional<TRecordSpan>()>;

    // How much of the video before a subtitle's start, or after its end, is played.
    static constexpr double EdgeSeconds = 0.5;

    // `currentSpan` gives the current record's times, none when there is no record.
    TPlaybackCommands(TMediaPlayer &player, TCurrentSpan currentSpan);

    void PlayPause();
    void StepFrames(int count);
    // By `seconds` from the frame on screen, forward or (negative) back, not before the start.
    void Jump(double seconds);
    void PlayCurrent();
    void PlayBeforeStart();
    void PlayAfterEnd();

private:
    TMediaPlayer &FPlayer;
    TCurrentSpan FCurrentSpan;
};
