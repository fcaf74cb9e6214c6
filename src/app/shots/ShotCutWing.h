#pragma once

#include "app/dialogs/MainDialogs.h"
#include "commands/CommandTypes.h"
#include "core/TableTypes.h"
#include "media/ShotCut.h"
#include "operations/ShotCutSnap.h"

#include <QObject>
#include <exception>
#include <functional>

class QLabel;
class QStatusBar;
class TActionRegistry;
class TMediaPlayer;
class TOptionsDialog;
class TShotCutSettings;
class TShotLoader;
class TSrtActionCommander;
class TTimingChecker;
class TWaveformWing;

// What the shot-cut wing needs of the window.
struct TShotCutParts {
    TSrtActionCommander &Commander;
    TMediaPlayer &Player;
    TTimingChecker &Checker;
    TWaveformWing &Waveform;
    TShotCutSettings &Settings;
    TActionRegistry &Actions;
    // The window's boxes and dialogs, asked for at each use: the window may replace them.
    std::function<TMainDialogs &()> Dialogs;
    QStatusBar &StatusBar;
    // Posts a pending hand edit as its own step before a command changes anything.
    std::function<void()> CommitEditing;
    std::function<TRecNoList(ActionScope)> RecNosByScope;
    // Runs an option dialog as the window runs them; true when the user confirmed it.
    std::function<bool(TOptionsDialog &)> RunOptions;
};

// The film's cuts in the main window: finds them on a worker when a film opens (at once from
// the cache), takes lists other tools wrote, and hands the cuts to everything that uses them:
// the waveform's lines and its snapping, the seek bar's marks, the timing checks, "对齐镜头切换"
// and the player's steps from cut to cut. The window tells it when a film opens or closes.
class TShotCutWing : public QObject {
    Q_OBJECT

public:
    explicit TShotCutWing(const TShotCutParts &parts, QObject *parent = nullptr);
    ~TShotCutWing() override;

    void MediaOpened(const QString &fileName);
    void MediaClosed();

    // Detected and imported cuts together, in time order.
    const QVector<TShotCut> &Cuts() const { return FCuts; }
    // The cuts with the distance and the gap of the settings, as every user of them gets them.
    const TShotCutSnap &Snap() const { return FSnap; }
    TShotLoader &Loader() const { return *FLoader; }
    QString StatusText() const;

    // The commands, also for the tests.
    void DetectNow();
    void StepToCut(int step);
    void SnapToCuts();
    void ImportList();
    // Reads a list into the film's cuts; throws ECuemillError with the user's message.
    void ImportListFile(const QString &fileName);

    // The frame length taken when the film's is not known (yet): 25 frames a second.
    static constexpr double FallbackFrameMs = 40.0;
    // A list of cuts is text of a few lines per cut; a file far larger is not one.
    static constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

private:
    void ConnectActions();
    void DetectionFinished();
    // The film's frame length; 0 while it is not known.
    double KnownFrameMs() const;
    // The same, or the fallback.
    double FrameMs() const;
    // Rebuilds the cuts and the snap and hands them on.
    void Publish();
    void ShowState();

    TShotCutParts FParts;
    TShotLoader *FLoader;
    QLabel *FStatus;
    QString FFileName;
    QVector<TShotCut> FImported;
    bool FUseDetected = true; // false once a list replaced the detected cuts
    QVector<TShotCut> FCuts;
    TShotCutSnap FSnap;
};
