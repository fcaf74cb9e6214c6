#pragma once

#include "app/player/MediaPlayer.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

// A player without media behind it, for the window's tests and benchmarks: it takes what it
// is told, records it, and lands a seek where `Landing` says (exactly on the target unless a
// test says otherwise). Its position moves only when written or by Advance.
class TFakeMediaPlayer : public TMediaPlayer {
public:
    QStringList Calls;              // "Open <file>", "Play", "Seek 60.010", ...
    QList<double> Seeks;            // every position written while media was open
    QString OpenFailure;            // non-empty: the next Open fails with this message
    std::function<double(double)> Landing = [](double target) { return target; };
    std::function<void()> OnClose;  // runs as open media is closed
    bool Playing = false;
    // Above zero: the media has frames of this length, and positions are their starts.
    double FrameSeconds = 0;
    QList<double> CutMarks;         // what the seek bar would mark

    ~TFakeMediaPlayer() override { delete FView; }

    QWidget *View() override
    {
        if (!FView)
            FView = new QWidget;
        return FView;
    }
    void Open(const QString &fileName) override
    {
        Calls << QStringLiteral("Open ") + fileName;
        Close();
        if (!OpenFailure.isEmpty())
            throw EPlayerError(std::exchange(OpenFailure, QString()));
        FOpen = true;
        FPosition = 0;
    }
    void Close() override
    {
        if (FOpen) {
            Calls << QStringLiteral("Close");
            if (OnClose)
                OnClose();
        }
        FOpen = false;
        Playing = false;
        FPosition = 0;
    }
    bool IsMediaOpen() const override { return FOpen; }
    void Play() override { Transport(QStringLiteral("Play"), true); }
    void Pause() override { Transport(QStringLiteral("Pause"), false); }
    void Stop() override
    {
        Transport(QStringLiteral("Stop"), false);
        if (FOpen)
            FPosition = 0;
    }
    void FastForward() override { Transport(QStringLiteral("FastForward"), true); }
    void FastReverse() override { Transport(QStringLiteral("FastReverse"), false); }
    bool IsPlaying() const override { return FOpen && Playing; }
    double CurrentPosition() const override { return FOpen ? FPosition : 0; }
    // Its position is that of the frame on screen, as a video player's is.
    bool HasFrameTimes() const override { return FOpen && FrameSeconds > 0; }
    void StepFrames(int count) override
    {
        if (!FOpen)
            return;
        Calls << QStringLiteral("StepFrames %1").arg(count);
        Playing = false;
        FPosition = std::max(0.0, FPosition + count * (FrameSeconds > 0 ? FrameSeconds : 0.04));
    }
    void PlayRange(double from, double to) override
    {
        if (!FOpen)
            return;
        Calls << QStringLiteral("PlayRange %1 %2").arg(from, 0, 'f', 3).arg(to, 0, 'f', 3);
        FPosition = std::max(0.0, from);
        Playing = true;
    }
    void SetCurrentPosition(double seconds) override
    {
        if (!FOpen)
            return;
        Calls << QStringLiteral("Seek %1").arg(seconds, 0, 'f', 3);
        Seeks << seconds;
        FPosition = Landing(seconds);
    }
    void SetCutMarks(const QList<double> &seconds) override { CutMarks = seconds; }
    void SetFailureHandler(TFailureHandler handler) override { FFailureHandler = std::move(handler); }

    // The video plays on by `seconds`, as time passes.
    void Advance(double seconds)
    {
        if (FOpen)
            FPosition += seconds;
    }
    // The open media fails as a broken file would while playing.
    void FailWhilePlaying(const QString &message)
    {
        Close();
        if (FFailureHandler)
            FFailureHandler(EPlayerError(message));
    }

private:
    void Transport(const QString &call, bool playing)
    {
        if (!FOpen)
            return;
        Calls << call;
        Playing = playing;
    }

    QPointer<QWidget> FView;
    TFailureHandler FFailureHandler;
    double FPosition = 0;
    bool FOpen = false;
};
