#include "app/player/QtMediaPlayer.h"

#include "app/player/PlayerControls.h"

#include <QAudio>
#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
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

} // namespace

TQtMediaPlayer::TQtMediaPlayer(QObject *parent) : QObject(parent)
{
    PreferGStreamer();
    FClock.start();
    FAudio = new QAudioOutput(this);
    SetVolume(InitialVolume);

    FView = new QWidget;
    FView->setObjectName(QStringLiteral("playerView"));
    FVideo = new QVideoWidget(FView);
    FVideo->setObjectName(QStringLiteral("playerPicture"));
    FVideo->setAspectRatioMode(Qt::KeepAspectRatio);
    FVideo->setAutoFillBackground(true);
    QPalette dark = FVideo->palette();
    dark.setColor(QPalette::Window, Qt::black);
    FVideo->setPalette(dark);
    ReplaceBackend();
    FControls = new TPlayerControls(*this, FView);
    auto *layout = new QVBoxLayout(FView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FVideo, 1);
    layout->addWidget(FControls);

    FReverseTimer.setInterval(ReverseStepIntervalMs);
    connect(&FReverseTimer, &QTimer::timeout, this, &TQtMediaPlayer::StepBackward);
    // Frames arrive from the decoding thread; counted here, they are those the window got.
    connect(FVideo->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        ++FShownFrames;
        FLastFrameTime = frame.startTime() / 1e6;
        emit FrameShown();
    });
}

TQtMediaPlayer::~TQtMediaPlayer()
{
    FReverseTimer.stop();
    FPlayer->setVideoOutput(nullptr);
    FPlayer->setSource(QUrl());
    delete FView;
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
        throw EPlayerError(QStringLiteral("找不到视频文件“%1”。").arg(shown));
    ReplaceBackend();
    QString failure = WaitUntilLoaded(fileName);
    if (failure.isEmpty() && !FPlayer->hasVideo() && !FPlayer->hasAudio())
        failure = QStringLiteral("文件中没有可以播放的画面或声音。");
    if (!failure.isEmpty()) {
        FPlayer->setSource(QUrl());
        emit StateChanged();
        throw EPlayerError(QStringLiteral("无法打开视频“%1”：\n%2").arg(shown, failure));
    }
    FOpen = true;
    FFileName = fileName;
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
        return QStringLiteral("文件无法播放。");
    if (StillLoading(FPlayer->mediaStatus()))
        return QStringLiteral("%1 秒内没有加载完成。").arg(OpenTimeoutMs / 1000);
    return {};
}

void TQtMediaPlayer::Close()
{
    if (!FOpen && FPlayer->source().isEmpty())
        return;
    Unload();
    emit StateChanged();
}

// Stopping the backend blocks for a few hundred milliseconds; an empty source unloads at once.
void TQtMediaPlayer::Unload()
{
    FReverseTimer.stop();
    FSeek.Cancel();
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
            FLoadError = message.isEmpty() ? QStringLiteral("文件无法播放。") : message;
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
                FFailureHandler(EPlayerError(QStringLiteral("播放视频“%1”时出错：\n%2").arg(ShownName(fileName), message)));
        },
        Qt::QueuedConnection);
}

void TQtMediaPlayer::EndFastModes()
{
    const bool reversing = FReverseTimer.isActive();
    FReverseTimer.stop();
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
    return FSeek.Reported(FPlayer->position(), Now()) / 1000.0;
}

void TQtMediaPlayer::SetCurrentPosition(double seconds)
{
    if (!FOpen)
        return;
    qint64 ms = std::isfinite(seconds) ? std::llround(seconds * 1000.0) : 0;
    ms = std::max<qint64>(ms, 0);
    const qint64 duration = FPlayer->duration();
    if (duration > 0)
        ms = std::min(ms, duration);
    FSeek.Start(ms, Now());
    FPlayer->setPosition(ms);
    emit PositionChanged();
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
    return FPlayer->playbackRate();
}

bool TQtMediaPlayer::HasVideo() const
{
    return FOpen && FPlayer->hasVideo();
}

void TQtMediaPlayer::SetVolume(int volume)
{
    FVolume = std::clamp(volume, 0, 100);
    // The slider is heard as even steps of loudness; the output takes a linear factor.
    FAudio->setVolume(QAudio::convertVolume(FVolume / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
}

bool TQtMediaPlayer::IsMuted() const
{
    return FAudio->isMuted();
}

void TQtMediaPlayer::SetMuted(bool muted)
{
    FAudio->setMuted(muted);
}
