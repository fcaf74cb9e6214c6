#include "app/player/VideoSynchronizer.h"

#include "app/widgets/SubtitleMarkup.h"

#include "app/config/FileSessionManager.h"
#include "app/player/MediaPlayer.h"
#include "commands/SrtActionCommander.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

TVideoSynchronizer::TVideoSynchronizer(TSyncParts parts, QObject *parent) : QObject(parent), FParts(std::move(parts))
{
}

TVideoSynchronizer::~TVideoSynchronizer()
{
    StopTimers();
    DetachFocusHandler();
}

void TVideoSynchronizer::SeekPlayerToCurrentRecord()
{
    const TSrtSubTitleDataTable &table = *FParts.Commander.SrtSubTitle();
    if (table.RecordCount() == 0 && table.State() != TDataSetState::dsInsert)
        return;
    const double start = FParts.Commander.ExecuteGetCurrentTimeFromSeconds();
    // A player that shows frames shows the one containing the start; one that only has a
    // clock and lands at the start, or short of it, would show the frame before.
    const bool showsFrames = FParts.Player.HasFrameTimes();
    FParts.Player.SetCurrentPosition(start);
    if (!showsFrames && FParts.Player.CurrentPosition() <= start)
        FParts.Player.SetCurrentPosition(start + 0.01);
}

void TVideoSynchronizer::LocateRecordAtTime(double refSeconds)
{
    if (!FParts.Player.IsMediaOpen())
        return;
    // The focus moves made here must not send the player to the located record's start.
    const bool following = SubToVideoAuto();
    DetachFocusHandler();
    const auto reattach = qScopeGuard([&] {
        if (following)
            AttachFocusHandler();
    });
    FParts.Commander.ExecuteLocateTime(refSeconds);
    FParts.SelectFocusedRowOnly();
}

void TVideoSynchronizer::AttachFocusHandler()
{
    if (FFocusConnection)
        return;
    FFocusedRecord = FParts.Commander.SrtSubTitle()->GetBookmark();
    FFocusConnection = connect(FParts.Grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                               &TVideoSynchronizer::grdSubFocusedRecordChanged);
}

void TVideoSynchronizer::DetachFocusHandler()
{
    disconnect(FFocusConnection);
    FFocusConnection = {};
}

void TVideoSynchronizer::ContentLoaded()
{
    FFocusedRecord = FParts.Commander.SrtSubTitle()->GetBookmark();
    if (SubToVideoAuto())
        SeekPlayerToCurrentRecord();
}

void TVideoSynchronizer::SetSubToVideoAuto(bool on)
{
    if (on)
        AttachFocusHandler();
    else
        DetachFocusHandler();
}

void TVideoSynchronizer::SetVideoToSubAuto(bool on)
{
    if (!on) {
        FParts.SyncTimer.stop();
        disconnect(FSyncConnection);
        FSyncConnection = {};
        return;
    }
    if (!FSyncConnection)
        FSyncConnection = connect(&FParts.SyncTimer, &QTimer::timeout, this, &TVideoSynchronizer::syncTimerTimer);
    FParts.SyncTimer.start();
}

bool TVideoSynchronizer::VideoToSubAuto() const
{
    return FParts.SyncTimer.isActive();
}

// The grid reports a new focused row. A record that only moved to another row, its edit posted,
// is still the focused record; a record being entered has no times yet (they read 0) and is
// followed once it is posted, so a new record does not send the video back to its start.
void TVideoSynchronizer::grdSubFocusedRecordChanged()
{
    const TSrtSubTitleDataTable &table = *FParts.Commander.SrtSubTitle();
    if (table.State() == TDataSetState::dsInsert)
        return;
    const TBookmark focused = table.GetBookmark();
    if (!focused.isEmpty() && focused == FFocusedRecord)
        return;
    FFocusedRecord = focused;
    SeekPlayerToCurrentRecord();
}

// Moving the focus under a modal dialog would change what the dialog works on (the split
// dialog's pieces belong to the record it was opened on), and leaving a record that is being
// edited would post the half-typed edit for the user.
void TVideoSynchronizer::syncTimerTimer()
{
    if (FParts.UserBusy && FParts.UserBusy())
        return;
    LocateRecordAtTime(FParts.Player.CurrentPosition());
}

void TVideoSynchronizer::SyncSubToVideoNow()
{
    SeekPlayerToCurrentRecord();
    FParts.Session.SetPrevSubToVideoPosition(FParts.Player.CurrentPosition());
    FParts.Session.SetPrevSubToVideoAvailable(true);
}

void TVideoSynchronizer::SyncVideoToSubNow()
{
    LocateRecordAtTime(FParts.Player.CurrentPosition());
    FParts.Session.SetPrevVideoToSubPosition(FParts.Player.CurrentPosition());
    FParts.Session.SetPrevVideoToSubAvailable(true);
}

void TVideoSynchronizer::GoToPrevSubToVideo()
{
    if (FParts.Session.PrevSubToVideoAvailable())
        GoTo(FParts.Session.PrevSubToVideoPosition());
}

void TVideoSynchronizer::GoToPrevVideoToSub()
{
    if (FParts.Session.PrevVideoToSubAvailable())
        GoTo(FParts.Session.PrevVideoToSubPosition());
}

void TVideoSynchronizer::GoTo(double seconds)
{
    FParts.Player.SetCurrentPosition(seconds);
    LocateRecordAtTime(seconds);
}

void TVideoSynchronizer::StartDisplaying()
{
    if (!FDisplayConnection)
        FDisplayConnection = connect(&FParts.DisplayingSubTimer, &QTimer::timeout, this,
                                     &TVideoSynchronizer::displayingSubTimerTimer);
    FParts.DisplayingSubTimer.start();
}

void TVideoSynchronizer::StopTimers()
{
    SetVideoToSubAuto(false);
    FParts.DisplayingSubTimer.stop();
    disconnect(FDisplayConnection);
    FDisplayConnection = {};
}

// The memo is only written when the text changes, so it keeps its scroll position and does
// not repaint four times a second for nothing.
void TVideoSynchronizer::displayingSubTimerTimer()
{
    QString text = FParts.Commander.ExecuteGetDisplayingSubtitle(FParts.Player.CurrentPosition());
    if (text == FDisplayedText)
        return;
    FDisplayedText = text;
    FParts.Display.setHtml(SubtitleToHtml(text));
    // setHtml starts a new document, whose blocks carry no alignment of their own.
    QTextCursor all(FParts.Display.document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}
