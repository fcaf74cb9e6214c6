/*
 * Turns each keyboard command into player calls. The span commands first ask the current-span
 * callback and do nothing when it gives no record.
 */
#include "app/player/PlaybackCommands.h"

#include "app/player/MediaPlayer.h"

#include <algorithm>

TPlaybackCommands::TPlaybackCommands(TMediaPlayer &player, TCurrentSpan currentSpan)
    : FPlayer(player), FCurrentSpan(std::move(currentSpan))
{
}

void TPlaybackCommands::PlayPause()
{
    if (FPlayer.IsPlaying())
        FPlayer.Pause();
    else
        FPlayer.Play();
}

void TPlaybackCommands::StepFrames(int count)
{
    FPlayer.StepFrames(count);
}

void TPlaybackCommands::Jump(double seconds)
{
    FPlayer.SetCurrentPosition(std::max(0.0, FPlayer.CurrentPosition() + seconds));
}

void TPlaybackCommands::PlayCurrent()
{
    // An end before the start is raised to the start, so the range is never reversed: a span of
    // 12.0 to 11.5 plays from 12.0 to 12.0.
    if (const auto span = FCurrentSpan())
        FPlayer.PlayRange(span->Start, std::max(span->Start, span->End));
}

void TPlaybackCommands::PlayBeforeStart()
{
    if (const auto span = FCurrentSpan())
        FPlayer.PlayRange(std::max(0.0, span->Start - EdgeSeconds), span->Start);
}

void TPlaybackCommands::PlayAfterEnd()
{
    if (const auto span = FCurrentSpan())
        FPlayer.PlayRange(span->End, span->End + EdgeSeconds);
}
