#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;
class TSpectrogramTiles;
class TSrtSubTitleDataTable;
class TSubtitleSpans;
class TWaveformLoader;
class TWaveformView;

// The pane under the video and the grid: a bar (what the pane is doing, the audio track, the
// switch to the spectrogram, zoom buttons), the waveform view and a scroll bar. It loads the
// film's sound through the media library and shows it as it arrives.
class TWaveformPane : public QWidget {
    Q_OBJECT

public:
    explicit TWaveformPane(const TSrtSubTitleDataTable &table, QWidget *parent = nullptr);
    ~TWaveformPane() override;

    void OpenMedia(const QString &fileName);
    void CloseMedia();
    bool HasMedia() const;
    QString MediaFileName() const;

    TWaveformView *View() const { return FView; }
    TWaveformLoader &Loader() const { return *FLoader; }
    TSpectrogramTiles &Spectrogram() const { return *FTiles; }
    void SetShowSpectrogram(bool on);
    QString StatusText() const;

signals:
    // The user asked to hide the pane.
    void HideRequested();
    void SpectrogramToggled(bool on);

private:
    void BuildBar(QWidget *bar);
    void ShowState();
    void TracksFound();
    void PeaksChanged();
    void SyncScrollBar();
    void ChooseTrack(int index);

    std::unique_ptr<TSubtitleSpans> FSpans;
    TWaveformLoader *FLoader;
    TSpectrogramTiles *FTiles;
    TWaveformView *FView;
    QLabel *FStatus;
    QComboBox *FTracks;
    QToolButton *FSpectrogramButton;
    QScrollBar *FScroll;
    bool FFittedOnce = false;
};
