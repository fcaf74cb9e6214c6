#pragma once

#include <QObject>
#include <exception>
#include <functional>

class QAction;
class QSplitter;
class QTimer;
class TMediaPlayer;
class TSrtActionCommander;
class TWaveformPane;
class TWaveformSettings;

// What the waveform wing needs of the window.
struct TWaveformParts {
    TSrtActionCommander &Commander;
    TMediaPlayer &Player;
    TWaveformSettings &Settings;
    // The window's vertical splitter; the pane goes under its first part, across its width.
    QSplitter &MainSplitter;
    // Posts a pending hand edit as its own step before the pane changes anything.
    std::function<void()> CommitEditing;
    // Makes the grid show the current record as its only selected row.
    std::function<void()> SelectCurrentRow;
    std::function<void(const std::exception &)> ShowError;
    // The window's checkable action that shows and hides the pane.
    QAction &Toggle;
};

// The waveform pane in the main window: places it, shows it while a film is open (and the user
// wants it), carries its requests out through the command layer and the player, and moves its
// cursor with playback. The window creates it and tells it when a film opens or closes.
class TWaveformWing : public QObject {
    Q_OBJECT

public:
    // Position of the play cursor is read this often while a film is open.
    static constexpr int CursorIntervalMs = 40;

    explicit TWaveformWing(const TWaveformParts &parts, QObject *parent = nullptr);
    ~TWaveformWing() override;

    TWaveformPane *Pane() const { return FPane; }
    QAction *ToggleAction() const { return FToggle; }

    void MediaOpened(const QString &fileName);
    void MediaClosed();
    // The settings into the window, and back.
    void ApplySettings();
    void StoreSettings();

    // The pane's keyboard commands, also for the tests.
    void NewFromSelection();
    void SetCurrentToSelection();
    void PlaySelection();

private:
    void AddShortcuts();
    void UpdateVisibility();
    void RecordClicked(int recNo);
    void PositionClicked(double ms);
    void TimesDragged(int recNo, qint64 fromMs, qint64 toMs);
    void FollowPlayer();
    void Guarded(const std::function<void()> &work);

    TWaveformParts FParts;
    TWaveformPane *FPane;
    QSplitter *FSplitter;
    QAction *FToggle;
    QTimer *FCursorTimer;
    double FLastPosition = -1;
    qint64 FPlayUntilMs = -1; // the end of a selection being played
};
