// The reference video: opening and closing it, the transport, synchronisation between the grid
// and the player, and the commands that take record times from the player.
#include "app/Main.h"
#include "app/actions/ActionRegistry.h"
#include "app/config/GlobalConfig.h"
#include "app/grid/SubTitleGrid.h"
#include "app/player/MediaPlayer.h"
#include "app/player/PlaybackCommands.h"
#include "app/player/QtMediaPlayer.h"
#include "app/player/VideoSynchronizer.h"
#include "app/shots/ShotCutWing.h"
#include "app/waveform/WaveformWing.h"
#include "commands/SrtActionCommander.h"

#include <QApplication>
#include <QWindow>

namespace {

using A = TActionId;

// The commands that act on the open video or take a time from it; with no video open they
// would all work from position 0.
constexpr TActionId NeedingMedia[] = {
    A::actCloseVideoFile, A::actPlayerPlay, A::actPlayerPause, A::actPlayerFastForward,
    A::actPlayerFastBackward, A::actPlayerStop, A::actSyncVideoToSubNow, A::actSyncSubToVideoNow,
    A::actNewRecAndPlayerToTimeFrom, A::actPlayerToTimeFrom, A::actPlayerToTimeTo,
    A::actPlayerToTimeToAndNextRec, A::actMoveCurrentToPlayerTime, A::actMoveFirstToCurrentToPlayerTime,
    A::actMoveCurrentToLastToPlayerTime, A::actMoveSelectedToPlayerTime, A::actMoveAllToPlayerTime,
    A::actPlayerPlayPause, A::actPlayerFramePrior, A::actPlayerFrameNext, A::actPlayerBack100ms,
    A::actPlayerForward100ms, A::actPlayerBack1s, A::actPlayerForward1s, A::actPlayerBack5s,
    A::actPlayerForward5s, A::actPlayCurrentSub, A::actPlayBeforeStart, A::actPlayAfterEnd,
};

// Parses an SRT time string with a fresh TSrtTimeManager and returns its whole length in
// milliseconds, the unit that NewRecordTiming works in.
int Milliseconds(const QString &srtTime)
{
    TSrtTimeManager time;
    time.Parse(srtTime);
    return time.TotalMilliSeconds();
}

// Dividing by 1000.0 rather than 1000 keeps the fraction, so 62500 ms becomes 62.5 seconds and not
// 62.
double Seconds(const QString &srtTime)
{
    return Milliseconds(srtTime) / 1000.0;
}

// The start of the first subtitle shown after `time`, by halves over the time-ordered view.
std::optional<int> NextStartAfter(TSrtSubTitleDataTable &table, const QString &time)
{
    // Record numbers are 1-based, and high starts one past the last record, so "none after" is an
    // answer the search can reach.
    int low = 1;
    int high = table.RecordCount() + 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        // The starts are compared as text. This orders them as times only while every start string
        // has the same fixed-width form. Using <= skips past starts equal to `time`, so a record
        // that begins exactly at the player position is not taken as the next one.
        if (table.ValueAt(middle, SrtTable::FieldTimeFrom).Text() <= time)
            low = middle + 1;
        else
            high = middle;
    }
    // For example, with starts of 1 s, 3 s and 5 s and `time` at 3 s, the search goes from low=1,
    // high=4 to middle 2 (low=3), then to middle 3 (high=3), and returns the 5 s start. If `time`
    // is at 5 s or later, low ends at 4, which is past the 3 records, so the answer is none.
    if (low > table.RecordCount())
        return std::nullopt;
    return Milliseconds(table.ValueAt(low, SrtTable::FieldTimeFrom).Text());
}

} // namespace

// The order matters. The player must exist before the synchroniser and the playback commands take
// references to it.
void TfrmMain::CreatePlayer(std::unique_ptr<TMediaPlayer> player)
{
    // A null argument falls back to the Qt-based player.
    FMediaPlayer = player ? std::move(player) : std::make_unique<TQtMediaPlayer>();
    SetPlayerView(FMediaPlayer->View());
    FMediaPlayer->SetFailureHandler([this](const EPlayerError &error) { PlayerFailed(error); });
    // UserBusy is handed to the synchroniser as its own callback, so the synchroniser asks it each
    // time.
    FSynchronizer = std::make_unique<TVideoSynchronizer>(TSyncParts{
        *FMediaPlayer, *srtCommander, globalConfig->FileSessionManager(), *gridSub, *mnoDisplayingSubtitle,
        *syncTimer, *displayingSubTimer, [this] { SelectFocusedRowOnly(); }, [this] { return UserBusy(); }});
    FSynchronizer->StartDisplaying();
    // The playback commands read the record span through a callback, so they always use the record
    // that has focus at the time of the call.
    FPlayback = std::make_unique<TPlaybackCommands>(*FMediaPlayer, [this] { return CurrentRecordSpan(); });
}

std::optional<TRecordSpan> TfrmMain::CurrentRecordSpan() const
{
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    // A record being inserted counts even while RecordCount is still 0, so its span can be played
    // before it is posted.
    if (table.RecordCount() == 0 && table.State() != TDataSetState::dsInsert)
        return std::nullopt;
    return TRecordSpan{Seconds(table.CurrentTimeFrom()), Seconds(table.CurrentTimeTo())};
}

void TfrmMain::ConnectPlaybackKeys()
{
    // The lambdas below hold a reference to the object that FPlayback owns, so they depend on
    // FPlayback outliving the registry's connections.
    TActionRegistry &actions = *FActions;
    TPlaybackCommands &playback = *FPlayback;
    actions.Connect(A::actPlayerPlayPause, [&playback] { playback.PlayPause(); });
    actions.Connect(A::actPlayerFramePrior, [&playback] { playback.StepFrames(-1); });
    actions.Connect(A::actPlayerFrameNext, [&playback] { playback.StepFrames(1); });
    const std::pair<TActionId, double> jumps[] = {
        {A::actPlayerBack100ms, -0.1}, {A::actPlayerForward100ms, 0.1}, {A::actPlayerBack1s, -1.0},
        {A::actPlayerForward1s, 1.0},  {A::actPlayerBack5s, -5.0},      {A::actPlayerForward5s, 5.0}};
    for (const auto &[id, seconds] : jumps)
        actions.Connect(id, [&playback, seconds = seconds] { playback.Jump(seconds); });
    // The editor is committed first so that a time typed into a grid cell is part of the span that
    // gets played.
    actions.Connect(A::actPlayCurrentSub, [this] { gridSub->CommitEditor(); FPlayback->PlayCurrent(); });
    actions.Connect(A::actPlayBeforeStart, [this] { gridSub->CommitEditor(); FPlayback->PlayBeforeStart(); });
    actions.Connect(A::actPlayAfterEnd, [this] { gridSub->CommitEditor(); FPlayback->PlayAfterEnd(); });
}

void TfrmMain::CreateWaveform()
{
    FWaveform = std::make_unique<TWaveformWing>(TWaveformParts{
        *srtCommander, *FMediaPlayer, globalConfig->Waveform(), *cxSplitter1, [this] { CommitEditing(); },
        [this] { SelectFocusedRowOnly(); }, [this](const std::exception &error) { ShowError(error); },
        *FActions->Action(A::actShowWaveform)});
}

// The shot-cut wing takes *FWaveform and *FTimingChecker, so both must already exist;
// CreateWaveform has to run first.
void TfrmMain::CreateShotCuts()
{
    FShotCuts = std::make_unique<TShotCutWing>(TShotCutParts{
        *srtCommander, *FMediaPlayer, *FTimingChecker, *FWaveform, globalConfig->ShotCuts(), *FActions,
        [this]() -> TMainDialogs & { return Dialogs(); },
        *statusBar(), [this] { CommitEditing(); }, [this](ActionScope scope) { return GetRecNosByScope(scope); },
        [this](TOptionsDialog &dialog) { return RunOptions(dialog); }});
}

// ConnectPlaybackKeys dereferences FPlayback and FSynchronizer, so CreatePlayer must have run
// before this method.
void TfrmMain::ConnectPlayerHandlers()
{
    TActionRegistry &actions = *FActions;
    TMediaPlayer &player = *FMediaPlayer;
    TVideoSynchronizer &sync = *FSynchronizer;
    actions.Connect(A::actOpenVideoFile, this, &TfrmMain::actOpenVideoFileExecute);
    actions.Connect(A::actCloseVideoFile, this, &TfrmMain::actCloseVideoFileExecute);
    actions.Connect(A::actPlayerPlay, [&player] { player.Play(); });
    actions.Connect(A::actPlayerPause, [&player] { player.Pause(); });
    actions.Connect(A::actPlayerStop, [&player] { player.Stop(); });
    actions.Connect(A::actPlayerFastForward, [&player] { player.FastForward(); });
    actions.Connect(A::actPlayerFastBackward, [&player] { player.FastReverse(); });
    actions.Connect(A::actSyncSubToVideoAuto, this, &TfrmMain::actSyncSubToVideoAutoExecute);
    actions.Connect(A::actSyncVideoToSubAuto, this, &TfrmMain::actSyncVideoToSubAutoExecute);
    actions.Connect(A::actSyncSubToVideoNow, [&sync] { sync.SyncSubToVideoNow(); });
    actions.Connect(A::actSyncVideoToSubNow, [&sync] { sync.SyncVideoToSubNow(); });
    actions.Connect(A::actPrevSubToVideo, [&sync] { sync.GoToPrevSubToVideo(); });
    actions.Connect(A::actPrevVideoToSub, [&sync] { sync.GoToPrevVideoToSub(); });
    actions.Connect(A::actNewRecAndPlayerToTimeFrom, this, &TfrmMain::actNewRecAndPlayerToTimeFromExecute);
    actions.Connect(A::actPlayerToTimeFrom, this, &TfrmMain::actPlayerToTimeFromExecute);
    actions.Connect(A::actPlayerToTimeTo, this, &TfrmMain::actPlayerToTimeToExecute);
    actions.Connect(A::actPlayerToTimeToAndNextRec, this, &TfrmMain::actPlayerToTimeToAndNextRecExecute);
    actions.Connect(A::actMoveCurrentToPlayerTime, [this] { MoveRecordsToPlayerTime(asCurrent); });
    actions.Connect(A::actMoveFirstToCurrentToPlayerTime, [this] { MoveRecordsToPlayerTime(asFirstToCurrent); });
    actions.Connect(A::actMoveCurrentToLastToPlayerTime, [this] { MoveRecordsToPlayerTime(asCurrentToLast); });
    actions.Connect(A::actMoveSelectedToPlayerTime, [this] { MoveRecordsToPlayerTime(asSelected); });
    actions.Connect(A::actMoveAllToPlayerTime, [this] { MoveRecordsToPlayerTime(asEntire); });
    ConnectPlaybackKeys();
    SetPlayerConditions();
}

// Opening a video and the two switches are always at hand; the switches may be set, and are
// restored at start, before a video is opened.
void TfrmMain::SetPlayerConditions()
{
    TMediaPlayer &player = *FMediaPlayer;
    const auto mediaOpen = [&player] { return player.IsMediaOpen(); };
    // Each command in NeedingMedia gets the same condition, which asks the player each time
    // instead of keeping a flag.
    for (TActionId id : NeedingMedia)
        FActions->SetCondition(id, mediaOpen);
    TFileSessionManager &session = globalConfig->FileSessionManager();
    // Going back to the previous sync position also needs a saved position from the file session,
    // on top of an open video.
    FActions->SetCondition(A::actPrevSubToVideo,
                           [&player, &session] { return player.IsMediaOpen() && session.PrevSubToVideoAvailable(); });
    FActions->SetCondition(A::actPrevVideoToSub,
                           [&player, &session] { return player.IsMediaOpen() && session.PrevVideoToSubAvailable(); });
}

// The synchroniser uses this to hold back automatic moves while a modal dialog or window is up, or
// while the record or a grid cell is being edited.
bool TfrmMain::UserBusy() const
{
    // Typing in the edit panel, even part of a time, opens the record for change; a grid cell
    // editor holds its text until it closes.
    return QApplication::activeModalWidget() || QGuiApplication::modalWindow()
           || srtCommander->SrtSubTitle()->State() != TDataSetState::dsBrowse || gridSub->IsEditing();
}

void TfrmMain::PlayerFailed(const EPlayerError &error)
{
    // The wings drop their media first. UpdateEnabled then re-reads the mediaOpen conditions
    // before the error message blocks the window.
    FWaveform->MediaClosed();
    FShotCuts->MediaClosed();
    FActions->UpdateEnabled();
    ShowError(error);
}

void TfrmMain::actOpenVideoFileExecute()
{
    const QString fileName = Dialogs().RunFileDialog(MainDialogs::OpenVideo, QString());
    // An empty name means the dialog was cancelled, so nothing is opened.
    if (fileName.isEmpty())
        return;
    // The wings are told about the file only after the player has been asked to open it.
    FMediaPlayer->Open(fileName);
    FWaveform->MediaOpened(fileName);
    FShotCuts->MediaOpened(fileName);
}

void TfrmMain::actCloseVideoFileExecute()
{
    FMediaPlayer->Close();
    FWaveform->MediaClosed();
    FShotCuts->MediaClosed();
}

void TfrmMain::actSyncSubToVideoAutoExecute()
{
    // The action is checkable. Its checked state, already toggled by the time this handler runs,
    // becomes the new setting.
    FSynchronizer->SetSubToVideoAuto(FActions->Action(A::actSyncSubToVideoAuto)->isChecked());
}

void TfrmMain::actSyncVideoToSubAutoExecute()
{
    FSynchronizer->SetVideoToSubAuto(FActions->Action(A::actSyncVideoToSubAuto)->isChecked());
}

// The commands below read the player before anything else: with 自动同步字幕→视频 on, a step
// that moves the focus (a new record, a posted edit re-sorted) sends the player to a record's
// start, and the time taken would be that start instead of where the user stopped the video.

void TfrmMain::actNewRecAndPlayerToTimeFromExecute()
{
    const QString time = srtCommander->ExecuteGetTimeString(FMediaPlayer->CurrentPosition());
    // Committing first means NextStartAfter below searches the table with any pending edit already
    // posted.
    CommitEditing();
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    // The end comes from the new-record timing rule, given the start in milliseconds and the next
    // record's start, or none if no record starts later.
    const int end = srtCommander->NewRecordTiming().EndFor(Milliseconds(time), NextStartAfter(table, time));
    TSrtTimeManager endTime;
    endTime.SetTotalMilliSeconds(end);
    table.Append();
    table.SetCurrentTimeFrom(time);
    table.SetCurrentTimeTo(endTime.ToString());
    table.Post();
    // Append, the two times and the post are recorded as a single history step.
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::AddAsTimeFrom);
    SelectFocusedRowOnly();
}

// A pending edit of the record is posted together with its new start, as one step.
void TfrmMain::actPlayerToTimeFromExecute()
{
    const QString time = srtCommander->ExecuteGetTimeString(FMediaPlayer->CurrentPosition());
    // Only the grid editor is committed here, not CommitEditing, which would record the pending
    // hand edit as a separate step of its own.
    gridSub->CommitEditor();
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    table.Edit();
    table.SetCurrentTimeFrom(time);
    table.Post();
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::SetTimeFrom);
    SelectFocusedRowOnly();
}

void TfrmMain::actPlayerToTimeToExecute()
{
    const QString time = srtCommander->ExecuteGetTimeString(FMediaPlayer->CurrentPosition());
    // Here the pending edit does go through CommitEditing, so it is recorded as its own step
    // before the end time is set.
    CommitEditing();
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    table.Edit();
    table.SetCurrentTimeTo(time);
    table.Post();
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::SetTimeTo);
}

void TfrmMain::actPlayerToTimeToAndNextRecExecute()
{
    // After the end is set, the focus moves on so the next record can be timed right away.
    actPlayerToTimeToExecute();
    TSrtSubTitleDataTable &table = *srtCommander->SrtSubTitle();
    // RecNo is 1-based. On the last record the focus stays where it is.
    if (table.RecNo() < table.RecordCount()) {
        table.Next();
        SelectFocusedRowOnly();
    }
}

void TfrmMain::MoveRecordsToPlayerTime(ActionScope scope)
{
    // The position stays in seconds, as the player reports it, and is passed on unconverted.
    const double position = FMediaPlayer->CurrentPosition();
    CommitEditing();
    // The scope is resolved only after the commit, so a record that a posted edit has re-sorted is
    // looked up at its new place.
    const TRecNoList recNos = GetRecNosByScope(scope);
    srtCommander->ExecuteMoveToPlayerTime(position, recNos);
}
