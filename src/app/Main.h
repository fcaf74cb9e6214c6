#pragma once

#include "app/CustomMain.h"
#include "app/actions/ActionTable.h"
#include "app/config/HomePages.h"
#include "app/player/MediaPlayer.h"
#include "commands/CommandTypes.h"
#include "core/DataTable.h"
#include "core/SrtTimeManager.h"

#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class TGlobalConfig;
class TOptionsDialog;
class TTimeOffsetOptions;
class TVideoSynchronizer;
class TPlaybackCommands;
struct TRecordSpan;
class TRecoveryKeeper;
class TRegexFieldCheck;
struct TRecoveryCopy;
class TSrtActionCommander;
class TSubTitleTableModel;
class TTimingChecker;
class TShotCutWing;
class TRunProgressWatch;
class TWaveformWing;

// The editor's main window: the layout of TfrmCustomMain with every action's handler, the
// command object the handlers drive and the settings. Handlers live in units by concern:
// MainFileCommands.cpp (life cycle, files, help), MainEditCommands.cpp (records, combine,
// import, focus), MainFindCommands.cpp (filter, find, replace, undo and the history list),
// MainDialogCommands.cpp (the commands that take their options from a dialog),
// MainPlayerCommands.cpp (the video, synchronisation and times taken from the player),
// MainCheckCommands.cpp (the timing checks: their status, problem navigation, their column).
class TfrmMain : public TfrmCustomMain {
    Q_OBJECT

public:
    // How long live filtering waits after the last keystroke in the filter box.
    static constexpr int LiveFilterPauseMs = 150;
    static constexpr int CancelledMessageMs = 5000;

    // `arguments` as QCoreApplication::arguments() gives them: the first after the program is a
    // file to open. An empty `configFileName` means TGlobalConfig::DefaultFileName(); `dialogs`
    // null means the toolkit's own boxes and dialogs, `player` null the Qt Multimedia player; an
    // empty `recoveryFolder` the user's data folder for the copies of unsaved work.
    explicit TfrmMain(const QStringList &arguments, const QString &configFileName = QString(),
                      std::unique_ptr<TMainDialogs> dialogs = nullptr, std::unique_ptr<TMediaPlayer> player = nullptr,
                      const QString &recoveryFolder = QString(),
                      QWidget *parent = nullptr);
    ~TfrmMain() override;

    TSrtActionCommander &Commander() const { return *srtCommander; }
    TRunProgressWatch &RegexRunWatch() const { return *FRegexRunWatch; }
    TGlobalConfig &GlobalConfig() const { return *globalConfig; }
    TMediaPlayer &MediaPlayer() const { return *FMediaPlayer; }
    TVideoSynchronizer &Synchronizer() const { return *FSynchronizer; }
    const THomePages &HomePages() const { return FHomePages; }
    TRecoveryKeeper &Recovery() const { return *FRecovery; }
    TTimingChecker &TimingChecker() const { return *FTimingChecker; }
    TWaveformWing &Waveform() const { return *FWaveform; }
    TShotCutWing &ShotCuts() const { return *FShotCuts; }

    // Posts a pending edit of the live table and records hand edits as the step "编辑".
    void CommitEditing();
    void SelectFocusedRowOnly();
    // Throws ECuemillError("Unexpected Scope") for a value outside ActionScope.
    TRecNoList GetRecNosByScope(ActionScope scope) const;

    // Shows an exception's message the way the program shows every failure of a command.
    void ShowError(const std::exception &error);

    // Steps of the file commands.
    bool ConfirmSaveChanges();
    void OpenSubtitleFile(const QString &fileName);
    void UpdateRecentFileList();
    void appMenuExtraPaneItemClick(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ConnectHandlers();
    void ConnectKeyboardPaths();
    // Runs `handler` as an action's would run: an exception goes to ShowError.
    void Guarded(const std::function<void()> &handler);
    void Execute(TActionId id);

    void FormCreate(const QStringList &arguments);
    void FormShow();
    void KeepFramePosition(QPoint framePosition, int tries);
    static constexpr int FramePlacementDelayMs = 200;
    static constexpr int FramePlacementTries = 10;
    bool FormCloseQuery();
    void FormClose();
    // The status bar's file name, encoding and reading panels.
    void ShowFileState();
    // Tells the user what opening the file could not read, if anything.
    void ReportReading();
    // Asks before Save writes over a file that was not read completely; false stops the save.
    bool ConfirmOverwrite();
    QString SaveAsProposal() const;
    void AfterOpening();
    // The recovery copy follows the content: kept while anything is unsaved, gone otherwise.
    void SyncRecovery();
    void ShowTitle(bool unsaved);
    TRecoveryCopy TakeRecoveryCopy() const;
    // Offers the work a crashed session left, if any.
    void OfferRecovery();

    // File and help commands.
    void actNewFileExecute();
    void actOpenFileExecute();
    void actSaveFileExecute();
    void actSaveFileAsExecute();
    void actReopenWithEncodingExecute();
    void actSaveFileAsEncodingExecute();
    void actExitExecute();
    void actAboutExecute();
    void actSubHomeExecute();
    void actShortcutListExecute();
    void actTarnwickHomeExecute();
    void actLanguageExecute();

    // Editing commands.
    void actNewRecExecute();
    void actNewRecBeforeExecute();
    void actUpdateRecExecute();
    void actCancelUpdateRecExecute();
    void actDeleteRecExecute();
    void actResetNosExecute();
    void actAutoSaveExecute();
    void actFocusUpExecute();
    void actFocusDownExecute();
    void MoveFocus(int step);
    void Combine(bool multiLine, ActionScope scope);
    void actImportExecute();
    void dscSourceDataChange();

    // Commands that take their options from a dialog.
    void ConnectDialogCommands();
    // Attaches the window's time-editor handlers and message box, runs the dialog modally and
    // tells whether the user confirmed it.
    bool RunOptions(TOptionsDialog &dialog);
    void RunTimeOffset(TTimeOffsetOptions &dialog,
                       void (TSrtActionCommander::*command)(TSrtTimeMoveDirection, const TSrtTimeManager &,
                                                            const TRecNoList &));
    void actMoveTimeExecute();
    void actResizeTimeFromExecute();
    void actResizeTimeToExecute();
    void actScaleTimeExecute();
    std::pair<QString, QString> ScopeSpan(ActionScope scope) const;
    void actAddAffixExecute();
    void actRemoveAffixExecute();
    void actDeleteAffixStringExecute();
    void actTrimWhiteSpaceExecute();
    void actDeleteEmptySubTitleExecute();
    // The six conversion actions: one dialog, opened on the action's direction.
    void ConvertChinese(TChineseConversion conversion);
    void actSplitSubExecute();
    void actImportTextExecute();
    int SequenceStartMs() const;
    void actExportExecute();
    // actMergeBySequence, actMergeByNo and actMergeByTimeFrom.
    void Merge(TActionId id);

    // Find, filter, replace and history.
    FilterMode SelectedFilterMode() const;
    FindMode SelectedFindMode() const;
    QString FindText() const;
    bool CaseSensitive() const;
    void actFilterExecute();
    void actClearFilterExecute();
    void Find(bool (TSrtActionCommander::*find)(FindMode, bool, const QString &));
    void Replace(bool (TSrtActionCommander::*replace)(FindMode, bool, const QString &, const QString &));
    void ShowNothingFound();
    void edtFilterKeyDown();
    void edtFilterChange();
    // Keeps the status bar saying, while a filter is in force, how many records it shows.
    void ShowFilterState();
    void actUndoExecute();
    void actRedoExecute();
    void grdHistoryStepPicked(int row);
    void grdHistoryFocusedRecordChanged();
    // Changes in the live table that no step holds yet, posted or still being edited.
    bool HasUnrecordedEdit() const;
    void UpdateHistoryActions();
    void ConnectFindControls();

    // The video, synchronisation and times taken from the player.
    void CreatePlayer(std::unique_ptr<TMediaPlayer> player);
    // The waveform pane under the grid and the video; it follows the video opened.
    void CreateWaveform();
    // The film's cuts: found, imported, shown and used; after the waveform, whose pane shows them.
    void CreateShotCuts();
    void ConnectPlayerHandlers();
    void ConnectPlaybackKeys();
    // The current record's times, none when the table has no record.
    std::optional<TRecordSpan> CurrentRecordSpan() const;
    void SetPlayerConditions();
    bool UserBusy() const;
    void PlayerFailed(const EPlayerError &error);
    void actOpenVideoFileExecute();
    void actCloseVideoFileExecute();
    void actSyncSubToVideoAutoExecute();
    void actSyncVideoToSubAutoExecute();
    void actNewRecAndPlayerToTimeFromExecute();
    void actPlayerToTimeFromExecute();
    void actPlayerToTimeToExecute();
    void actPlayerToTimeToAndNextRecExecute();
    void MoveRecordsToPlayerTime(ActionScope scope);

    // The timing checks.
    void ConnectCheckCommands();
    // Takes the limits and the column's state from the settings, and gives the column's back.
    void ApplyTimingSettings();
    void StoreTimingSettings();
    void ShowCheckState();
    void GoToProblem(int step);
    void actShowTimingColumnExecute();

    std::unique_ptr<TSrtActionCommander> srtCommander;
    std::unique_ptr<TGlobalConfig> globalConfig;
    std::unique_ptr<TSrtTimeManager> timeMan;
    std::unique_ptr<TMediaPlayer> FMediaPlayer;
    std::unique_ptr<TVideoSynchronizer> FSynchronizer;
    std::unique_ptr<TPlaybackCommands> FPlayback;
    std::unique_ptr<TRecoveryKeeper> FRecovery;
    std::unique_ptr<TTimingChecker> FTimingChecker;
    std::unique_ptr<TWaveformWing> FWaveform;
    std::unique_ptr<TShotCutWing> FShotCuts;
    std::unique_ptr<TRunProgressWatch> FRegexRunWatch;
    TSubTitleTableModel *FSubTitleModel = nullptr;
    THomePages FHomePages;
    QTimer *FLiveFilterTimer = nullptr;
    TRegexFieldCheck *FRegexFieldCheck = nullptr;
    std::pair<QString, QString> FLastAffix;   // prefix and suffix last added
    bool FShown = false;
    bool FAutoSavePending = false;
    bool FClosed = false;
};
