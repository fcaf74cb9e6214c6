#pragma once

#include "core/Errors.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// A video that could not be opened or stopped playing; the message names the file.
class EPlayerError : public ECuemillError {
public:
    using ECuemillError::ECuemillError;
};

// The video player as the window uses it, and no more. Positions are seconds from the start of
// the media. With no media open the transport does nothing, the position reads 0 and a
// written position is ignored.
class TMediaPlayer {
public:
    using TFailureHandler = std::function<void(const EPlayerError &error)>;

    virtual ~TMediaPlayer() = default;

    // The picture with the player's own controls, for the window to place in its layout. The
    // player deletes it, so the window destroys the player before its own widgets.
    virtual QWidget *View() = 0;

    // Loads the file and leaves it standing still at its start. Throws EPlayerError when the
    // file cannot be opened or holds nothing the player can play; no media is open then.
    virtual void Open(const QString &fileName) = 0;
    // Unloads the media.
    virtual void Close() = 0;
    virtual bool IsMediaOpen() const = 0;

    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Back to the start, standing still.
    virtual void Stop() = 0;
    // Both run until Play, Pause or Stop.
    virtual void FastForward() = 0;
    virtual void FastReverse() = 0;

    virtual bool IsPlaying() const = 0;

    // A read straight after a write gives the position the player took: the one written,
    // kept within the media, even while the player is still on its way there. Writing shows
    // the frame that contains the position.
    virtual double CurrentPosition() const = 0;
    virtual void SetCurrentPosition(double seconds) = 0;
    // True while CurrentPosition() is the start of the frame on screen (a video with a frame
    // shown and no seek under way) rather than the clock of the media.
    virtual bool HasFrameTimes() const = 0;
    // Stands still on the frame `count` frames after (negative: before) the one shown.
    virtual void StepFrames(int count) = 0;
    // Plays from `from` and stands still again at `to`.
    virtual void PlayRange(double from, double to) = 0;

    // Times (seconds) the seek bar marks, the film's cuts; an empty list clears them. A player
    // without a seek bar of its own shows none.
    virtual void SetCutMarks(const QList<double> &seconds) { Q_UNUSED(seconds); }

    // Called when open media fails later, while it plays; the media is closed by then.
    virtual void SetFailureHandler(TFailureHandler handler) = 0;
};
