/*
 * Fits the waveform pane into the main window and connects it to the rest: it puts the window's
 * top content and the pane together in a new vertical splitter, sends the view's clicks and drags
 * to the table, the commander and the player, and keeps the play cursor moving with a timer that
 * polls the player. The pane is shown only while media is open and the toggle action is checked.
 * Work that can throw runs through Guarded, which shows the error through FParts.ShowError.
 */
#include "app/waveform/WaveformWing.h"

#include "app/config/WaveformSettings.h"
#include "app/player/MediaPlayer.h"
#include "app/waveform/WaveformPane.h"
#include "app/waveform/WaveformView.h"
#include "commands/SrtActionCommander.h"
#include "core/SrtSubTitleDataTable.h"

#include <QAction>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>

#include <cmath>

namespace {
TSrtTimeManager TimeOfMs(qint64 ms)
{
    TSrtTimeManager time;
    // Negative times become 0.
    time.SetTotalMilliSeconds(qint32(std::max<qint64>(ms, 0)));
    return time;
}
} // namespace

TWaveformWing::TWaveformWing(const TWaveformParts &parts, QObject *parent)
    : QObject(parent), FParts(parts), FCursorTimer(new QTimer(this))
{
    TSrtSubTitleDataTable &table = *parts.Commander.SrtSubTitle();
    FPane = new TWaveformPane(table);
    // The grid and the pages above, the pane below, in a splitter of their own.
    FSplitter = new QSplitter(Qt::Vertical);
    FSplitter->setObjectName(QStringLiteral("splitWaveform"));
    FSplitter->setChildrenCollapsible(false);
    QWidget *above = parts.MainSplitter.widget(0);
    // The widget at index 0 of the main splitter is swapped for the new splitter and put back as
    // its top child, with the pane below it.
    parts.MainSplitter.replaceWidget(0, FSplitter);
    FSplitter->addWidget(above);
    FSplitter->addWidget(FPane);
    // Extra height goes to the top part; the pane keeps its size.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    // Hidden until media is open; UpdateVisibility decides after that.
    FPane->hide();

    FToggle = &parts.Toggle;
    FToggle->setChecked(true);
    connect(FToggle, &QAction::toggled, this, &TWaveformWing::UpdateVisibility);
    connect(FPane, &TWaveformPane::HideRequested, this, [this] { FToggle->setChecked(false); });

    TWaveformView *view = FPane->View();
    connect(view, &TWaveformView::RecordClicked, this, &TWaveformWing::RecordClicked);
    connect(view, &TWaveformView::PositionClicked, this, &TWaveformWing::PositionClicked);
    connect(view, &TWaveformView::TimesDragged, this, &TWaveformWing::TimesDragged);
    // The view's current record follows the table; a data change also repaints, since times or
    // texts may have changed.
    connect(&table, &TDataTable::CurrentChanged, view, [view, &table] { view->SetCurrentRecNo(table.RecNo()); });
    connect(&table, &TDataTable::DataChanged, view, [view, &table] {
        view->SetCurrentRecNo(table.RecNo());
        view->update();
    });
    connect(FCursorTimer, &QTimer::timeout, this, &TWaveformWing::FollowPlayer);
    AddShortcuts();
}

TWaveformWing::~TWaveformWing() = default;

void TWaveformWing::AddShortcuts()
{
    TWaveformView *view = FPane->View();
    auto add = [this](const char *keys, const std::function<void()> &work) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), FPane);
        // Keys work only while focus is inside the pane, and each runs through Guarded.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, work] { Guarded(work); });
    };
    // "+" and "=" halve the ms per pixel about the centre; "-" doubles it.
    add("+", [view] { view->ZoomAbout(0.5, view->width() / 2); });
    add("=", [view] { view->ZoomAbout(0.5, view->width() / 2); });
    add("-", [view] { view->ZoomAbout(2.0, view->width() / 2); });
    add("0", [view] { view->ShowAll(); });
    add("N", [this] { NewFromSelection(); });
    add("T", [this] { SetCurrentToSelection(); });
    add("P", [this] { PlaySelection(); });
    add("S", [this] { FPane->SetShowSpectrogram(!FPane->View()->ShowsSpectrogram()); });
    add("Esc", [view] { view->ClearSelection(); });
}

void TWaveformWing::Guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        FParts.ShowError(error);
    }
}

void TWaveformWing::MediaOpened(const QString &fileName)
{
    FPane->OpenMedia(fileName);
    // -1 resets the last position and ends any play-until from the film before.
    FLastPosition = -1;
    FPlayUntilMs = -1;
    FCursorTimer->start(CursorIntervalMs);
    UpdateVisibility();
}

void TWaveformWing::MediaClosed()
{
    FCursorTimer->stop();
    FPane->CloseMedia();
    UpdateVisibility();
}

void TWaveformWing::UpdateVisibility()
{
    // Both a media file and the checked toggle are needed.
    FPane->setVisible(FPane->HasMedia() && FToggle->isChecked());
}

void TWaveformWing::ApplySettings()
{
    const TWaveformSettings &settings = FParts.Settings;
    FToggle->setChecked(settings.Visible());
    FPane->SetShowSpectrogram(settings.Spectrogram());
    // The total is at least three times the stored height. Example: a 300-px splitter and a stored
    // 150 give sizes 300 and 150.
    const int total = std::max(FSplitter->height(), settings.Height() * 3);
    FSplitter->setSizes({total - settings.Height(), settings.Height()});
    UpdateVisibility();
}

void TWaveformWing::StoreSettings()
{
    TWaveformSettings &settings = FParts.Settings;
    settings.SetVisible(FToggle->isChecked());
    settings.SetSpectrogram(FPane->View()->ShowsSpectrogram());
    // A hidden pane's height is not stored.
    if (!FPane->isHidden())
        settings.SetHeight(FSplitter->sizes().value(1, settings.Height()));
}

void TWaveformWing::RecordClicked(int recNo)
{
    Guarded([&] {
        // Pending edits are committed before the current record changes; an invalid record number,
        // or the one already current, is ignored.
        FParts.CommitEditing();
        TSrtSubTitleDataTable &table = *FParts.Commander.SrtSubTitle();
        if (recNo >= 1 && recNo <= table.RecordCount() && table.RecNo() != recNo) {
            table.SetRecNo(recNo);
            FParts.SelectCurrentRow();
        }
    });
}

void TWaveformWing::PositionClicked(double ms)
{
    // A click cancels any play-until; the cursor is set from the position the player reports,
    // without following.
    FPlayUntilMs = -1;
    FParts.Player.SetCurrentPosition(ms / 1000.0);
    FPane->View()->SetCursorMs(FParts.Player.CurrentPosition() * 1000.0, false);
    // Storing that position makes the next tick see no movement, so the view does not scroll away
    // from where the user clicked.
    FLastPosition = FParts.Player.CurrentPosition();
}

void TWaveformWing::TimesDragged(int recNo, qint64 fromMs, qint64 toMs)
{
    Guarded([&] {
        FParts.CommitEditing();
        // The new times go through the commander with their own history step.
        FParts.Commander.ExecuteSetRecordTimes(recNo, TimeOfMs(fromMs), TimeOfMs(toMs), HistoryStep::DragTimes);
        FParts.SelectCurrentRow();
    });
}

void TWaveformWing::NewFromSelection()
{
    TWaveformView *view = FPane->View();
    if (!view->HasSelection())
        return;
    FParts.CommitEditing();
    FParts.Commander.ExecuteAddRecordWithTimes(TimeOfMs(view->SelectionFromMs()), TimeOfMs(view->SelectionToMs()));
    FParts.SelectCurrentRow();
    // The selection is cleared once it has been used.
    view->ClearSelection();
}

void TWaveformWing::SetCurrentToSelection()
{
    TWaveformView *view = FPane->View();
    TSrtSubTitleDataTable &table = *FParts.Commander.SrtSubTitle();
    if (!view->HasSelection())
        return;
    FParts.CommitEditing();
    // Checked after the commit, so an empty table changes nothing.
    if (table.RecordCount() == 0)
        return;
    FParts.Commander.ExecuteSetRecordTimes(table.RecNo(), TimeOfMs(view->SelectionFromMs()),
                                           TimeOfMs(view->SelectionToMs()), HistoryStep::SetTimesToSelection);
    FParts.SelectCurrentRow();
    view->ClearSelection();
}

void TWaveformWing::PlaySelection()
{
    TWaveformView *view = FPane->View();
    if (!view->HasSelection() || !FParts.Player.IsMediaOpen())
        return;
    FParts.Player.SetCurrentPosition(view->SelectionFromMs() / 1000.0);
    FParts.Player.Play();
    // FollowPlayer pauses the player once it reaches this time.
    FPlayUntilMs = view->SelectionToMs();
}

void TWaveformWing::FollowPlayer()
{
    TMediaPlayer &player = FParts.Player;
    if (!player.IsMediaOpen())
        return;
    const double position = player.CurrentPosition();
    // Moving is judged against the previous tick; only a moving cursor is followed.
    const bool moving = position != FLastPosition;
    FLastPosition = position;
    // Past the play-until time the player is paused and the limit cleared, so it pauses once.
    if (FPlayUntilMs >= 0 && position * 1000.0 >= double(FPlayUntilMs)) {
        player.Pause();
        FPlayUntilMs = -1;
    }
    // Scrolling follows playback; a position standing still leaves the view where the user put it.
    FPane->View()->SetCursorMs(position * 1000.0, moving);
}
