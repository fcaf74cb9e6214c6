#pragma once

#include "app/player/MediaPlayer.h"
#include "app/player/PendingSeek.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAudioOutput;
class TFrameTimesLoader;
class QVideoFrame;
class QMediaPlayer;
class QVideoWidget;
class TPlayerControls;

// The player on Qt Multimedia with its GStreamer backend: a QMediaPlayer drawing into a
// QVideoWidget (aspect kept), sound through a QAudioOutput, and the player's own controls under
// the picture. Opening waits for the media to load, so a file that cannot be played fails
// there with its name in the message.
//
// Fast forward plays at FastForwardRate. GStreamer cannot play backwards with sound, so fast
// reverse stands still and steps the position back by ReverseStepSeconds every
// ReverseStepIntervalMs: the same five times normal speed, backwards, showing a still frame of
// each step.
class TQtMediaPlayer : public QObject, public TMediaPlayer {
    Q_OBJECT

public:
    static constexpr double FastForwardRate = 5.0;
    static constexpr double ReverseStepSeconds = 1.0;
    static constexpr int ReverseStepIntervalMs = 200;
    static constexpr int InitialVolume = 50;
    // Longest wait for a file to load before opening gives up.
    static constexpr int OpenTimeoutMs = 15000;
    // How often a played range looks whether its end has come.
    static constexpr int RangeCheckIntervalMs = 5;
    // How far into a frame a seek to its start goes, once the stream's frame times are known.
    static constexpr int SeekInsideFrameMs = 2;
    // The picture's least height, kept in a small window; the history beside it gives way.
    static constexpr int MinimumPictureHeight = 90;

    explicit TQtMediaPlayer(QObject *parent = nullptr);
    ~TQtMediaPlayer() override;

    QWidget *View() override;
    void Open(const QString &fileName) override;
    void Close() override;
    bool IsMediaOpen() const override { return FOpen; }
    void Play() override;
    void Pause() override;
    void Stop() override;
    void FastForward() override;
    void FastReverse() override;
    double CurrentPosition() const override;
    void SetCurrentPosition(double seconds) override;
    bool HasFrameTimes() const override;
    void StepFrames(int count) override;
    void PlayRange(double from, double to) override;
    void SetCutMarks(const QList<double> &seconds) override;
    void SetFailureHandler(TFailureHandler handler) override;
    bool IsPlaying() const override;

    // What the controls show.
    QString FileName() const { return FFileName; }
    double Duration() const;
    bool IsFastReversing() const { return FReverseTimer.isActive(); }
    double PlaybackRate() const;
    // 0 to 100.
    int Volume() const { return FVolume; }
    void SetVolume(int volume);
    bool IsMuted() const;
    void SetMuted(bool muted);
    bool HasVideo() const;
    // Frames that have reached the picture since the player was created, and the media time
    // of the last one in seconds (negative before the first).
    int ShownFrames() const { return FShownFrames; }
    // Whether the media stack has been loaded, which the first Open does.
    bool IsBackendLoaded() const;
    // Loads it now, as the first Open would; later calls do nothing.
    void LoadBackend();
    double LastFrameTime() const { return FLastFrameTime; }
    // Whether the stream's own frame times have been read; until then frames are placed by
    // the backend's stamps.
    bool HasStreamFrameTimes() const;

signals:
    // The position moved, by playing or by a seek.
    void PositionChanged();
    void DurationChanged();
    // Media opened or closed, playing started or stopped, the rate changed.
    void StateChanged();
    // A frame of the video has reached the picture.
    void FrameShown();

private:
    // Loads the file and runs the event loop until it has loaded or failed; the message of
    // the failure, empty when it loaded.
    QString WaitUntilLoaded(const QString &fileName);
    void ReplaceBackend();
    void Unload();
    void EndFastModes();
    void StepBackward();
    void BackendFailed(const QString &message);
    qint64 Now() const { return FClock.elapsed(); }
    void FrameArrived(const QVideoFrame &frame);
    // The length of a frame, from the stream: the last whole frame's, else the stream's rate.
    qint64 FrameDurationUs() const;
    bool FrameShownContains(qint64 ms) const;
    qint64 ExpectedFrameStartUs() const;
    // Puts the backend's frame onto the stream's frame it shows, once the stream's frame times
    // have been read: false before. `cut`: the backend cut the frame at a seek's target, so
    // `startUs` lies somewhere inside it.
    bool MapToStream(qint64 &startUs, qint64 &endUs, bool cut);
    // The stream's frame `count` frames from the one starting at `startUs`, in the backend's
    // time; -1 before the stream's frame times have been read.
    qint64 StreamFrameStartUs(qint64 startUs, int count) const;
    void FrameTimesLoaded();
    qint64 BackendOffsetMs() const;
    qint64 SeekTargetMs(qint64 ms) const;
    void CheckRangeEnd();

    QMediaPlayer *FPlayer = nullptr;
    QAudioOutput *FAudio = nullptr;
    QPointer<QWidget> FView;
    QWidget *FPicture;                 // black stand-in, then the video widget
    QVideoWidget *FVideo = nullptr;
    TPlayerControls *FControls;
    QTimer FReverseTimer;
    QElapsedTimer FClock;
    mutable TPendingSeek FSeek;
    TFailureHandler FFailureHandler;
    QString FFileName;
    QString FLoadError;
    bool FOpen = false;
    bool FLoading = false;
    int FVolume = InitialVolume;
    bool FMuted = false;
    qint64 FSeekTargetMs = 0;
    int FShownFrames = 0;
    double FLastFrameTime = -1;
    // The frame on screen, in microseconds of the media (-1: none yet, or a seek under way).
    mutable qint64 FFrameStartUs = -1;
    mutable qint64 FFrameEndUs = -1;
    // A seek was made and the frame containing its target has not come yet.
    mutable bool FAwaitingFrame = false;
    // The length of the last whole frame the stream gave (-1 before the first).
    qint64 FStreamFrameUs = -1;
    // The start of the last frame that reached the picture (-1 before the first).
    qint64 FLastShownStartUs = -1;
    qint64 FFrameWaitStartedMs = 0;
    QTimer FRangeTimer;
    double FRangeEnd = -1;
    TFrameTimesLoader *FFrameTimes;
    // The backend's time of a frame less the stream's, measured on the first whole frame
    // shown after the stream's times are known (0 until then).
    qint64 FBackendOffsetUs = 0;
    bool FOffsetMeasured = false;
};
