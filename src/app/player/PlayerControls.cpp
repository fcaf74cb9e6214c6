/*
 * Builds the player's control strip and keeps it in step with the player in both directions. User
 * actions go straight to TQtMediaPlayer, and the seek bar's SeekRequested carries milliseconds
 * that become seconds for SetCurrentPosition. The player's StateChanged, PositionChanged and
 * DurationChanged signals drive ShowState, ShowPosition and ShowDuration, which form a chain:
 * ShowState ends in ShowDuration and that in ShowPosition, so a state change also refreshes the
 * range and the time text. The seek bar works in whole milliseconds from 0 to the length, and
 * updates coming from the player block its signals so they are not sent back as seeks.
 */
#include "app/player/PlayerControls.h"

#include "app/player/QtMediaPlayer.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// A slider that also jumps to where it is clicked, as seek bars do, and says so for every
// change the user makes.
class TSeekBar : public QSlider {
    Q_OBJECT

public:
    explicit TSeekBar(QWidget *parent = nullptr) : QSlider(Qt::Horizontal, parent)
    {
        // actionTriggered is emitted for user actions (keys, wheel, drag, clicks on the groove)
        // once sliderPosition holds the new position but before value does, so sliderPosition is
        // read; a setValue from code triggers no action.
        connect(this, &QAbstractSlider::actionTriggered, this, [this] { emit SeekRequested(sliderPosition()); });
    }

    void SetMarks(QList<int> marksMs)
    {
        FMarksMs = std::move(marksMs);
        update();
    }
    const QList<int> &Marks() const { return FMarksMs; }

signals:
    void SeekRequested(int ms);

protected:
    // Ticks under the groove, one per mark; marks closer than a pixel share one.
    void paintEvent(QPaintEvent *event) override
    {
        QSlider::paintEvent(event);
        // With no marks, or an empty range (no media, length 0), there is nowhere to place a tick.
        if (FMarksMs.isEmpty() || maximum() <= minimum())
            return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // The handle's centre travels over the width less one handle, and x is counted in that
        // span and shifted by half a handle: with width 300 and handle 20, a mark at half the
        // range lands at 140 + 10 = 150.
        const int span = width() - handle.width();
        QPainter painter(this);
        painter.setPen(QPen(QColor(230, 120, 20), 1));
        int lastX = -1;
        for (int ms : FMarksMs) {
            // Marks past the end of the current range are skipped rather than drawn at the edge.
            if (ms < minimum() || ms > maximum())
                continue;
            const int x = QStyle::sliderPositionFromValue(minimum(), maximum(), ms, span) + handle.width() / 2;
            // Marks are sorted, so any that round to the same pixel come one after another, and
            // comparing with the last drawn x is enough to merge them.
            if (x == lastX)
                continue;
            lastX = x;
            // From just above the groove's bottom down to the widget's bottom edge, so the tick
            // sits under the groove.
            painter.drawLine(x, groove.bottom() - 1, x, height() - 1);
        }
    }


    void mousePressEvent(QMouseEvent *event) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // A press on the handle itself, or with another button, keeps QSlider's own handling, such
        // as dragging the handle.
        if (event->button() != Qt::LeftButton || handle.contains(event->position().toPoint())) {
            QSlider::mousePressEvent(event);
            return;
        }
        // The tick mapping in reverse, with the click taken as the handle's new centre: width 300,
        // handle 20, a click at x 150 gives 140 of 280, the middle of the range.
        const int x = qRound(event->position().x()) - handle.width() / 2;
        const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), x, width() - handle.width());
        setSliderPosition(value);
        emit SeekRequested(value);
        // Accepted here and not passed to QSlider, which would otherwise treat the press as its
        // style directs, for example paging toward the click.
        event->accept();
    }

private:
    // SetCutMarks sorts these, and paintEvent's merging of neighbouring ticks depends on that
    // order.
    QList<int> FMarksMs; // in time order
};

namespace {

QIcon Icon(const QWidget *widget, const char *themeName, QStyle::StandardPixmap fallback)
{
    // The desktop theme's icon when it has one, otherwise the style's standard pixmap.
    return QIcon::fromTheme(QString::fromLatin1(themeName), widget->style()->standardIcon(fallback));
}

QToolButton *Button(const QString &name, const QString &hint)
{
    // Created without a parent; adding it to the layout in the constructor reparents it to the
    // controls, which then own it.
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TPlayerControls::TPlayerControls(TQtMediaPlayer &player, QWidget *parent) : QWidget(parent), FPlayer(player)
{
    setObjectName(QStringLiteral("playerControls"));
    // The picture's area is black, and a parent's palette passes to its children: the
    // controls keep the application's colours so that their texts and grooves show.
    setPalette(QGuiApplication::palette());
    // Filled with the window colour of that palette rather than the black behind it.
    setAutoFillBackground(true);
    btnPlayPause = Button(QStringLiteral("btnPlayerPlayPause"), tr("播放"));
    btnStop = Button(QStringLiteral("btnPlayerStop"), tr("停止"));
    btnStop->setIcon(Icon(this, "media-playback-stop", QStyle::SP_MediaStop));
    trkPosition = new TSeekBar;
    trkPosition->setObjectName(QStringLiteral("trkPlayerPosition"));
    trkPosition->setToolTip(tr("播放位置"));
    lblTime = new QLabel;
    lblTime->setObjectName(QStringLiteral("lblPlayerTime"));
    // The times give way when the preview is narrow rather than widen it over the grid: the
    // window's smallest size leaves the preview less than their full width.
    lblTime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnMute = Button(QStringLiteral("btnPlayerMute"), tr("静音"));
    btnMute->setCheckable(true);
    trkVolume = new QSlider(Qt::Horizontal);
    trkVolume->setObjectName(QStringLiteral("trkPlayerVolume"));
    trkVolume->setToolTip(tr("音量"));
    trkVolume->setRange(0, 100);
    // The slider starts at the volume the player keeps; valueChanged is connected only later, so
    // this sets nothing back on the player.
    trkVolume->setValue(FPlayer.Volume());
    trkVolume->setFixedWidth(70);

    // The seek bar gets the whole width, the preview page being narrow; the buttons, the times
    // and the volume go below it.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(btnPlayPause);
    buttons->addWidget(btnStop);
    buttons->addWidget(lblTime, 1);
    buttons->addWidget(btnMute);
    buttons->addWidget(trkVolume);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    layout->addWidget(trkPosition);
    layout->addLayout(buttons);

    // Play/pause decides by the player's state and rate at click time, not by the icon shown.
    connect(btnPlayPause, &QToolButton::clicked, this, &TPlayerControls::PlayPauseClicked);
    connect(btnStop, &QToolButton::clicked, this, [this] { FPlayer.Stop(); });
    connect(trkPosition, &TSeekBar::SeekRequested, this, [this](int ms) { FPlayer.SetCurrentPosition(ms / 1000.0); });
    connect(btnMute, &QToolButton::toggled, this, [this](bool muted) {
        FPlayer.SetMuted(muted);
        // SetMuted emits no state change, so the mute icon is refreshed here.
        ShowState();
    });
    connect(trkVolume, &QSlider::valueChanged, this, [this](int volume) { FPlayer.SetVolume(volume); });
    connect(&FPlayer, &TQtMediaPlayer::StateChanged, this, &TPlayerControls::ShowState);
    connect(&FPlayer, &TQtMediaPlayer::PositionChanged, this, &TPlayerControls::ShowPosition);
    connect(&FPlayer, &TQtMediaPlayer::DurationChanged, this, &TPlayerControls::ShowDuration);
    // Brings the range, position, time text and icons in line with the player as it stands before
    // any of its signals arrive.
    ShowDuration();
    ShowState();
}

QSlider *TPlayerControls::SeekBar() const
{
    return trkPosition;
}

QString TPlayerControls::TimeText() const
{
    return lblTime->text();
}

void TPlayerControls::SetCutMarks(const QList<double> &seconds)
{
    QList<int> marks;
    marks.reserve(seconds.size());
    for (double second : seconds)
        marks << static_cast<int>(std::llround(second * 1000.0));
    std::sort(marks.begin(), marks.end());
    trkPosition->SetMarks(std::move(marks));
}

QList<int> TPlayerControls::CutMarksMs() const
{
    return trkPosition->Marks();
}

void TPlayerControls::PlayPauseClicked()
{
    // Fast forward (rate not 1) or fast reverse (player paused) counts as not playing, so the
    // click returns to normal play instead of pausing.
    if (FPlayer.IsPlaying() && FPlayer.PlaybackRate() == 1.0)
        FPlayer.Pause();
    else
        FPlayer.Play();
}

// Fast forward and fast reverse show the play button: one click returns to normal playing.
void TPlayerControls::ShowState()
{
    const bool open = FPlayer.IsMediaOpen();
    const bool playing = FPlayer.IsPlaying() && FPlayer.PlaybackRate() == 1.0;
    btnPlayPause->setIcon(playing ? Icon(this, "media-playback-pause", QStyle::SP_MediaPause)
                                  : Icon(this, "media-playback-start", QStyle::SP_MediaPlay));
    btnPlayPause->setToolTip(playing ? tr("暂停") : tr("播放"));
    btnMute->setIcon(FPlayer.IsMuted() ? Icon(this, "audio-volume-muted", QStyle::SP_MediaVolumeMuted)
                                       : Icon(this, "audio-volume-medium", QStyle::SP_MediaVolume));
    // Only play/pause, stop and the seek bar need open media; mute and volume stay usable, since
    // the player keeps their values until it has an audio output.
    for (QWidget *control : {static_cast<QWidget *>(btnPlayPause), static_cast<QWidget *>(btnStop),
                             static_cast<QWidget *>(trkPosition)})
        control->setEnabled(open);
    // The length is known before the media counts as open, and gone once it is closed.
    ShowDuration();
}

void TPlayerControls::ShowPosition()
{
    const double position = FPlayer.CurrentPosition();
    // While the user holds the handle, player updates leave the bar alone so it does not jump back
    // under the mouse.
    if (!trkPosition->isSliderDown()) {
        // Nothing connected to the bar hears this update as a change made by the user.
        const QSignalBlocker blocker(trkPosition);
        trkPosition->setValue(static_cast<int>(std::llround(position * 1000.0)));
    }
    lblTime->setText(TimeString(position) + QStringLiteral(" / ") + TimeString(FPlayer.Duration()));
}

void TPlayerControls::ShowDuration()
{
    // setRange may clamp the value and emit valueChanged; blocked so the clamp does not reach any
    // listener.
    const QSignalBlocker blocker(trkPosition);
    const int length = static_cast<int>(std::llround(FPlayer.Duration() * 1000.0));
    trkPosition->setRange(0, length);
    trkPosition->setSingleStep(1000);
    // A page is a twentieth of the length but at least a second: a 60 s film pages by 3000 ms, a
    // 10 s one by 1000 ms.
    trkPosition->setPageStep(std::max(length / 20, 1000));
    // The new range may have clamped the value, so the bar and time text are redrawn from the
    // player.
    ShowPosition();
}

QString TPlayerControls::TimeString(double seconds)
{
    // Negative times show as zero, and 1.2345 s rounds to 1235 ms; writing into timeMan is why
    // TimeString is not const.
    timeMan.SetTotalMilliSeconds(static_cast<qint32>(std::llround(std::max(seconds, 0.0) * 1000.0)));
    return timeMan.ToString();
}

#include "PlayerControls.moc"
