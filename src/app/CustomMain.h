#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <memory>

class QLabel;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QTimer;
class TActionRegistry;
class TEditPanel;
class THistoryList;
class TRibbon;
class TSubTitleGrid;

// What a file dialog of the window asks for.
struct TFileDialogKind {
    const char *Name;         // dlgOpen, dlgSave, ...
    const char *Title;        // empty for the toolkit's own title
    const char *Filter;       // "描述|*.a;*.b|..." pairs
    const char *DefaultSuffix;
    bool Save;                // a save dialog: asks before overwriting
};

namespace MainDialogs {
inline constexpr TFileDialogKind Open{"dlgOpen", "", "支持的字幕文件|*.srt;*.ssa;*.ass|所有文件|*.*", "", false};
inline constexpr TFileDialogKind Save{"dlgSave", "", "SRT字幕|*.srt", "srt", true};
inline constexpr TFileDialogKind Import{"dlgImport", "导入", "支持的字幕文件|*.srt;*.ssa;*.ass|所有文件|*.*", "", false};
inline constexpr TFileDialogKind Export{"dlgExport", "导出", "SRT字幕|*.srt|SSA字幕|*.ssa", "srt", true};
// "A|x|B|y" as Qt's name filters "A (x)", "B (y)", with ";" between patterns turned to blanks.
QStringList NameFilters(const char *filter);
} // namespace MainDialogs

// Everything of the window that waits for the user: message boxes, file dialogs, the About box
// and the browser. The window asks through this, so tests can answer in place of a person.
class TMainDialogs {
public:
    virtual ~TMainDialogs() = default;
    virtual QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                                   QMessageBox::StandardButtons buttons) = 0;
    // The chosen path, empty when cancelled. `proposal` is the name shown at first.
    virtual QString RunFileDialog(const TFileDialogKind &kind, const QString &proposal) = 0;
    // The About box, whose link opens `makerHomePage` through OpenUrl.
    virtual void ShowAbout(const QUrl &makerHomePage) = 0;
    virtual void OpenUrl(const QUrl &url) = 0;
};

// The toolkit's own boxes and dialogs, owned by the window.
class TModalMainDialogs : public TMainDialogs {
public:
    explicit TModalMainDialogs(QWidget *owner) : FOwner(owner) {}
    QMessageBox::StandardButton MessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                           QMessageBox::StandardButtons buttons) override;
    QString RunFileDialog(const TFileDialogKind &kind, const QString &proposal) override;
    void ShowAbout(const QUrl &makerHomePage) override;
    void OpenUrl(const QUrl &url) override;

private:
    QWidget *FOwner;
};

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
    QTabWidget *PageControl() const { return cxPageControl1; }
    QString StatusText() const;
    TMainDialogs &Dialogs() const { return *FDialogs; }
    // Replaces the boxes and dialogs the window waits on.
    void SetDialogs(std::unique_ptr<TMainDialogs> dialogs);

protected:
    void SetStatusText(const QString &text);

    TActionRegistry *FActions;
    TRibbon *dxRibbon;
    TSubTitleGrid *gridSub;
    QSplitter *cxSplitter1;   // main panel above, edit panel below
    QSplitter *cxSplitter2;   // grid left, pages right
    QSplitter *cxSplitter3;   // player above, displayed subtitle below
    QTabWidget *cxPageControl1;
    QWidget *tabPreview;
    QWidget *wmplayer;
    QTextEdit *mnoDisplayingSubtitle;
    QWidget *tabHistory;
    THistoryList *gridHistory;
    TEditPanel *grpEdit;
    QLabel *statusPanel;
    QTimer *syncTimer;
    QTimer *displayingSubTimer;

private:
    QWidget *BuildPages();
    std::unique_ptr<TMainDialogs> FDialogs;
};
