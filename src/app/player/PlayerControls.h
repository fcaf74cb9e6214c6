#pragma once

#include "core/SrtTimeManager.h"

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;
class TQtMediaPlayer;
class TSeekBar;

// The player's own controls under the picture: play/pause, stop, a seek bar, the position and
// the length as time texts, mute and volume. Everything goes through the player, so a click
// here ends fast forward or reverse just as the window's commands do.
class TPlayerControls : public QWidget {
    Q_OBJECT

public:
    explicit TPlayerControls(TQtMediaPlayer &player, QWidget *parent = nullptr);

    QToolButton *PlayPauseButton() const { return btnPlayPause; }
    QToolButton *StopButton() const { return btnStop; }
    QSlider *SeekBar() const;
    QToolButton *MuteButton() const { return btnMute; }
    QSlider *VolumeBar() const { return trkVolume; }
    // "position / length".
    QString TimeText() const;
    // Small marks on the seek bar at these times (seconds): the film's cuts.
    void SetCutMarks(const QList<double> &seconds);
    QList<int> CutMarksMs() const;

private:
    void PlayPauseClicked();
    void ShowState();
    void ShowPosition();
    void ShowDuration();
    QString TimeString(double seconds);

    TQtMediaPlayer &FPlayer;
    TSrtTimeManager timeMan;   // scratch value of the time texts
    QToolButton *btnPlayPause;
    QToolButton *btnStop;
    TSeekBar *trkPosition;
    QLabel *lblTime;
    QToolButton *btnMute;
    QSlider *trkVolume;
};
