/*
 * Builds the working window on top of the bare layout: the commander with its subtitle table, the
 * timing checker and table model that read that table, the config, the recovery keeper, the
 * player, waveform and shot-cut wings, then wires every action and signal to a handler and ends
 * with FormCreate. Handlers run through Guarded, which turns a thrown std::exception into a
 * message and then refreshes which actions are enabled. Scope values become one-based record
 * numbers in GetRecNosByScope. FormShow runs on the first show only, and FormClose on the first
 * accepted close.
 */
#include "app/Main.h"
#include "app/shots/ShotCutWing.h"
#include "app/waveform/WaveformWing.h"

#include "app/actions/ActionRegistry.h"
#include "app/actions/FieldShortcuts.h"
#include "app/config/GlobalConfig.h"
#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/grid/SubTitleGrid.h"
#include "app/grid/SubTitleTableModel.h"
#include "app/widgets/RunProgressWatch.h"
#include "app/widgets/TimeEdit.h"
#include "app/player/MediaPlayer.h"
#include "app/player/PlaybackCommands.h"
#include "app/player/VideoSynchronizer.h"
#include "app/recovery/RecoveryKeeper.h"
#include "commands/SrtActionCommander.h"
#include "core/Errors.h"
#include "operations/TimingChecker.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>

namespace {

// Both ends are included and the list is empty when from exceeds to; Range(3, 5) gives 3, 4, 5.
TRecNoList Range(int from, int to)
{
    TRecNoList recNos;
    for (int recNo = from; recNo <= to; ++recNo)
        recNos << recNo;
    return recNos;
}

} // namespace

TfrmMain::TfrmMain(const QStringList &arguments, const QString &configFileName,
                   std::unique_ptr<TMainDialogs> dialogs, std::unique_ptr<TMediaPlayer> player,
                   const QString &recoveryFolder, QWidget *parent)
    : TfrmCustomMain(parent)
{
    // A null argument keeps the dialogs the base window already made.
    if (dialogs)
        SetDialogs(std::move(dialogs));

    srtCommander = std::make_unique<TSrtActionCommander>();
    FRegexRunWatch = std::make_unique<TRunProgressWatch>(this, tr("正在用正则表达式查找……"));
    // The same watch is asked in closeEvent whether a search is still running.
    srtCommander->SetRegexRunWatch(FRegexRunWatch.get());
    // Before the model, so that the checks are up to date when the model tells the views.
    FTimingChecker = std::make_unique<TTimingChecker>(*srtCommander->SrtSubTitle());
    // The model and the checker both hold the commander's table, which is why the destructor
    // removes them before the commander.
    FSubTitleModel = new TSubTitleTableModel(*srtCommander->SrtSubTitle(), this);
    FSubTitleModel->SetTimingChecker(FTimingChecker.get());
    gridSub->SetSubTitleModel(FSubTitleModel);
    grpEdit->SetSubTitleModel(FSubTitleModel);
    gridHistory->SetHistoryTable(*srtCommander->HistoryManager()->HistoryDataTable());

    // An empty name falls back to the default config file.
    const QString iniFileName = configFileName.isEmpty() ? TGlobalConfig::DefaultFileName() : configFileName;
    globalConfig = std::make_unique<TGlobalConfig>(iniFileName);
    FHomePages = globalConfig->HomePages();
    srtCommander->SetNewRecordTiming(globalConfig->TimingChecks().NewRecordTiming());
    timeMan = std::make_unique<TSrtTimeManager>();
    // The keeper calls back into this window for each copy, so the destructor resets it before the
    // player and the table go.
    FRecovery = std::make_unique<TRecoveryKeeper>(recoveryFolder, [this] { return TakeRecoveryCopy(); });

    // Exceptions thrown by action handlers reach the user through ShowError, as those of Guarded
    // do.
    FActions->SetErrorHandler([this](const std::exception &error) { ShowError(error); });
    CreatePlayer(std::move(player));
    CreateWaveform();
    CreateShotCuts();
    ConnectHandlers();
    ConnectFindControls();
    ConnectPlayerHandlers();
    ConnectCheckCommands();
    ConnectKeyboardPaths();
    // FormCreate runs only after every handler is connected, and the enabled states are refreshed
    // once it has run.
    FormCreate(arguments);
    FActions->UpdateEnabled();
}

TfrmMain::~TfrmMain()
{
    // The wings and the recovery keeper go first, while the player and table they may use still
    // exist.
    FShotCuts.reset();
    FWaveform.reset();
    FRecovery.reset();
    // The player deletes its own view, which sits among the window's widgets.
    FSynchronizer.reset();
    FPlayback.reset();
    FMediaPlayer.reset();
    // The views read the live table to the last: they go before the commander that owns it.
    delete cxSplitter1;
    delete FSubTitleModel;
    FTimingChecker.reset();
    srtCommander.reset();
    globalConfig.reset();
    timeMan.reset();
}

// The edit panel's fields hand the window the action keys they have no use for, and Tab goes
// round grid, start, end and text.
void TfrmMain::ConnectKeyboardPaths()
{
    using A = TActionId;
    // Gathers every shortcut of each listed action, so an action with several keys passes all of
    // them on.
    const auto keys = [this](std::initializer_list<TActionId> ids) {
        QList<QKeySequence> sequences;
        for (TActionId id : ids)
            sequences << FActions->Action(id)->shortcuts();
        return sequences;
    };
    auto *router = new TFieldShortcuts(this);
    // Both time fields hand back the same set: sync, focus up and down, and find prior and next.
    const QList<QKeySequence> timeFieldKeys =
        keys({A::actSyncVideoToSubNow, A::actSyncSubToVideoNow, A::actFocusUp, A::actFocusDown, A::actFindPrior,
              A::actFindNext});
    router->AddField(grpEdit->TimeFromEdit(), timeFieldKeys);
    router->AddField(grpEdit->TimeToEdit(), timeFieldKeys);
    router->AddMemo(grpEdit->ContentMemo(), keys({A::actFocusUp, A::actFocusDown}),
                    QKeySequence(Qt::SHIFT | Qt::Key_Up), QKeySequence(Qt::SHIFT | Qt::Key_Down));
    // Triggering the action, rather than calling the handler, runs the same code as the play/pause
    // button.
    connect(gridSub, &TSubTitleGrid::PlayPauseRequested, this,
            [this] { FActions->Action(A::actPlayerPlayPause)->trigger(); });
    connect(gridSub, &TSubTitleGrid::TabbedOut, this, [this] { grpEdit->TimeFromEdit()->setFocus(Qt::TabFocusReason); });
    // Without this, Tab in the text memo would insert a tab and the cycle below would stop at the
    // memo.
    grpEdit->ContentMemo()->setTabChangesFocus(true);
    // The four calls close a loop: grid, start, end, text, then back to the grid.
    setTabOrder(gridSub, grpEdit->TimeFromEdit());
    setTabOrder(grpEdit->TimeFromEdit(), grpEdit->TimeToEdit());
    setTabOrder(grpEdit->TimeToEdit(), grpEdit->ContentMemo());
    setTabOrder(grpEdit->ContentMemo(), gridSub);
}

void TfrmMain::ConnectHandlers()
{
    using A = TActionId;
    TActionRegistry &actions = *FActions;
    actions.Connect(A::actNewFile, this, &TfrmMain::actNewFileExecute);
    actions.Connect(A::actOpenFile, this, &TfrmMain::actOpenFileExecute);
    actions.Connect(A::actSaveFile, this, &TfrmMain::actSaveFileExecute);
    actions.Connect(A::actSaveFileAs, this, &TfrmMain::actSaveFileAsExecute);
    actions.Connect(A::actReopenWithEncoding, this, &TfrmMain::actReopenWithEncodingExecute);
    actions.Connect(A::actSaveFileAsEncoding, this, &TfrmMain::actSaveFileAsEncodingExecute);
    actions.Connect(A::actExit, this, &TfrmMain::actExitExecute);
    actions.Connect(A::actAbout, this, &TfrmMain::actAboutExecute);
    actions.Connect(A::actSubHome, this, &TfrmMain::actSubHomeExecute);
    actions.Connect(A::actTarnwickHome, this, &TfrmMain::actTarnwickHomeExecute);
    actions.Connect(A::actShortcutList, this, &TfrmMain::actShortcutListExecute);
    actions.Connect(A::actLanguage, this, &TfrmMain::actLanguageExecute);

    actions.Connect(A::actNewRec, this, &TfrmMain::actNewRecExecute);
    actions.Connect(A::actNewRecBefore, this, &TfrmMain::actNewRecBeforeExecute);
    actions.Connect(A::actUpdateRec, this, &TfrmMain::actUpdateRecExecute);
    actions.Connect(A::actCancelUpdateRec, this, &TfrmMain::actCancelUpdateRecExecute);
    actions.Connect(A::actDeleteRec, this, &TfrmMain::actDeleteRecExecute);
    actions.Connect(A::actResetNos, this, &TfrmMain::actResetNosExecute);
    actions.Connect(A::actAutoSave, this, &TfrmMain::actAutoSaveExecute);
    actions.Connect(A::actFocusUp, this, &TfrmMain::actFocusUpExecute);
    actions.Connect(A::actFocusDown, this, &TfrmMain::actFocusDownExecute);
    actions.Connect(A::actImport, this, &TfrmMain::actImportExecute);
    // The first argument chooses multi-line combining; the scope chooses which records are
    // combined.
    actions.Connect(A::actCombineMultiLineSelected, [this] { Combine(true, asSelected); });
    actions.Connect(A::actCombineMultiLineUp, [this] { Combine(true, asCurrentAndPrev); });
    actions.Connect(A::actCombineMultiLineDown, [this] { Combine(true, asCurrentAndNext); });
    actions.Connect(A::actCombineSingleLineSelected, [this] { Combine(false, asSelected); });
    actions.Connect(A::actCombineSingleLineUp, [this] { Combine(false, asCurrentAndPrev); });
    actions.Connect(A::actCombineSingleLineDown, [this] { Combine(false, asCurrentAndNext); });

    actions.Connect(A::actFilter, this, &TfrmMain::actFilterExecute);
    actions.Connect(A::actClearFilter, this, &TfrmMain::actClearFilterExecute);
    // Find receives the commander's member to call, so one wrapper serves all four directions.
    actions.Connect(A::actFindFirst, [this] { Find(&TSrtActionCommander::ExecuteFindFirst); });
    actions.Connect(A::actFindLast, [this] { Find(&TSrtActionCommander::ExecuteFindLast); });
    actions.Connect(A::actFindPrior, [this] { Find(&TSrtActionCommander::ExecuteFindPrior); });
    actions.Connect(A::actFindNext, [this] { Find(&TSrtActionCommander::ExecuteFindNext); });
    actions.Connect(A::actReplaceCurrent, [this] { Replace(&TSrtActionCommander::ExecuteReplaceCurrent); });
    actions.Connect(A::actReplaceAll, [this] { Replace(&TSrtActionCommander::ExecuteReplaceAll); });
    actions.Connect(A::actUndo, this, &TfrmMain::actUndoExecute);
    actions.Connect(A::actRedo, this, &TfrmMain::actRedoExecute);
    ConnectDialogCommands();

    // Both history signals go through Guarded so a failing step shows a message and the actions
    // are refreshed.
    connect(gridHistory, &THistoryList::FocusedRecordChanged, this,
            [this] { Guarded([this] { grdHistoryFocusedRecordChanged(); }); });
    connect(gridHistory, &THistoryList::StepPicked, this,
            [this](int row) { Guarded([this, row] { grdHistoryStepPicked(row); }); });
    TSrtSubTitleDataTable *table = srtCommander->SrtSubTitle();
    // Qt calls slots in the order they were connected, so the data-change handler runs before the
    // filter state and history actions are refreshed.
    connect(table, &TDataTable::DataChanged, this, &TfrmMain::dscSourceDataChange);
    connect(table, &TDataTable::DataChanged, this, &TfrmMain::ShowFilterState);
    connect(table, &TDataTable::CurrentChanged, this, &TfrmMain::dscSourceDataChange);
    // Undo and redo depend on hand edits too, which start, change and end without a command.
    connect(table, &TDataTable::DataChanged, this, &TfrmMain::UpdateHistoryActions);
    connect(table, &TDataTable::CurrentChanged, this, &TfrmMain::UpdateHistoryActions);
    connect(FSubTitleModel, &QAbstractItemModel::dataChanged, this, &TfrmMain::UpdateHistoryActions);
    // Typing changes the record being edited without a signal of the table.
    connect(grpEdit->ContentMemo(), &QPlainTextEdit::textChanged, this, &TfrmMain::SyncRecovery);
}

void TfrmMain::ShowError(const std::exception &error)
{
    // The user stopped the run and knows it: a word in the status bar is enough.
    if (const auto *cancelled = dynamic_cast<const ECancelledRun *>(&error)) {
        statusBar()->showMessage(cancelled->Message(), CancelledMessageMs);
        return;
    }
    ShowErrorMessage(Dialogs(), error);
}

void TfrmMain::Guarded(const std::function<void()> &handler)
{
    // Only std::exception is caught; anything else propagates and skips the UpdateEnabled call
    // below.
    try {
        handler();
    } catch (const std::exception &error) {
        ShowError(error);
    }
    FActions->UpdateEnabled();
}

void TfrmMain::Execute(TActionId id)
{
    FActions->Action(id)->trigger();
}

void TfrmMain::CommitEditing()
{
    // The grid's inline editor and the edit panel are committed before the model finishes editing,
    // and the result is then recorded as one Edit step in the history.
    gridSub->CommitEditor();
    grpEdit->Commit();
    FSubTitleModel->FinishEditing();
    srtCommander->ExecuteAddCurrentToHistory(HistoryStep::Edit);
}

void TfrmMain::SelectFocusedRowOnly()
{
    gridSub->SelectFocusedRowOnly();
}

TRecNoList TfrmMain::GetRecNosByScope(ActionScope scope) const
{
    // The focused row is zero-based, with -1 for none, and record numbers are row + 1.
    const int f = gridSub->FocusedRow();
    const int n = FSubTitleModel->rowCount();
    switch (scope) {
    case asCurrent:
        // With no focused row each focus-based scope yields an empty list.
        return f < 0 ? TRecNoList() : TRecNoList{f + 1};
    case asSelected: {
        TRecNoList recNos;
        // Records come in the order SelectedRows returns them.
        for (int row : gridSub->SelectedRows())
            recNos << row + 1;
        return recNos;
    }
    case asEntire:
        // The whole range comes from the table's own list, not from the grid's row count.
        return srtCommander->SrtSubTitle()->GetAllRecNos();
    case asFirstToCurrent:
        return f < 0 ? TRecNoList() : Range(1, f + 1);
    case asCurrentToLast:
        // For f = 2 and n = 5 this gives 3, 4, 5.
        return f < 0 ? TRecNoList() : Range(f + 1, n);
    case asCurrentAndPrev:
        if (f < 0)
            return {};
        // On the first row there is no previous record, so only 1 is returned; f = 4 gives 4, 5.
        return f == 0 ? TRecNoList{1} : TRecNoList{f, f + 1};
    case asCurrentAndNext:
        if (f < 0)
            return {};
        // On the last row there is no next record: with n = 5 and f = 4, f + 2 = 6 > 5 gives just
        // 5.
        return f + 2 <= n ? TRecNoList{f + 1, f + 2} : TRecNoList{f + 1};
    }
    // Reached only for a value outside the enum.
    throw ECuemillError(QStringLiteral("Unexpected Scope"));
}

void TfrmMain::showEvent(QShowEvent *event)
{
    TfrmCustomMain::showEvent(event);
    // Later shows, after the window has been hidden or minimised, skip FormShow.
    if (FShown)
        return;
    FShown = true;
    Guarded([this] { FormShow(); });
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The window waits for a search under way, and the table it reads must stay.
    if (FRegexRunWatch->IsWaiting()) {
        event->ignore();
        return;
    }
    // A close whose checks failed (an edit that cannot be posted, say) does not go ahead.
    bool canClose = false;
    // If FormCloseQuery throws, canClose stays false: the error is shown and the window stays
    // open.
    Guarded([&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // FormClose runs once even if a later close event is accepted again.
    if (!FClosed) {
        FClosed = true;
        FormClose();
    }
}
