#pragma once

#include "core/TableTypes.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;
class QTextEdit;
class QTimer;
class TFileSessionManager;
class TMediaPlayer;
class TSrtActionCommander;

// What the synchroniser works with; all of it belongs to the window.
struct TSyncParts {
    TMediaPlayer &Player;
    TSrtActionCommander &Commander;
    TFileSessionManager &Session;      // the remembered synchronisation points
    QAbstractItemView &Grid;           // its focused-row changes drive subtitle to video
    QTextEdit &Display;                // shows the subtitle at the player's position
    QTimer &SyncTimer;                 // video to subtitle, while that switch is on
    QTimer &DisplayingSubTimer;        // the display, as long as the window is open
    std::function<void()> SelectFocusedRowOnly;
    // A modal window is open or an edit is pending: the sync timer leaves the focus alone.
    std::function<bool()> UserBusy;
};

// Keeps the subtitle grid and the video together. Subtitle to video: the player jumps to the
// start of the focused record, on every focus change while that switch is on, or on demand.
// Video to subtitle: the grid focuses the record at the player's position, on each tick of the
// sync timer while that switch is on, or on demand. Locating never seeks the player, so the
// two directions do not drive each other. It also keeps the display of the current subtitle
// and the two remembered points. Positions go to the command layer in seconds.
class TVideoSynchronizer : public QObject {
    Q_OBJECT

public:
    explicit TVideoSynchronizer(TSyncParts parts, QObject *parent = nullptr);
    ~TVideoSynchronizer() override;

    // The player to the start of the current record; nothing when there is no record. When a
    // player without frame times then stands at or before that start, it goes 10 ms further,
    // into the record.
    void SeekPlayerToCurrentRecord();
    // The grid to the record at that position; nothing while no media is open.
    void LocateRecordAtTime(double refSeconds);

    // Another file's subtitles are in the table: while subtitle to video is on, the player goes
    // to the start of the record now focused. Record identities of the table read before mean
    // nothing for the new one, whose first record may carry the same bookmark.
    void ContentLoaded();

    void SetSubToVideoAuto(bool on);
    bool SubToVideoAuto() const { return bool(FFocusConnection); }
    void SetVideoToSubAuto(bool on);
    bool VideoToSubAuto() const;

    // Synchronise now, and remember where the player stood.
    void SyncSubToVideoNow();
    void SyncVideoToSubNow();
    // Back to a remembered point, player and grid; nothing when none has been taken.
    void GoToPrevSubToVideo();
    void GoToPrevVideoToSub();

    void StartDisplaying();
    // Both timers stopped and detached, before the video is closed.
    void StopTimers();

    // One tick of each timer, as the timers run them.
    void syncTimerTimer();
    void displayingSubTimerTimer();

private:
    void AttachFocusHandler();
    void DetachFocusHandler();
    void GoTo(double seconds);
    void grdSubFocusedRecordChanged();

    TSyncParts FParts;
    QMetaObject::Connection FFocusConnection;
    TBookmark FFocusedRecord;          // the record the player was last sent to by a focus change
    QMetaObject::Connection FSyncConnection;
    QMetaObject::Connection FDisplayConnection;
    QString FDisplayedText;
};
