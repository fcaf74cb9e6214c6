#pragma once

#include "operations/ShotCutSnap.h"

#include <QWidget>
#include <functional>
#include <optional>

class TPeakPyramid;
class TSpectrogramTiles;
class TSubtitleSpans;
class TSrtSubTitleDataTable;

// The film's sound across the pane with the subtitles as boxes over it: paints the waveform
// (or the spectrogram), the boxes with their text, the selection and the play cursor, and turns
// the mouse into requests: make a record current, set the player's position, change a record's
// times by dragging an edge or the middle of its box, select a stretch of time. It changes no
// data itself: the pane's owner carries the requests out.
class TWaveformView : public QWidget {
    Q_OBJECT

public:
    // Edges snap to other boxes' edges within this many pixels.
    static constexpr int SnapPixels = 8;
    // Edges are grabbed within this many pixels.
    static constexpr int EdgePixels = 4;
    // Zoom limits: the finest level of the peaks, and a day across the pane.
    static constexpr double MinMsPerPixel = 1.0;
    static constexpr double MaxMsPerPixel = 86400000.0 / 400;

    explicit TWaveformView(TSubtitleSpans &spans, const TSrtSubTitleDataTable &table, QWidget *parent = nullptr);

    void SetPeaks(const TPeakPyramid *peaks) { FPeaks = peaks; update(); }
    void SetDecoded(qint64 decodedUntilMs, qint64 durationMs);
    void SetSpectrogram(TSpectrogramTiles *tiles) { FTiles = tiles; update(); }
    bool ShowsSpectrogram() const { return FShowSpectrogram; }
    void SetShowSpectrogram(bool on);
    // Start of video frames for snapping; 0 when there is no video.
    void SetFrameMs(double frameMs) { FFrameMs = frameMs; }
    // The film's cuts, drawn as lines; a dragged edge near one goes where the cut says.
    void SetShotCuts(const TShotCutSnap &cuts);
    const TShotCutSnap &ShotCuts() const { return FCuts; }

    double StartMs() const { return FStartMs; }
    double MsPerPixel() const { return FMsPerPixel; }
    void SetView(double startMs, double msPerPixel);
    // Zooms by `factor` (below 1 zooms in) keeping the time under x where it is.
    void ZoomAbout(double factor, int x);
    // The whole film across the pane, also after the pane is resized, until the view is set.
    void ShowAll();
    double MsAt(double x) const { return FStartMs + x * FMsPerPixel; }
    double XOf(double ms) const { return (ms - FStartMs) / FMsPerPixel; }

    int CurrentRecNo() const { return FCurrentRecNo; }
    void SetCurrentRecNo(int recNo);
    double CursorMs() const { return FCursorMs; }
    // Moves the play cursor; with `follow`, scrolls a page on when it leaves the view.
    void SetCursorMs(double ms, bool follow);

    bool HasSelection() const { return FSelectionToMs > FSelectionFromMs; }
    qint64 SelectionFromMs() const { return FSelectionFromMs; }
    qint64 SelectionToMs() const { return FSelectionToMs; }
    void SetSelection(qint64 fromMs, qint64 toMs);
    void ClearSelection() { SetSelection(0, 0); }
    void SetMessage(const QString &message) { FMessage = message; update(); }
    qint64 LengthMs() const;

    enum class TEdge { Start, End };
    // Where an edge being dragged to `ms` lands: on a cut within the cuts' distance (an end the
    // cuts' gap before it), else on the nearest other box edge within SnapPixels, else on the
    // nearest frame start with a video, else at `ms` itself. A cut comes first so that a drag
    // never leaves an edge a few frames off a change of picture.
    qint64 Snapped(qint64 ms, int draggedRecNo, TEdge edge = TEdge::Start) const
    {
        return SnapTarget(ms, draggedRecNo, edge).value_or(ms);
    }
    // The same, or nothing when there is no mark to land on.
    std::optional<qint64> SnapTarget(qint64 ms, int draggedRecNo, TEdge edge = TEdge::Start) const;

signals:
    void RecordClicked(int recNo);
    void PositionClicked(double ms);
    // A finished drag of a box or one of its edges.
    void TimesDragged(int recNo, qint64 fromMs, qint64 toMs);
    void ViewChanged();
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class TDrag { None, Start, End, Move, Select };
    struct THit {
        int RecNo = 0;
        TDrag Part = TDrag::None;
    };

    THit HitAt(int x, int y) const;
    void PaintWaveform(QPainter &painter, const QRect &area) const;
    void PaintSpectrogram(QPainter &painter, const QRect &area) const;
    void PaintBoxes(QPainter &painter, const QRect &area) const;
    void PaintCoverage(QPainter &painter, int first, int last, const QRect &area) const;
    void PaintCuts(QPainter &painter, const QRect &area) const;
    void PaintMarks(QPainter &painter, const QRect &area) const;
    // The times a drag gives the record, at mouse position x.
    QPair<qint64, qint64> DraggedTimes(int x, bool freely) const;
    void ClampView();

    TSubtitleSpans &FSpans;
    const TSrtSubTitleDataTable &FTable;
    const TPeakPyramid *FPeaks = nullptr;
    TSpectrogramTiles *FTiles = nullptr;
    bool FShowSpectrogram = false;
    qint64 FDecodedUntilMs = 0;
    qint64 FDurationMs = 0;
    double FFrameMs = 0;
    TShotCutSnap FCuts;
    double FStartMs = 0;
    double FMsPerPixel = 50;
    bool FShowsWhole = false; // ShowAll holds until the view is set otherwise
    int FCurrentRecNo = 0;
    double FCursorMs = 0;
    qint64 FSelectionFromMs = 0;
    qint64 FSelectionToMs = 0;
    QString FMessage;

    TDrag FDrag = TDrag::None;
    int FDragRecNo = 0;
    int FPressX = 0;
    bool FDragMoved = false;
    qint64 FDragFromMs = 0; // the record's times when the drag began
    qint64 FDragToMs = 0;
    qint64 FPreviewFromMs = 0; // where the drag has it now
    qint64 FPreviewToMs = 0;
};
