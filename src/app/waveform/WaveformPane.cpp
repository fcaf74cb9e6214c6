/*
 * Assembles the waveform pane: a bar with status, track list and tool buttons on top, the view in
 * the middle and a horizontal scroll bar below. The loader's track, peak and finish signals update
 * the track list, the view's decoded range, the status text and the scroll bar. The spectrogram
 * tiles follow the loader's file and stream. The scroll bar and the view drive each other, in
 * units of one pixel at the current zoom.
 */
#include "app/waveform/WaveformPane.h"

#include "app/waveform/SpectrogramTiles.h"
#include "app/waveform/SubtitleSpans.h"
#include "app/waveform/WaveformView.h"
#include "media/MediaTime.h"
#include "media/WaveformLoader.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Zoom of a film just opened: ten seconds across a pane of 1,000 pixels.
constexpr double OpeningMsPerPixel = 10.0;
// Zooming in multiplies ms per pixel by this, halving it; zooming out uses the inverse.
constexpr double ZoomStep = 0.5;
} // namespace

TWaveformPane::TWaveformPane(const TSrtSubTitleDataTable &table, QWidget *parent)
    : QWidget(parent), FSpans(std::make_unique<TSubtitleSpans>(table)), FLoader(new TWaveformLoader(this)),
      FTiles(new TSpectrogramTiles(this))
{
    setObjectName(QStringLiteral("paneWaveform"));
    FView = new TWaveformView(*FSpans, table, this);
    // The view reads the loader's peaks through this pointer, so PeaksChanged only needs to pass
    // on the decoded range.
    FView->SetPeaks(&FLoader->Peaks());
    FView->SetSpectrogram(FTiles);
    FScroll = new QScrollBar(Qt::Horizontal, this);
    auto *bar = new QWidget(this);
    BuildBar(bar);
    // On the bar, not the view: a tip popping up over the sound would hide what is being timed.
    bar->setToolTip(tr("拖动字幕的边缘或中间调整时间（按住 Shift 不吸附）；单击定位播放器。\n"
                               "在空白处拖动选择区间：N 按选区新增字幕，T 设为当前字幕的时间，P 播放选区。\n"
                               "滚轮滚动，Ctrl+滚轮或 +/- 缩放，0 显示全部，S 切换频谱。"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(FView, 1);
    layout->addWidget(FScroll);

    connect(FLoader, &TWaveformLoader::TracksFound, this, &TWaveformPane::TracksFound);
    connect(FLoader, &TWaveformLoader::PeaksChanged, this, &TWaveformPane::PeaksChanged);
    connect(FLoader, &TWaveformLoader::Finished, this, &TWaveformPane::PeaksChanged);
    connect(FTiles, &TSpectrogramTiles::TileArrived, FView, qOverload<>(&QWidget::update));
    connect(FView, &TWaveformView::ViewChanged, this, &TWaveformPane::SyncScrollBar);
    // The scroll value is a pixel offset, so start ms = value × ms per pixel. For example, 500 at
    // 10 ms/px starts at 5,000 ms.
    connect(FScroll, &QScrollBar::valueChanged, this,
            [this](int value) { FView->SetView(double(value) * FView->MsPerPixel(), FView->MsPerPixel()); });
}

TWaveformPane::~TWaveformPane() = default;

void TWaveformPane::BuildBar(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 4, 1);
    FStatus = new QLabel(bar);
    FTracks = new QComboBox(bar);
    FTracks->setToolTip(tr("音轨"));
    FTracks->hide();
    connect(FTracks, &QComboBox::activated, this, &TWaveformPane::ChooseTrack);
    auto button = [bar](const QString &text, const QString &tip) {
        auto *tool = new QToolButton(bar);
        tool->setText(text);
        tool->setToolTip(tip);
        tool->setAutoRaise(true);
        return tool;
    };
    FSpectrogramButton = button(tr("频谱"), tr("在波形与频谱之间切换 (S)"));
    FSpectrogramButton->setCheckable(true);
    connect(FSpectrogramButton, &QToolButton::toggled, this, &TWaveformPane::SetShowSpectrogram);
    QToolButton *zoomIn = button(tr("放大"), tr("放大 (+，Ctrl+滚轮)"));
    // Zooms about the middle of the view.
    connect(zoomIn, &QToolButton::clicked, this, [this] { FView->ZoomAbout(ZoomStep, FView->width() / 2); });
    QToolButton *zoomOut = button(tr("缩小"), tr("缩小 (-)"));
    connect(zoomOut, &QToolButton::clicked, this, [this] { FView->ZoomAbout(1 / ZoomStep, FView->width() / 2); });
    QToolButton *whole = button(tr("全部"), tr("显示整部影片 (0)"));
    connect(whole, &QToolButton::clicked, FView, &TWaveformView::ShowAll);
    QToolButton *hide = button(tr("隐藏"), tr("隐藏波形 (Ctrl+Shift+W 再显示)"));
    connect(hide, &QToolButton::clicked, this, &TWaveformPane::HideRequested);
    layout->addWidget(FStatus, 1);
    layout->addWidget(FTracks);
    for (QToolButton *tool : {FSpectrogramButton, zoomIn, zoomOut, whole, hide})
        layout->addWidget(tool);
}

void TWaveformPane::OpenMedia(const QString &fileName)
{
    FTiles->Clear();
    FTracks->clear();
    FTracks->hide();
    // Cleared so that the first known duration of a short clip can fit it once.
    FFittedOnce = false;
    FView->ClearSelection();
    FView->SetView(0, OpeningMsPerPixel);
    FLoader->Open(fileName);
    // The tiles start on the loader's initial stream and are reset in TracksFound once the tracks
    // are known.
    FTiles->SetMedia(fileName, FLoader->StreamIndex());
    PeaksChanged();
}

void TWaveformPane::CloseMedia()
{
    FLoader->Close();
    // With an empty file name, the tiles request nothing.
    FTiles->SetMedia(QString(), -1);
    FView->ClearSelection();
    PeaksChanged();
}

bool TWaveformPane::HasMedia() const
{
    return !FLoader->FileName().isEmpty();
}

QString TWaveformPane::MediaFileName() const
{
    return FLoader->FileName();
}

void TWaveformPane::SetShowSpectrogram(bool on)
{
    {
        // Blocked so that setting the button from code does not loop back here through toggled.
        const QSignalBlocker blocker(FSpectrogramButton);
        FSpectrogramButton->setChecked(on);
    }
    if (FView->ShowsSpectrogram() == on)
        return;
    FView->SetShowSpectrogram(on);
    emit SpectrogramToggled(on);
}

QString TWaveformPane::StatusText() const
{
    return FStatus->text();
}

void TWaveformPane::TracksFound()
{
    const auto tracks = FLoader->Tracks();
    FTracks->clear();
    for (int i = 0; i < tracks.size(); ++i) {
        FTracks->addItem(tracks[i].Label(i + 1), tracks[i].StreamIndex);
        // The list opens on the stream the loader is reading.
        if (tracks[i].StreamIndex == FLoader->StreamIndex())
            FTracks->setCurrentIndex(i);
    }
    // The list is shown only when there is a choice of tracks.
    FTracks->setVisible(tracks.size() > 1);
    FView->SetFrameMs(FLoader->FrameMs());
    // Re-setting the media clears the tiles, so none from the earlier stream guess remain.
    FTiles->SetMedia(FLoader->FileName(), FLoader->StreamIndex());
}

void TWaveformPane::ChooseTrack(int index)
{
    const int stream = FTracks->itemData(index).toInt();
    if (stream == FLoader->StreamIndex())
        return;
    // The visible stretch and zoom are saved before reopening and restored after, so switching
    // tracks keeps the same place in view.
    const double start = FView->StartMs(), scale = FView->MsPerPixel();
    FLoader->Open(FLoader->FileName(), stream);
    FTiles->SetMedia(FLoader->FileName(), stream);
    FView->SetView(start, scale);
    PeaksChanged();
}

void TWaveformPane::PeaksChanged()
{
    FView->SetDecoded(FLoader->DecodedUntilMs(), FLoader->DurationMs());
    // Fitted at most once per opened film, and only for clips under two minutes.
    if (!FFittedOnce && FLoader->DurationMs() > 0 && FLoader->DurationMs() < 120000) {
        FFittedOnce = true; // a short clip is shown whole
        FView->ShowAll();
    }
    ShowState();
    SyncScrollBar();
}

void TWaveformPane::ShowState()
{
    QString text;
    if (!HasMedia())
        text = tr("没有打开视频");
    else if (FLoader->IsLoading()) {
        const qint64 duration = FLoader->DurationMs();
        text = duration > 0 ? tr("正在读取音频… %1%").arg(qMin<qint64>(100, FLoader->DecodedUntilMs() * 100 / duration))
                            : tr("正在读取音频…");
    } else if (!FLoader->Message().isEmpty())
        text = FLoader->Message();
    else
        text = tr("音频 %1").arg(MediaTimeText(FLoader->DurationMs()));
    FStatus->setText(text);
    // The view shows the loader's message only after loading has ended. While loading, or with no
    // message, it shows none.
    FView->SetMessage(FLoader->IsLoading() || FLoader->Message().isEmpty() ? QString() : FLoader->Message());
}

void TWaveformPane::SyncScrollBar()
{
    // Blocked so that moving the bar here does not call back into SetView through valueChanged.
    const QSignalBlocker blocker(FScroll);
    const double scale = FView->MsPerPixel();
    const int pageSteps = FView->width();
    // The range ends half a page past the end so the film's end can scroll to the middle. For
    // example, 60,000 ms at 10 ms/px on a 1,000 px view gives 6,000 − 500 = 5,500.
    FScroll->setRange(0, int(std::max(0.0, double(FView->LengthMs()) / scale - pageSteps / 2.0)));
    FScroll->setPageStep(pageSteps);
    FScroll->setSingleStep(std::max(1, pageSteps / 10));
    FScroll->setValue(int(FView->StartMs() / scale));
}
