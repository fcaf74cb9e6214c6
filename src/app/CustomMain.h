#pragma once

#include "app/dialogs/MainDialogs.h"

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <memory>

class QLabel;
class QSplitter;
class QTextEdit;
class TActionRegistry;
class TEditPanel;
class THistoryList;
class TRibbon;
class TSubTitleGrid;

// The main window's layout: ribbon with its quick-access bar and application menu, the subtitle
// grid on the left, preview and history pages on the right, the edit panel below, the status
// bar. It carries the actions but none of their handlers.
class TfrmCustomMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmCustomMain(QWidget *parent = nullptr);
    ~TfrmCustomMain() override;

    int SubtitleGridWidth() const;
    void SetSubtitleGridWidth(int value);
    // The grid's part of the width it shares with the preview, in thousandths; setting it
    // holds the part while the window reaches its restored size.
    int SubtitleGridShare() const;
    void SetSubtitleGridShare(int perMille);
    // The history list's height under the player; 0 while it is hidden.
    int HistoryHeight() const;
    void SetHistoryHeight(int value);
    int EditPanelHeight() const;
    void SetEditPanelHeight(int value);
    // The down states of the toggle buttons; setting another value clicks the button once.
    bool AutoSave() const;
    void SetAutoSave(bool value);
    bool SyncSubToVideo() const;
    void SetSyncSubToVideo(bool value);
    bool SyncVideoToSub() const;
    void SetSyncVideoToSub(bool value);

    TActionRegistry &Actions() const { return *FActions; }
    TRibbon *Ribbon() const { return dxRibbon; }
    TSubTitleGrid *SubTitleGrid() const { return gridSub; }
    TEditPanel *EditPanel() const { return grpEdit; }
    THistoryList *HistoryList() const { return gridHistory; }
    // The player, the subtitle under it and the history list below.
    QWidget *PreviewPane() const;
    QString StatusText() const;
    // What the status bar says of an active filter; empty when none is in force.
    QString FilterStatusText() const;
    // The status bar's panels beside the file name: the file's encoding, and a warning while the
    // content stands for a file that was not read completely (empty otherwise).
    QString EncodingText() const;
    QString ReadingText() const;
    // The status bar's count of subtitles that fail a timing check.
    QString ChecksText() const;
    TMainDialogs &Dialogs() const { return *FDialogs; }
    // Replaces the boxes and dialogs the window waits on.
    void SetDialogs(std::unique_ptr<TMainDialogs> dialogs);

protected:
    void SetStatusText(const QString &text);
    void SetFilterStatusText(const QString &text);
    // Places the media player's picture and controls in the preview page.
    void SetPlayerView(QWidget *view);
    void SetFileState(const QString &encoding, const QString &reading, const QString &readingHint);
    void SetChecksText(const QString &text);

    TActionRegistry *FActions;
    TRibbon *dxRibbon;
    TSubTitleGrid *gridSub;
    QSplitter *cxSplitter1;   // main panel above, edit panel below
    QSplitter *cxSplitter2;   // grid left, pages right
    QSplitter *cxSplitter3;   // player above, displayed subtitle below
    QSplitter *cxSplitterHistory; // preview above, history below
    QWidget *tabPreview;
    QWidget *wmplayer;
    QTextEdit *mnoDisplayingSubtitle;
    QWidget *tabHistory;
    THistoryList *gridHistory;
    TEditPanel *grpEdit;
    QLabel *statusPanel;
    QLabel *statusFilter;
    QLabel *statusEncoding;
    QLabel *statusReading;
    QLabel *statusChecks;
    QTimer *syncTimer;
    QTimer *displayingSubTimer;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // How long after a restore the window may still be reaching its size.
    static constexpr int GridShareSettleMs = 1500;

    QWidget *BuildPages();
    void ApplyGridShare();
    void KeepPreviewWhole();
    std::unique_ptr<TMainDialogs> FDialogs;
    int FGridShare = 0;
    QTimer FGridShareSettles;
};
