#include "app/CustomMain.h"

#include "app/actions/ActionRegistry.h"
#include "app/grid/EditPanel.h"
#include "app/grid/HistoryList.h"
#include "app/grid/SubTitleGrid.h"
#include "app/ribbon/Ribbon.h"

#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <numeric>

namespace {

constexpr int DesignedGridWidth = 494;
constexpr int DesignedEditHeight = 150;
constexpr int MinimumEditHeight = 140;
// The player's seek bar, buttons and position readout stay usable beside the widest grid.
constexpr int MinimumPreviewWidth = 220;
constexpr int DisplayingSubtitleHeight = 35;
constexpr int DesignedHistoryHeight = 110;

int Sum(const QList<int> &sizes)
{
    return std::accumulate(sizes.cbegin(), sizes.cend(), 0);
}

// Gives the first pane `first` of what the two panes share.
void SetFirstPane(QSplitter *splitter, int first)
{
    const int total = Sum(splitter->sizes());
    if (total <= 0) {
        splitter->setSizes({first, first});
        return;
    }
    first = qBound(0, first, total);
    splitter->setSizes({first, total - first});
}

void SetSecondPane(QSplitter *splitter, int second)
{
    const int total = Sum(splitter->sizes());
    if (total <= 0) {
        splitter->setSizes({second * 3, second});
        return;
    }
    second = qBound(0, second, total);
    splitter->setSizes({total - second, second});
}

} // namespace

TfrmCustomMain::TfrmCustomMain(QWidget *parent)
    : QMainWindow(parent)
    , FActions(new TActionRegistry(this))
    , FDialogs(std::make_unique<TModalMainDialogs>(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Cuemill"));
    setMinimumSize(640, 480);
    resize(855, 623);
    QFont windowFont = font();
    windowFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    windowFont.setPixelSize(12);
    setFont(windowFont);

    dxRibbon = new TRibbon(*FActions);
    setMenuWidget(dxRibbon);
    FActions->AddShortcutsTo(this);

    gridSub = new TSubTitleGrid;
    gridSub->setObjectName(QStringLiteral("gridSub"));

    cxSplitter2 = new QSplitter(Qt::Horizontal);
    cxSplitter2->setObjectName(QStringLiteral("cxSplitter2"));
    cxSplitter2->setOpaqueResize(true);
    cxSplitter2->setChildrenCollapsible(false);
    cxSplitter2->addWidget(gridSub);
    cxSplitter2->addWidget(BuildPages());
    // The subtitles take what the window grows by; the preview keeps its width.
    cxSplitter2->setStretchFactor(0, 1);
    cxSplitter2->setStretchFactor(1, 0);

    grpEdit = new TEditPanel;
    grpEdit->setObjectName(QStringLiteral("grpEdit"));
    grpEdit->setMinimumHeight(MinimumEditHeight);

    cxSplitter1 = new QSplitter(Qt::Vertical);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setOpaqueResize(true);
    cxSplitter1->setChildrenCollapsible(false);
    cxSplitter1->addWidget(cxSplitter2);
    cxSplitter1->addWidget(grpEdit);
    cxSplitter1->setStretchFactor(0, 1);
    cxSplitter1->setStretchFactor(1, 0);
    setCentralWidget(cxSplitter1);

    statusPanel = new QLabel;
    statusPanel->setObjectName(QStringLiteral("statusPanel"));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->addWidget(statusPanel, 1);
    statusFilter = new QLabel;
    statusFilter->setObjectName(QStringLiteral("statusFilter"));
    statusFilter->hide();
    statusBar()->addPermanentWidget(statusFilter);
    // The file's encoding, and a warning while the content stands for a file that was not
    // read completely; the file name panel stays the file name alone, as Save As reads it.
    statusReading = new QLabel;
    statusReading->setObjectName(QStringLiteral("statusReading"));
    statusReading->setStyleSheet(QStringLiteral("color: #b00000;"));
    statusBar()->addPermanentWidget(statusReading);
    statusChecks = new QLabel;
    statusChecks->setObjectName(QStringLiteral("statusChecks"));
    statusChecks->setToolTip(tr("F9 转到下一个问题，Shift+F9 转到上一个问题"));
    statusBar()->addPermanentWidget(statusChecks);
    statusEncoding = new QLabel;
    statusEncoding->setObjectName(QStringLiteral("statusEncoding"));
    statusBar()->addPermanentWidget(statusEncoding);

    syncTimer = new QTimer(this);
    syncTimer->setObjectName(QStringLiteral("syncTimer"));
    syncTimer->setInterval(300);
    displayingSubTimer = new QTimer(this);
    displayingSubTimer->setObjectName(QStringLiteral("displayingSubTimer"));
    displayingSubTimer->setInterval(250);

    SetSubtitleGridWidth(DesignedGridWidth);
    SetEditPanelHeight(DesignedEditHeight);

    FGridShareSettles.setSingleShot(true);
    FGridShareSettles.setInterval(GridShareSettleMs);
    connect(&FGridShareSettles, &QTimer::timeout, this, [this] { FGridShare = 0; });
    connect(cxSplitter2, &QSplitter::splitterMoved, this, [this] { FGridShare = 0; });
    cxSplitter2->installEventFilter(this);
    cxSplitterHistory->installEventFilter(this);
}

bool TfrmCustomMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxSplitter2 && event->type() == QEvent::Resize && FGridShare > 0)
        QTimer::singleShot(0, this, [this] { ApplyGridShare(); });
    if (watched == cxSplitterHistory && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { KeepPreviewWhole(); });
    return QMainWindow::eventFilter(watched, event);
}

TfrmCustomMain::~TfrmCustomMain() = default;

// When the column grows short (a waveform opening below, a small screen), the history gives
// way before the player: the picture, its controls and the current subtitle keep their least
// heights, and the history shrinks, down to hidden, as dragging its splitter would.
void TfrmCustomMain::KeepPreviewWhole()
{
    const QList<int> sizes = cxSplitterHistory->sizes();
    if (sizes.size() != 2 || sizes[1] == 0)
        return;
    const int least = tabPreview->minimumSizeHint().height();
    if (sizes[0] >= least)
        return;
    const int total = sizes[0] + sizes[1];
    // The history cannot shrink below its own least height: short of that, it hides.
    const int history = total - least >= tabHistory->minimumSizeHint().height() ? total - least : 0;
    const int preview = total - history;
    cxSplitterHistory->setSizes({preview, history});
}

// The player with the subtitle under it above, the history list below, so that both stay
// in sight; dragging the history's splitter to the bottom hides it.
QWidget *TfrmCustomMain::BuildPages()
{
    tabPreview = new QWidget;
    tabPreview->setObjectName(QStringLiteral("tabPreview"));
    // The player's view fills this place (SetPlayerView); black until it does.
    wmplayer = new QWidget;
    wmplayer->setObjectName(QStringLiteral("wmplayer"));
    wmplayer->setAutoFillBackground(true);
    QPalette dark = wmplayer->palette();
    dark.setColor(QPalette::Window, Qt::black);
    wmplayer->setPalette(dark);
    auto *playerLayout = new QVBoxLayout(wmplayer);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    mnoDisplayingSubtitle = new QTextEdit;
    mnoDisplayingSubtitle->setObjectName(QStringLiteral("mnoDisplayingSubtitle"));
    mnoDisplayingSubtitle->setReadOnly(true);
    mnoDisplayingSubtitle->setAcceptRichText(false);
    mnoDisplayingSubtitle->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    mnoDisplayingSubtitle->setMinimumHeight(10);
    cxSplitter3 = new QSplitter(Qt::Vertical);
    cxSplitter3->setObjectName(QStringLiteral("cxSplitter3"));
    cxSplitter3->setOpaqueResize(true);
    cxSplitter3->setChildrenCollapsible(false);
    cxSplitter3->addWidget(wmplayer);
    cxSplitter3->addWidget(mnoDisplayingSubtitle);
    cxSplitter3->setStretchFactor(0, 1);
    cxSplitter3->setStretchFactor(1, 0);
    SetSecondPane(cxSplitter3, DisplayingSubtitleHeight);
    auto *previewLayout = new QVBoxLayout(tabPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(cxSplitter3);

    tabHistory = new QWidget;
    tabHistory->setObjectName(QStringLiteral("tabHistory"));
    auto *historyCaption = new QLabel(tr("历史"));
    historyCaption->setObjectName(QStringLiteral("lblHistory"));
    historyCaption->setContentsMargins(4, 2, 4, 2);
    gridHistory = new THistoryList;
    auto *historyLayout = new QVBoxLayout(tabHistory);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->setSpacing(0);
    historyLayout->addWidget(historyCaption);
    historyLayout->addWidget(gridHistory);

    cxSplitterHistory = new QSplitter(Qt::Vertical);
    cxSplitterHistory->setObjectName(QStringLiteral("cxSplitterHistory"));
    cxSplitterHistory->setOpaqueResize(true);
    cxSplitterHistory->addWidget(tabPreview);
    cxSplitterHistory->addWidget(tabHistory);
    cxSplitterHistory->setCollapsible(0, false);
    cxSplitterHistory->setCollapsible(1, true);
    cxSplitterHistory->setStretchFactor(0, 1);
    cxSplitterHistory->setStretchFactor(1, 0);
    cxSplitterHistory->setMinimumWidth(MinimumPreviewWidth);
    SetSecondPane(cxSplitterHistory, DesignedHistoryHeight);
    return cxSplitterHistory;
}

void TfrmCustomMain::SetPlayerView(QWidget *view)
{
    // No minimum of its own here: the view's (picture and controls) reaches the splitters, so
    // the history under the player gives way before the picture shrinks to nothing.
    wmplayer->layout()->addWidget(view);
}

int TfrmCustomMain::SubtitleGridWidth() const
{
    return cxSplitter2->sizes().value(0);
}

void TfrmCustomMain::SetSubtitleGridWidth(int value)
{
    SetFirstPane(cxSplitter2, value);
}

int TfrmCustomMain::SubtitleGridShare() const
{
    const int total = Sum(cxSplitter2->sizes());
    return total > 0 ? int(std::lround(SubtitleGridWidth() * 1000.0 / total)) : 0;
}

// The window reaches its restored size, a maximised one included, only after it is shown and
// the window manager has placed it; the share is applied to each size it passes through until
// the user moves the splitter or the window has settled.
void TfrmCustomMain::SetSubtitleGridShare(int perMille)
{
    FGridShare = perMille > 0 && perMille < 1000 ? perMille : 0;
    if (FGridShare == 0)
        return;
    ApplyGridShare();
    FGridShareSettles.start();
}

void TfrmCustomMain::ApplyGridShare()
{
    const int total = Sum(cxSplitter2->sizes());
    if (FGridShare == 0 || total <= 0)
        return;
    SetFirstPane(cxSplitter2, int(std::lround(total * FGridShare / 1000.0)));
}

QWidget *TfrmCustomMain::PreviewPane() const
{
    return cxSplitterHistory;
}

int TfrmCustomMain::HistoryHeight() const
{
    return cxSplitterHistory->sizes().value(1);
}

void TfrmCustomMain::SetHistoryHeight(int value)
{
    SetSecondPane(cxSplitterHistory, std::max(value, 0));
}

int TfrmCustomMain::EditPanelHeight() const
{
    return cxSplitter1->sizes().value(1);
}

void TfrmCustomMain::SetEditPanelHeight(int value)
{
    SetSecondPane(cxSplitter1, value);
}

bool TfrmCustomMain::AutoSave() const
{
    return dxRibbon->AutoSave();
}

void TfrmCustomMain::SetAutoSave(bool value)
{
    dxRibbon->SetAutoSave(value);
}

bool TfrmCustomMain::SyncSubToVideo() const
{
    return dxRibbon->SyncSubToVideo();
}

void TfrmCustomMain::SetSyncSubToVideo(bool value)
{
    dxRibbon->SetSyncSubToVideo(value);
}

bool TfrmCustomMain::SyncVideoToSub() const
{
    return dxRibbon->SyncVideoToSub();
}

void TfrmCustomMain::SetSyncVideoToSub(bool value)
{
    dxRibbon->SetSyncVideoToSub(value);
}

QString TfrmCustomMain::FilterStatusText() const
{
    return statusFilter->isVisible() ? statusFilter->text() : QString();
}

void TfrmCustomMain::SetFilterStatusText(const QString &text)
{
    statusFilter->setText(text);
    statusFilter->setVisible(!text.isEmpty());
}

QString TfrmCustomMain::StatusText() const
{
    return statusPanel->text();
}

void TfrmCustomMain::SetStatusText(const QString &text)
{
    statusPanel->setText(text);
}

QString TfrmCustomMain::EncodingText() const
{
    return statusEncoding->text();
}

QString TfrmCustomMain::ReadingText() const
{
    return statusReading->text();
}

void TfrmCustomMain::SetFileState(const QString &encoding, const QString &reading, const QString &readingHint)
{
    statusEncoding->setText(encoding);
    statusReading->setText(reading);
    statusReading->setToolTip(readingHint);
    statusReading->setVisible(!reading.isEmpty());
}

QString TfrmCustomMain::ChecksText() const
{
    return statusChecks->text();
}

void TfrmCustomMain::SetChecksText(const QString &text)
{
    statusChecks->setText(text);
}

void TfrmCustomMain::SetDialogs(std::unique_ptr<TMainDialogs> dialogs)
{
    FDialogs = std::move(dialogs);
}
