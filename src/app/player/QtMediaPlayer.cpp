#include "app/player/QtMediaPlayer.h"

#include "app/player/PlayerControls.h"
#include "media/FrameTimesLoader.h"

#include <QAudio>
#include <QApplication>
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QScopedValueRollback>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <algorithm>
#include <cmath>

namespace {

// Qt 6.4's FFmpeg backend fails on WebM and Matroska and crashes with sound but no sound
// device; GStreamer plays whatever its installed plug-ins play. The choice is read when the
// first player is created, and a choice made outside the program wins.
void PreferGStreamer()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

QString ShownName(const QString &fileName)
{
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

bool StillLoading(QMediaPlayer::MediaStatus status)
{
    return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
}

void PaintBlack(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette dark = widget->palette();
    dark.setColor(QPalette::Window, Qt::black);
    widget->setPalette(dark);
}

// A time of the media in whole milliseconds that still lies inside the frame starting at
// `us`: taken back to the player, it shows that frame again.
qint64 FrameStartMs(qint64 us)
{
    return us >= 0 ? (us + 999) / 1000 : -(-us / 1000);
}

} // namespace

TQtMediaPlayer::TQtMediaPlayer(QObject *parent) : QObject(parent), FFrameTimes(new TFrameTimesLoader(this))
{
    FClock.start();
    connect(FFrameTimes, &TFrameTimesLoader::Loaded, this, &TQtMediaPlayer::FrameTimesLoaded);
    FView = new QWidget;
    FView->setObjectName(QStringLiteral("playerView"));
    // Black until the first video is opened: the media stack, which probes every sound and
    // video device as it loads, is loaded only then, so the editor starts without it.
    FPicture = new QWidget(FView);
    FPicture->setObjectName(QStringLiteral("playerPicture"));
    FPicture->setMinimumHeight(MinimumPictureHeight);
    PaintBlack(FPicture);
    FControls = new TPlayerControls(*this, FView);
    // The picture's black is not the controls': their times must stay readable.
    QPalette readable = FControls->palette();
    const QPalette normal = QApplication::palette(FControls);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        readable.setColor(role, normal.color(role));
    FControls->setPalette(readable);
    FControls->setAutoFillBackground(true);
    // Squeezed, the picture gives way to its least height and the controls keep theirs.
    FControls->setMinimumHeight(FControls->sizeHint().height());
    auto *layout = new QVBoxLayout(FView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPicture, 1);
    layout->addWidget(FControls);

    FReverseTimer.setInterval(ReverseStepIntervalMs);
    connect(&FReverseTimer, &QTimer::timeout, this, &TQtMediaPlayer::StepBackward);
    FRangeTimer.setInterval(RangeCheckIntervalMs);
    connect(&FRangeTimer, &QTimer::timeout, this, &TQtMediaPlayer::CheckRangeEnd);
}

TQtMediaPlayer::~TQtMediaPlayer()
{
    FReverseTimer.stop();
    FRangeTimer.stop();
    if (FPlayer) {
        FPlayer->setVideoOutput(nullptr);
        FPlayer->setSource(QUrl());
    }
    delete FView;
}

bool TQtMediaPlayer::IsBackendLoaded() const
{
    return FPlayer != nullptr;
}

void TQtMediaPlayer::LoadBackend()
{
    if (FPlayer)
        return;
    PreferGStreamer();
    FAudio = new QAudioOutput(this);
    FAudio->setMuted(FMuted);
    SetVolume(FVolume);
    FVideo = new QVideoWidget(FView);
    FVideo->setObjectName(QStringLiteral("playerVideo"));
    FVideo->setAspectRatioMode(Qt::KeepAspectRatio);
    FVideo->setMinimumHeight(MinimumPictureHeight);
    PaintBlack(FVideo);
    auto *layout = static_cast<QVBoxLayout *>(FView->layout());
    layout->replaceWidget(FPicture, FVideo);
    delete FPicture;
    FPicture = FVideo;
    // Frames arrive from the decoding thread; handled here, they are those the window got.
    connect(FVideo->videoSink(), &QVideoSink::videoFrameChanged, this, &TQtMediaPlayer::FrameArrived);
    ReplaceBackend();
}

void TQtMediaPlayer::FrameArrived(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    ++FShownFrames;
    FLastFrameTime = frame.startTime() / 1e6;
    qint64 start = frame.startTime();
    qint64 end = frame.endTime() > start ? frame.endTime() : -1;
    // After a seek the backend cuts the first frame at the target: its start is the target,
    // its end the frame's own. The frame's start is then its end less a frame's length.
    // (The demuxer may round the target to the stream's time base on the way.)
    const bool cutAtTarget = FAwaitingFrame && end > 0 && std::llabs(start - FSeekTargetMs * 1000) < 1000;
    const bool mapped = MapToStream(start, end, cutAtTarget);
    if (!mapped && cutAtTarget)
        start = std::min(start, end - FrameDurationUs());
    else if (!mapped && end > 0)
        FStreamFrameUs = end - start;
    // A frame decoded before a seek may still arrive after it; the frame on screen is known
    // again once the one containing the target has come.
    if (FAwaitingFrame) {
        const qint64 targetUs = FSeekTargetMs * 1000;
        const bool contains = start <= targetUs && (end < 0 ? targetUs - start < FrameDurationUs() : targetUs < end);
        // A target before the stream's first frame (a film whose picture starts a little late)
        // shows that first frame.
        const bool firstFrame = FLastShownStartUs < 0 && targetUs < start;
        if (!contains && !firstFrame)
            return;
        FAwaitingFrame = false;
    }
    FFrameStartUs = start;
    FFrameEndUs = end;
    FLastShownStartUs = start;
    emit FrameShown();
    emit PositionChanged();
}

bool TQtMediaPlayer::MapToStream(qint64 &startUs, qint64 &endUs, bool cut)
{
    const TVideoFrameTimes &times = FFrameTimes->Times();
    if (times.IsEmpty())
        return false;
    const qint64 streamUs = startUs - FBackendOffsetUs;
    int index = times.FrameAt(streamUs);
    // Before the first frame and after the last the film's clock goes on: a seek to 0 of a film
    // whose picture starts late stands at 0, one past the end at the end.
    if (cut && (streamUs < times.StartUs(0) || streamUs >= times.EndUs(times.Count() - 1))) {
        endUs = std::max(endUs, times.EndUs(index) + FBackendOffsetUs);
        return true;
    }
    if (!cut) {
        // A whole frame starts where the stream's does, give or take the rounding of the two
        // time bases and the offset, which is far less than half a frame.
        if (index + 1 < times.Count() && times.StartUs(index + 1) - streamUs < streamUs - times.StartUs(index))
            ++index;
        if (!FOffsetMeasured) {
            FBackendOffsetUs = startUs - times.StartUs(index);
            FOffsetMeasured = true;
        }
    }
    startUs = times.StartUs(index) + FBackendOffsetUs;
    endUs = times.EndUs(index) + FBackendOffsetUs;
    return true;
}

bool TQtMediaPlayer::HasStreamFrameTimes() const
{
    return !FFrameTimes->Times().IsEmpty();
}

qint64 TQtMediaPlayer::StreamFrameStartUs(qint64 startUs, int count) const
{
    const TVideoFrameTimes &times = FFrameTimes->Times();
    if (times.IsEmpty())
        return -1;
    const int index = std::clamp(times.FrameAt(startUs - FBackendOffsetUs) + count, 0, times.Count() - 1);
    return times.StartUs(index) + FBackendOffsetUs;
}

// Rounded up, so that a stream's time taken to the backend stays inside its frame.
qint64 TQtMediaPlayer::BackendOffsetMs() const
{
    return FrameStartMs(FBackendOffsetUs);
}

// The frame on screen came before the stream's times: it is placed again by them.
void TQtMediaPlayer::FrameTimesLoaded()
{
    const TVideoFrameTimes &times = FFrameTimes->Times();
    if (FFrameStartUs < 0 || times.IsEmpty())
        return;
    // The middle of the frame: its start may be an estimate a little before the true one. A
    // position before the first frame stays as it is.
    const bool inFilm = FFrameStartUs >= times.StartUs(0) + FBackendOffsetUs && FFrameEndUs > FFrameStartUs;
    qint64 start = inFilm ? (FFrameStartUs + FFrameEndUs) / 2 : FFrameStartUs;
    qint64 end = FFrameEndUs;
    // Inside the frame, and so not taken for a whole frame's start by the offset's measure.
    MapToStream(start, end, true);
    FFrameStartUs = FLastShownStartUs = start;
    FFrameEndUs = end;
    emit PositionChanged();
}

// GStreamer reports a broken file more than once, and the later reports arrive after the first
// one has ended the open; each file gets a backend player of its own, so a late report about
// one file is never taken for one about the next.
void TQtMediaPlayer::ReplaceBackend()
{
    if (FPlayer) {
        FPlayer->disconnect(this);
        FPlayer->setVideoOutput(nullptr);
        FPlayer->setAudioOutput(nullptr);
        delete FPlayer;
    }
    FPlayer = new QMediaPlayer(this);
    FPlayer->setAudioOutput(FAudio);
    FPlayer->setVideoOutput(FVideo);
    connect(FPlayer, &QMediaPlayer::positionChanged, this, &TQtMediaPlayer::PositionChanged);
    connect(FPlayer, &QMediaPlayer::durationChanged, this, &TQtMediaPlayer::DurationChanged);
    connect(FPlayer, &QMediaPlayer::playbackStateChanged, this, &TQtMediaPlayer::StateChanged);
    connect(FPlayer, &QMediaPlayer::playbackRateChanged, this, &TQtMediaPlayer::StateChanged);
    connect(FPlayer, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { BackendFailed(message); });
}

QWidget *TQtMediaPlayer::View()
{
    return FView;
}

void TQtMediaPlayer::Open(const QString &fileName)
{
    Close();
    const QString shown = ShownName(fileName);
    if (!QFileInfo(fileName).isFile())
        throw EPlayerError(tr("找不到视频文件“%1”。").arg(shown));
    if (IsBackendLoaded())
        ReplaceBackend();
    else
        LoadBackend();
    QString failure = WaitUntilLoaded(fileName);
    if (failure.isEmpty() && !FPlayer->hasVideo() && !FPlayer->hasAudio())
        failure = tr("文件中没有可以播放的画面或声音。");
    if (!failure.isEmpty()) {
        FPlayer->setSource(QUrl());
        emit StateChanged();
        throw EPlayerError(tr("无法打开视频“%1”：\n%2").arg(shown, failure));
    }
    FOpen = true;
    FFileName = fileName;
    if (FPlayer->hasVideo())
        FFrameTimes->Open(fileName);
    Stop();
    emit StateChanged();
}

QString TQtMediaPlayer::WaitUntilLoaded(const QString &fileName)
{
    FLoadError.clear();
    QScopedValueRollback loading(FLoading, true);
    QEventLoop loop;
    const auto settled = [this] { return !FLoadError.isEmpty() || !StillLoading(FPlayer->mediaStatus()); };
    connect(FPlayer, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled())
            loop.quit();
    });
    // Connected after BackendFailed, which notes the message first.
    connect(FPlayer, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);
    FPlayer->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    // The user cannot start anything else meanwhile; the window's timers go on.
    if (!settled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!FLoadError.isEmpty())
        return FLoadError;
    if (FPlayer->mediaStatus() == QMediaPlayer::InvalidMedia)
        return tr("文件无法播放。");
    if (StillLoading(FPlayer->mediaStatus()))
        return tr("%1 秒内没有加载完成。").arg(OpenTimeoutMs / 1000);
    return {};
}

void TQtMediaPlayer::Close()
{
    if (!FPlayer || (!FOpen && FPlayer->source().isEmpty()))
        return;
    Unload();
    emit StateChanged();
}

// Stopping the backend blocks for a few hundred milliseconds; an empty source unloads at once.
void TQtMediaPlayer::Unload()
{
    FReverseTimer.stop();
    FRangeTimer.stop();
    FSeek.Cancel();
    FAwaitingFrame = false;
    FFrameStartUs = FFrameEndUs = -1;
    FLastShownStartUs = -1;
    FStreamFrameUs = -1;
    FFrameTimes->Close();
    FBackendOffsetUs = 0;
    FOffsetMeasured = false;
    FOpen = false;
    FFileName.clear();
    FPlayer->setSource(QUrl());
    if (FPlayer->playbackRate() != 1.0)
        FPlayer->setPlaybackRate(1.0);
}

// A failure while opening is Open's to report; one later closes the media and goes to the
// failure handler, once, however many errors the backend sends about it.
void TQtMediaPlayer::BackendFailed(const QString &message)
{
    if (FLoading) {
        if (FLoadError.isEmpty())
            FLoadError = message.isEmpty() ? tr("文件无法播放。") : message;
        return;
    }
    if (!FOpen)
        return;
    const QString fileName = FFileName;
    // The source is not replaced inside the backend's own signal.
    QMetaObject::invokeMethod(
        this,
        [this, fileName, message] {
            if (!FOpen || FFileName != fileName)
                return;
            Unload();
            emit StateChanged();
            if (FFailureHandler)
                FFailureHandler(EPlayerError(tr("播放视频“%1”时出错：\n%2").arg(ShownName(fileName), message)));
        },
        Qt::QueuedConnection);
}

void TQtMediaPlayer::EndFastModes()
{
    const bool reversing = FReverseTimer.isActive();
    FReverseTimer.stop();
    FRangeTimer.stop();
    if (FPlayer->playbackRate() != 1.0)
        FPlayer->setPlaybackRate(1.0);
    if (reversing)
        emit StateChanged();
}

void TQtMediaPlayer::Play()
{
    if (!FOpen)
        return;
    EndFastModes();
    FPlayer->play();
}

void TQtMediaPlayer::Pause()
{
    if (!FOpen)
        return;
    FPlayer->pause();
    EndFastModes();
}

// The backend's own stop shows no picture and blocks for a moment; standing still at the start
// shows its first frame, as a user expects of a loaded video.
void TQtMediaPlayer::Stop()
{
    if (!FOpen)
        return;
    FPlayer->pause();
    EndFastModes();
    SetCurrentPosition(0);
}

void TQtMediaPlayer::FastForward()
{
    if (!FOpen)
        return;
    FReverseTimer.stop();
    FPlayer->setPlaybackRate(FastForwardRate);
    FPlayer->play();
    emit StateChanged();
}

void TQtMediaPlayer::FastReverse()
{
    if (!FOpen)
        return;
    FPlayer->pause();
    if (FPlayer->playbackRate() != 1.0)
        FPlayer->setPlaybackRate(1.0);
    FReverseTimer.start();
    emit StateChanged();
    StepBackward();
}

void TQtMediaPlayer::StepBackward()
{
    const double target = CurrentPosition() - ReverseStepSeconds;
    if (target > 0) {
        SetCurrentPosition(target);
        return;
    }
    FReverseTimer.stop();
    SetCurrentPosition(0);
    emit StateChanged();
}

double TQtMediaPlayer::CurrentPosition() const
{
    if (!FOpen)
        return 0;
    if (HasFrameTimes())
        return FrameStartMs(FFrameStartUs - FBackendOffsetUs) / 1000.0;
    if (const qint64 startUs = ExpectedFrameStartUs(); startUs >= 0)
        return std::max<qint64>(0, FrameStartMs(startUs - FBackendOffsetUs)) / 1000.0;
    return std::max<qint64>(0, FSeek.Reported(FPlayer->position(), Now()) - BackendOffsetMs()) / 1000.0;
}

// While a seek's frame is on its way (a slow machine, keys pressed in quick succession), the
// start of the frame it will show, counted in frames of the stream's length from the last
// frame shown; -1 when there is none to count from.
qint64 TQtMediaPlayer::ExpectedFrameStartUs() const
{
    if (!FAwaitingFrame || FLastShownStartUs < 0 || !FPlayer->hasVideo())
        return -1;
    if (const qint64 streamUs = StreamFrameStartUs(FSeekTargetMs * 1000, 0); streamUs >= 0) {
        // Before the first frame and past the last the clock is the position.
        const TVideoFrameTimes &times = FFrameTimes->Times();
        const qint64 targetUs = FSeekTargetMs * 1000 - FBackendOffsetUs;
        const bool inFilm = targetUs >= times.StartUs(0) && targetUs < times.EndUs(times.Count() - 1);
        return inFilm ? streamUs : FSeekTargetMs * 1000;
    }
    const qint64 lengthUs = FrameDurationUs();
    const qint64 offsetUs = FSeekTargetMs * 1000 - FLastShownStartUs;
    const qint64 frames = offsetUs / lengthUs - (offsetUs % lengthUs < 0 ? 1 : 0);
    return std::max<qint64>(0, FLastShownStartUs + frames * lengthUs);
}

bool TQtMediaPlayer::HasFrameTimes() const
{
    // A seek whose frame never comes (a target before the first frame) stops waiting in time;
    // the frame shown before it is no longer the one on screen.
    if (FAwaitingFrame && Now() - FFrameWaitStartedMs > TPendingSeek::MaxWaitMs) {
        FAwaitingFrame = false;
        FFrameStartUs = FFrameEndUs = -1;
    }
    return FOpen && FFrameStartUs >= 0 && !FAwaitingFrame && FPlayer->hasVideo();
}

void TQtMediaPlayer::SetCurrentPosition(double seconds)
{
    if (!FOpen)
        return;
    qint64 ms = std::isfinite(seconds) ? std::llround(seconds * 1000.0) : 0;
    // In the backend's time, still inside the frame the stream places there.
    ms = std::max<qint64>(ms + BackendOffsetMs(), 0);
    const qint64 duration = FPlayer->duration();
    if (duration > 0)
        ms = std::min(ms, duration);
    // The backend drops a seek to where it says it stands, which while paused is the end of
    // the frame on screen, the next frame's start: a millisecond on is still in that frame.
    qint64 backendMs = SeekTargetMs(ms);
    const bool standingThere = backendMs == FPlayer->position();
    if (standingThere && FrameShownContains(backendMs) && !FAwaitingFrame) {
        FSeek.Start(ms, Now());
        emit PositionChanged();
        return;
    }
    if (standingThere && FFrameStartUs >= 0)
        backendMs = duration > 0 ? std::min(backendMs + 1, duration) : backendMs + 1;
    FSeekTargetMs = backendMs;
    FSeek.Start(ms, Now());
    FAwaitingFrame = FPlayer->hasVideo();
    FFrameWaitStartedMs = Now();
    FPlayer->setPosition(backendMs);
    emit PositionChanged();
}

// A seek to a frame's very start may show the frame before it: the backend takes a frame's
// end from its start and a nominal length, and with timestamps rounded to the millisecond
// (Matroska) or frames of varying length that end lies past the next frame's start, and a
// target in the middle of a long frame may lie past the end the backend gives it. Just inside
// the stream's frame, the target is that frame's alone.
qint64 TQtMediaPlayer::SeekTargetMs(qint64 ms) const
{
    const TVideoFrameTimes &times = FFrameTimes->Times();
    if (times.IsEmpty() || !FPlayer->hasVideo())
        return ms;
    const int index = times.FrameAt(ms * 1000 - FBackendOffsetUs);
    const qint64 startUs = times.StartUs(index) + FBackendOffsetUs;
    const qint64 endUs = times.EndUs(index) + FBackendOffsetUs;
    if (ms * 1000 < startUs || ms * 1000 >= endUs)
        return ms;
    return std::max(FrameStartMs(startUs), std::min(FrameStartMs(startUs) + SeekInsideFrameMs, (endUs - 1) / 1000));
}

bool TQtMediaPlayer::FrameShownContains(qint64 ms) const
{
    const qint64 us = ms * 1000;
    return FFrameStartUs >= 0 && FFrameStartUs <= us && (FFrameEndUs < 0 || us < FFrameEndUs);
}

qint64 TQtMediaPlayer::FrameDurationUs() const
{
    if (FStreamFrameUs > 0)
        return FStreamFrameUs;
    const double rate = FPlayer ? FPlayer->metaData().value(QMediaMetaData::VideoFrameRate).toDouble() : 0;
    return rate > 0 ? std::llround(1e6 / rate) : 40000;
}

// From the frame on screen to the stream's frame `count` on. Until the stream's frame times
// have been read: forward to the next frame's start, back to just before this one's, and while
// a seek is still on its way, from its target by the stream's frame length.
void TQtMediaPlayer::StepFrames(int count)
{
    if (!FOpen || count == 0)
        return;
    if (IsPlaying() || FReverseTimer.isActive())
        Pause();
    const bool onFrame = HasFrameTimes();
    qint64 startUs = onFrame ? FFrameStartUs : FSeekTargetMs * 1000;
    if (!onFrame && ExpectedFrameStartUs() >= 0)
        startUs = ExpectedFrameStartUs();
    else if (!onFrame && !FAwaitingFrame)
        startUs = FPlayer->position() * 1000;
    // Frame by frame as the stream has them, however long each one lasts.
    if (const qint64 targetUs = StreamFrameStartUs(startUs, count); targetUs >= 0) {
        SetCurrentPosition(FrameStartMs(targetUs - FBackendOffsetUs) / 1000.0);
        return;
    }
    const qint64 lengthUs = FrameDurationUs();
    qint64 targetUs = 0;
    if (count > 0) {
        const qint64 nextUs = onFrame && FFrameEndUs > FFrameStartUs ? FFrameEndUs : startUs + lengthUs;
        targetUs = nextUs + (count - 1) * lengthUs;
        SetCurrentPosition(FrameStartMs(targetUs) / 1000.0);
    } else {
        targetUs = FrameStartMs(startUs) * 1000 - 1000 + (count + 1) * lengthUs;
        SetCurrentPosition(std::max<qint64>(targetUs, 0) / 1e6);
    }
}

void TQtMediaPlayer::PlayRange(double from, double to)
{
    if (!FOpen)
        return;
    SetCurrentPosition(from);
    Play();
    FRangeEnd = to;
    FRangeTimer.start();
}

void TQtMediaPlayer::CheckRangeEnd()
{
    if (!IsPlaying()) {
        FRangeTimer.stop();
        return;
    }
    if (CurrentPosition() + 1e-6 < FRangeEnd)
        return;
    FRangeTimer.stop();
    FPlayer->pause();
}

void TQtMediaPlayer::SetCutMarks(const QList<double> &seconds)
{
    FControls->SetCutMarks(seconds);
}

void TQtMediaPlayer::SetFailureHandler(TFailureHandler handler)
{
    FFailureHandler = std::move(handler);
}

double TQtMediaPlayer::Duration() const
{
    return FOpen ? FPlayer->duration() / 1000.0 : 0;
}

bool TQtMediaPlayer::IsPlaying() const
{
    return FOpen && FPlayer->playbackState() == QMediaPlayer::PlayingState;
}

double TQtMediaPlayer::PlaybackRate() const
{
    return FPlayer ? FPlayer->playbackRate() : 1.0;
}

bool TQtMediaPlayer::HasVideo() const
{
    return FOpen && FPlayer->hasVideo();
}

void TQtMediaPlayer::SetVolume(int volume)
{
    FVolume = std::clamp(volume, 0, 100);
    if (!FAudio)
        return;
    // The slider is heard as even steps of loudness; the output takes a linear factor.
    FAudio->setVolume(QAudio::convertVolume(FVolume / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

bool TQtMediaPlayer::IsMuted() const
{
    return FMuted;
}

void TQtMediaPlayer::SetMuted(bool muted)
{
    FMuted = muted;
    if (FAudio)
        FAudio->setMuted(muted);
}
