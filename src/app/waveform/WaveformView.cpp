/*
 * Draws the film's sound as a waveform or as spectrogram tiles, then the shot cuts, the subtitle
 * boxes and the marks (selection, play cursor, message) on top, in that order. What is shown is
 * set by FStartMs and FMsPerPixel, which MsAt and XOf convert between; every change of view goes
 * through SetView and ClampView, and ViewChanged is emitted only when one of them really changed.
 * Mouse input runs press, move, release: HitAt picks the record and part under the pointer,
 * DraggedTimes (snapping through SnapTarget) gives preview times while moving, and release emits
 * TimesDragged or PositionClicked. Boxes and hits ask FSpans for records by time range, after a
 * Refresh.
 */
#include "app/waveform/WaveformView.h"

#include "app/waveform/SpectrogramTiles.h"
#include "app/waveform/SubtitleSpans.h"
#include "core/SrtSubTitleDataTable.h"
#include "media/PeakPyramid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Above this many boxes on screen they are drawn as runs of covered pixels.
constexpr int MostBoxesDrawn = 1500;
// Narrower boxes show no text: a few letters say little and cost most of a frame.
constexpr int TextMinWidth = 40;
const QColor Background(16, 20, 24);
const QColor WaveColour(90, 200, 120);
const QColor PendingColour(40, 44, 50);
const QColor BoxFill(70, 130, 220, 110);
const QColor BoxEdge(110, 170, 255);
const QColor CurrentFill(240, 200, 60, 70);
const QColor CurrentEdge(255, 215, 80);
const QColor SelectionFill(255, 255, 255, 45);
const QColor CursorColour(255, 80, 80);
const QColor CutColour(255, 150, 40, 200);
} // namespace

TWaveformView::TWaveformView(TSubtitleSpans &spans, const TSrtSubTitleDataTable &table, QWidget *parent)
    : QWidget(parent), FSpans(spans), FTable(table)
{
    // Mouse tracking lets mouseMoveEvent run with no button held, so the pointer shape can follow
    // the edge or box under it. paintEvent fills the whole rect with Background, so Qt need not
    // clear the widget first.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(60);
}

// Repaints on every call, with no check for unchanged values.
void TWaveformView::SetDecoded(qint64 decodedUntilMs, qint64 durationMs)
{
    FDecodedUntilMs = decodedUntilMs;
    FDurationMs = durationMs;
    update();
}

void TWaveformView::SetShotCuts(const TShotCutSnap &cuts)
{
    // The comparison uses TShotCutSnap's own equality, so an unchanged set costs no repaint.
    if (cuts == FCuts)
        return;
    FCuts = cuts;
    update();
}

void TWaveformView::SetShowSpectrogram(bool on)
{
    FShowSpectrogram = on;
    update();
}

qint64 TWaveformView::LengthMs() const
{
    // The length is the largest of the duration, the decoded end and the end of record Count()
    // (records are numbered from 1), and never below 1000 ms, so a view with no media and no
    // subtitles is still one second long.
    qint64 length = std::max(FDurationMs, FDecodedUntilMs);
    if (FSpans.Count() > 0)
        length = std::max<qint64>(length, FSpans.At(FSpans.Count()).ToMs);
    return std::max<qint64>(length, 1000);
}

void TWaveformView::ClampView()
{
    // The start may go as far as half a pane before the end, so the end can be scrolled to the
    // middle of the pane. Example: length 60000, width 600 and 50 ms per pixel give 30000 ms
    // visible and a largest start of 45000.
    FMsPerPixel = std::clamp(FMsPerPixel, MinMsPerPixel, MaxMsPerPixel);
    const double visible = width() * FMsPerPixel;
    FStartMs = std::clamp(FStartMs, 0.0, std::max(0.0, double(LengthMs()) - visible / 2));
}

void TWaveformView::SetView(double startMs, double msPerPixel)
{
    // Any view set here ends the whole-film mode; ShowAll turns it back on after its own call.
    FShowsWhole = false;
    const double oldStart = FStartMs, oldScale = FMsPerPixel;
    FStartMs = startMs;
    FMsPerPixel = msPerPixel;
    ClampView();
    // After clamping the request may equal the old view; then there is nothing to repaint and no
    // signal.
    if (FStartMs == oldStart && FMsPerPixel == oldScale)
        return;
    if (FTiles && FMsPerPixel != oldScale)
        FTiles->DropPending(); // tiles of the old zoom are no longer wanted
    update();
    emit ViewChanged();
}

void TWaveformView::ZoomAbout(double factor, int x)
{
    // The new start puts the anchor back under x. Example: start 0, 50 ms per pixel and x 100 give
    // anchor 5000; a factor of 0.5 gives 25 ms per pixel and start 5000 - 2500 = 2500, and
    // MsAt(100) is again 5000.
    const double anchor = MsAt(x);
    const double scale = std::clamp(FMsPerPixel * factor, MinMsPerPixel, MaxMsPerPixel);
    SetView(anchor - x * scale, scale);
}

void TWaveformView::ShowAll()
{
    // max(width(), 1) avoids a division by zero before the pane has been laid out.
    SetView(0, double(LengthMs()) / std::max(width(), 1));
    // Kept whole while the pane is laid out or resized, until the user zooms or scrolls: the
    // peaks of a film in the cache arrive before a new window's pane has its width.
    FShowsWhole = true;
}

void TWaveformView::SetCurrentRecNo(int recNo)
{
    if (recNo == FCurrentRecNo)
        return;
    FCurrentRecNo = recNo;
    update();
}

void TWaveformView::SetCursorMs(double ms, bool follow)
{
    // An unchanged time returns early, so no follow scroll happens either.
    if (ms == FCursorMs)
        return;
    FCursorMs = ms;
    const double x = XOf(ms);
    // When following and the cursor is outside the pane, the new start puts it a tenth of the
    // pane's width from the left edge.
    if (follow && (x < 0 || x >= width()))
        SetView(ms - width() * FMsPerPixel * 0.1, FMsPerPixel);
    update();
}

void TWaveformView::SetSelection(qint64 fromMs, qint64 toMs)
{
    // Reversed ends are swapped and negative ends become 0. HasSelection needs to > from, so
    // ClearSelection's (0, 0) leaves no selection. SelectionChanged is emitted even when nothing
    // changed.
    if (toMs < fromMs)
        std::swap(fromMs, toMs);
    FSelectionFromMs = std::max<qint64>(fromMs, 0);
    FSelectionToMs = std::max<qint64>(toMs, 0);
    update();
    emit SelectionChanged();
}

void TWaveformView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // In whole-film mode the scale is worked out again from the new width; otherwise only the
    // start is clamped, since the visible stretch has changed.
    if (FShowsWhole)
        ShowAll();
    else
        ClampView();
}

// Painting.

void TWaveformView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, Background);
    if (FShowSpectrogram && FTiles)
        PaintSpectrogram(painter, area);
    else
        PaintWaveform(painter, area);
    // Cuts go under the boxes and the marks go over everything.
    PaintCuts(painter, area);
    PaintBoxes(painter, area);
    PaintMarks(painter, area);
}

void TWaveformView::PaintWaveform(QPainter &painter, const QRect &area) const
{
    const int width = area.width();
    // What is still being decoded is shaded, so a part without sound is not taken for silence.
    const double decodedX = XOf(double(FDecodedUntilMs));
    // The part between the decoded end and the duration is shaded, clipped to the pane.
    const double endX = XOf(double(FDurationMs));
    if (endX > decodedX)
        painter.fillRect(QRectF(std::max(decodedX, 0.0), 0, std::min(endX, double(width)) - std::max(decodedX, 0.0),
                                area.height()),
                         PendingColour);
    if (!FPeaks)
        return;
    // One peak per pixel column, from the pyramid at the current start and scale.
    const std::vector<TPeak> columns = FPeaks->Columns(FStartMs, FMsPerPixel, width);
    const double middle = area.height() / 2.0;
    // A peak of 127 reaches 2 px short of the pane's edge. Example: height 100 gives middle 50 and
    // a scale of 48/127, so High 127 is drawn at y 2.
    const double scale = (area.height() / 2.0 - 2) / 127.0;
    QVector<QLineF> lines;
    lines.reserve(width);
    // Columns right of the decoded end are not drawn, so the shading stays empty there.
    const int lastX = int(std::min(double(width), decodedX));
    for (int x = 0; x < lastX; ++x) {
        const TPeak peak = columns[size_t(x)];
        // High is subtracted because y grows downward. The +1 lets a flat column still cover one
        // pixel.
        lines.append(QLineF(x + 0.5, middle - peak.High * scale, x + 0.5, middle - peak.Low * scale + 1));
    }
    painter.setPen(QPen(WaveColour, 0)); // cosmetic: the fast one-pixel path
    painter.drawLines(lines);
    painter.setPen(QColor(60, 70, 80));
    painter.drawLine(QPointF(0, middle), QPointF(width, middle));
}

void TWaveformView::PaintSpectrogram(QPainter &painter, const QRect &area) const
{
    // Each tile covers MsPerColumn(level) × TileColumns ms. The loop starts at the tile that holds
    // FStartMs, whose left edge may lie left of the pane, and stops at the first tile that begins
    // past the right edge or past LengthMs.
    const int level = TSpectrogramTiles::LevelFor(FMsPerPixel);
    const double tileMs = TSpectrogramTiles::MsPerColumn(level) * TSpectrogramTiles::TileColumns;
    const double endMs = std::min(MsAt(area.width()), double(LengthMs()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (qint64 index = qint64(FStartMs / tileMs); index * tileMs < endMs; ++index) {
        const QImage *image = FTiles->Tile(level, index);
        // A missing or empty tile leaves the background showing.
        if (!image || image->isNull())
            continue;
        const double left = XOf(index * tileMs);
        // The tile is stretched to its time span at the current scale and to the full height.
        painter.drawImage(QRectF(left, 0, tileMs / FMsPerPixel, area.height()), *image);
    }
}

void TWaveformView::PaintBoxes(QPainter &painter, const QRect &area) const
{
    // Refresh comes first so the range lookups see current times.
    FSpans.Refresh();
    const int first = FSpans.FirstEndingAfter(qint64(FStartMs));
    // The range holds the records that end after the left edge, up to the one before the first
    // record that starts at or past the right edge.
    const int last = FSpans.FirstStartingFrom(qint64(std::ceil(MsAt(area.width())))) - 1;
    // More boxes than one in a few pixels: a box would be a line; runs of covered pixels say
    // the same at a fraction of the drawing.
    if (last - first >= std::min(MostBoxesDrawn, area.width() / 3)) {
        PaintCoverage(painter, first, last, area);
        return;
    }
    // All boxes in one fill and all edges in one stroke; the current one and texts on top.
    // Other boxes are filled only in their text band: blending their whole height cost most
    // of a frame, and the edges already show where they run.
    const QFontMetrics metrics = painter.fontMetrics();
    const int textHeight = metrics.height() + 4;
    QVector<QRectF> boxes;
    QVector<QLineF> edges;
    QRectF currentBox;
    QVector<QPair<QRectF, int>> labelled;
    for (int recNo = first; recNo <= last; ++recNo) {
        qint64 fromMs = FSpans.At(recNo).FromMs, toMs = FSpans.At(recNo).ToMs;
        // Only a drag that has really moved shows preview times; a plain press keeps the record's
        // own times.
        if (recNo == FDragRecNo && FDrag != TDrag::None && FDragMoved) {
            fromMs = FPreviewFromMs;
            toMs = FPreviewToMs;
        }
        // A box is at least 1 px wide, so a very short subtitle still shows.
        const QRectF box(XOf(double(fromMs)), 0, std::max((toMs - fromMs) / FMsPerPixel, 1.0), area.height() - 1);
        // The current box is kept out of the batches and drawn afterwards, with a full-height fill
        // and 2-px edges.
        if (recNo == FCurrentRecNo)
            currentBox = box;
        else {
            boxes.append(QRectF(box.left(), 0, box.width(), textHeight));
            edges.append(QLineF(box.topLeft(), box.bottomLeft()));
            edges.append(QLineF(box.topRight(), box.bottomRight()));
        }
        if (box.width() >= TextMinWidth)
            labelled.append({box, recNo});
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(BoxFill);
    painter.drawRects(boxes);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(BoxEdge, 0));
    painter.drawLines(edges);
    if (!currentBox.isNull()) {
        painter.fillRect(currentBox, CurrentFill);
        painter.setPen(QPen(CurrentEdge, 2));
        painter.drawLine(currentBox.topLeft(), currentBox.bottomLeft());
        painter.drawLine(currentBox.topRight(), currentBox.bottomRight());
    }
    for (const auto &[box, recNo] : labelled) {
        QString text = FTable.ValueAt(recNo, SrtTable::FieldContent).Text();
        // "\r\n" is replaced before "\n", so a Windows line break becomes one separator and not
        // two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(QLatin1Char('\n'), QStringLiteral(" / "));
        const QRectF strip(box.left() + 3, 2, box.width() - 6, textHeight);
        painter.setPen(recNo == FCurrentRecNo ? CurrentEdge : QColor(230, 235, 240));
        // The text is cut with an ellipsis to the strip, which is 3 px inside each edge of the
        // box.
        painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, int(strip.width())));
    }
}

void TWaveformView::PaintCoverage(QPainter &painter, int first, int last, const QRect &area) const
{
    // Zoomed far out over many subtitles: which pixels they cover, in runs, as a band on top.
    const int width = area.width();
    const int band = painter.fontMetrics().height() + 4;
    // One flag per pixel column, plus one spare.
    std::vector<uchar> covered(size_t(width) + 1, 0);
    for (int recNo = first; recNo <= last; ++recNo) {
        const TSubtitleSpan &span = FSpans.At(recNo);
        const int from = std::clamp(int(XOf(span.FromMs)), 0, width);
        // The end is at least from + 1, so each subtitle covers at least one pixel.
        const int to = std::clamp(int(std::ceil(XOf(span.ToMs))), from + 1, width);
        std::fill(covered.begin() + from, covered.begin() + to, uchar(1));
    }
    // Each run of covered columns becomes a single rectangle.
    for (int x = 0; x < width;) {
        if (!covered[size_t(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && covered[size_t(end)])
            ++end;
        painter.fillRect(QRect(x, 0, end - x, band), BoxFill);
        x = end;
    }
    // The current record is drawn at full height and at least 2 px wide, if its number is valid.
    if (FCurrentRecNo >= 1 && FCurrentRecNo <= FSpans.Count()) {
        const TSubtitleSpan &span = FSpans.At(FCurrentRecNo);
        painter.fillRect(QRectF(XOf(span.FromMs), 0, std::max((span.ToMs - span.FromMs) / FMsPerPixel, 2.0), area.height()),
                         CurrentFill);
    }
}

// Under the boxes, dashed, so a box's own edge on a cut still shows; cuts that fall on one
// pixel are drawn once, which keeps a whole film zoomed out to a line per pixel at most.
void TWaveformView::PaintCuts(QPainter &painter, const QRect &area) const
{
    const std::vector<qint64> &cuts = FCuts.CutsMs();
    // lower_bound needs CutsMs sorted; the walk starts at the first cut at or after the left edge
    // and stops past the right edge.
    auto cut = std::lower_bound(cuts.begin(), cuts.end(), qint64(std::floor(FStartMs)));
    const double endMs = MsAt(area.width());
    QVector<QLineF> lines;
    int lastX = -1;
    for (; cut != cuts.end() && double(*cut) <= endMs; ++cut) {
        const int x = int(std::lround(XOf(double(*cut))));
        // Cuts that round to the same pixel as the one before are drawn once.
        if (x == lastX)
            continue;
        lastX = x;
        // The half-pixel offset puts the one-pixel line on the pixel's centre, so it is not spread
        // over two columns.
        lines.append(QLineF(x + 0.5, 0, x + 0.5, area.height()));
    }
    if (lines.isEmpty())
        return;
    painter.setPen(QPen(CutColour, 1, Qt::DashLine));
    painter.drawLines(lines);
}

void TWaveformView::PaintMarks(QPainter &painter, const QRect &area) const
{
    if (HasSelection())
        painter.fillRect(QRectF(XOf(double(FSelectionFromMs)), 0, (FSelectionToMs - FSelectionFromMs) / FMsPerPixel,
                                area.height()),
                         SelectionFill);
    const double cursorX = XOf(FCursorMs);
    // The cursor is drawn only inside the pane.
    if (cursorX >= 0 && cursorX <= area.width()) {
        painter.setPen(QPen(CursorColour, 1));
        painter.drawLine(QPointF(cursorX, 0), QPointF(cursorX, area.height()));
    }
    if (!FMessage.isEmpty()) {
        painter.setPen(QColor(240, 240, 240));
        painter.drawText(area.adjusted(8, 0, -8, -4), Qt::AlignLeft | Qt::AlignBottom, FMessage);
    }
}

// The mouse.

TWaveformView::THit TWaveformView::HitAt(int x, int) const
{
    FSpans.Refresh();
    // Reach in ms for grabbing an edge: 4 px at 50 ms per pixel is 200 ms. bestDistance starts
    // beyond it, so only edges within reach can win.
    const double slack = EdgePixels * FMsPerPixel;
    const double ms = MsAt(x);
    THit best;
    double bestDistance = slack + 1;
    const int first = FSpans.FirstEndingAfter(qint64(ms - slack));
    const int last = FSpans.FirstStartingFrom(qint64(std::ceil(ms + slack))) - 1;
    // The edge pass looks at no more than 200 records.
    for (int recNo = first; recNo <= last && recNo - first < 200; ++recNo) {
        const TSubtitleSpan &span = FSpans.At(recNo);
        // The current record's edges win over its neighbours' when both are within reach.
        const double bias = recNo == FCurrentRecNo ? 0.5 : 0.0;
        const double toStart = std::abs(ms - span.FromMs) - bias;
        const double toEnd = std::abs(ms - span.ToMs) - bias;
        // A start is tested before an end with a strict <, so on an exact tie the start wins.
        if (toStart <= slack && toStart < bestDistance) {
            best = {recNo, TDrag::Start};
            bestDistance = toStart;
        }
        if (toEnd <= slack && toEnd < bestDistance) {
            best = {recNo, TDrag::End};
            bestDistance = toEnd;
        }
    }
    if (best.RecNo)
        return best;
    // When no edge is in reach, a point strictly inside a box means move: the first enclosing
    // record wins, unless the current record also encloses the point, and then the current one
    // does.
    for (int recNo = first; recNo <= last; ++recNo) {
        const TSubtitleSpan &span = FSpans.At(recNo);
        if (ms > span.FromMs && ms < span.ToMs && (!best.RecNo || recNo == FCurrentRecNo))
            best = {recNo, TDrag::Move};
    }
    return best;
}

std::optional<qint64> TWaveformView::SnapTarget(qint64 ms, int draggedRecNo, TEdge edge) const
{
    // A cut near the edge wins before any box edge or frame.
    if (const auto onCut = edge == TEdge::Start ? FCuts.SnappedStart(ms) : FCuts.SnappedEnd(ms))
        return onCut;
    FSpans.Refresh();
    const double reach = SnapPixels * FMsPerPixel;
    qint64 best = ms;
    double bestDistance = reach + 1;
    // The range is widened by the reach plus 1 ms, so edges exactly at the reach are still looked
    // at.
    const int first = FSpans.FirstEndingAfter(qint64(ms - reach) - 1);
    const int last = FSpans.FirstStartingFrom(qint64(std::ceil(ms + reach)) + 1) - 1;
    for (int recNo = first; recNo <= last; ++recNo) {
        // The dragged record's own edges are skipped, since they would always be in reach.
        if (recNo == draggedRecNo)
            continue;
        for (qint64 edge : {qint64(FSpans.At(recNo).FromMs), qint64(FSpans.At(recNo).ToMs)}) {
            const double distance = std::abs(double(edge - ms));
            if (distance <= reach && distance < bestDistance) {
                best = edge;
                bestDistance = distance;
            }
        }
    }
    if (bestDistance <= reach)
        return best;
    if (FFrameMs > 0) // the first whole ms inside the nearest frame
        return qint64(std::ceil(std::round(ms / FFrameMs) * FFrameMs - 1e-6));
    return std::nullopt;
}

QPair<qint64, qint64> TWaveformView::DraggedTimes(int x, bool freely) const
{
    // The mouse's move since the press, in ms at the current scale, rounded.
    const qint64 delta = std::llround((x - FPressX) * FMsPerPixel);
    // With freely (Shift held) there is no snapping at all.
    auto snap = [&](qint64 ms, TEdge edge) { return freely ? ms : Snapped(ms, FDragRecNo, edge); };
    qint64 from = FDragFromMs, to = FDragToMs;
    switch (FDrag) {
    case TDrag::Start:
        // A dragged start stays between 0 and the record's end as it was when the drag began.
        from = std::clamp<qint64>(snap(FDragFromMs + delta, TEdge::Start), 0, FDragToMs);
        break;
    case TDrag::End:
        // A dragged end never goes before the original start.
        to = std::max(snap(FDragToMs + delta, TEdge::End), FDragFromMs);
        break;
    case TDrag::Move: {
        const qint64 length = FDragToMs - FDragFromMs;
        from = std::max<qint64>(FDragFromMs + delta, 0);
        if (!freely) {
            // Whichever edge lands nearer a mark decides; a cut near either edge comes first.
            std::optional<qint64> byStart = FCuts.SnappedStart(from);
            // Both edges look for a cut first; box edges and frames are tried only when neither
            // edge finds a cut.
            std::optional<qint64> byEnd = FCuts.SnappedEnd(from + length);
            if (!byStart && !byEnd) {
                byStart = SnapTarget(from, FDragRecNo, TEdge::Start);
                byEnd = SnapTarget(from + length, FDragRecNo, TEdge::End);
            }
            // The end's mark is turned into the start it implies. Example: length 2000, from
            // 10030; the start snaps to 10000 (30 away) and the end snaps to 12050, giving 10050
            // (20 away), so the end's mark wins.
            if (byEnd)
                *byEnd -= length;
            if (byStart && (!byEnd || std::abs(*byStart - from) <= std::abs(*byEnd - from)))
                from = *byStart;
            else if (byEnd)
                from = *byEnd;
            // Snapping by the end can give a negative start, so it is clamped again.
            from = std::max<qint64>(from, 0);
        }
        to = from + length;
        break;
    }
    default:
        break;
    }
    return {from, to};
}

void TWaveformView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int x = int(event->position().x());
    FPressX = x;
    // A new press starts unmoved; a miss becomes a selection drag.
    FDragMoved = false;
    const THit hit = HitAt(x, int(event->position().y()));
    FDragRecNo = hit.RecNo;
    FDrag = hit.RecNo ? hit.Part : TDrag::Select;
    if (hit.RecNo) {
        FDragFromMs = FSpans.At(hit.RecNo).FromMs;
        FDragToMs = FSpans.At(hit.RecNo).ToMs;
        FPreviewFromMs = FDragFromMs;
        FPreviewToMs = FDragToMs;
        // The record becomes current on press, before any drag.
        emit RecordClicked(hit.RecNo);
    }
}

void TWaveformView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    if (FDrag == TDrag::None) {
        const THit hit = HitAt(x, int(event->position().y()));
        // Hovering sets the pointer shape: arrows on an edge, a hand inside a box, a text beam
        // elsewhere.
        setCursor(hit.Part == TDrag::Start || hit.Part == TDrag::End ? Qt::SizeHorCursor
                  : hit.Part == TDrag::Move                           ? Qt::OpenHandCursor
                                                                      : Qt::IBeamCursor);
        return;
    }
    // The mouse must move 3 px before a press counts as a drag; once it has, smaller moves count
    // too.
    if (!FDragMoved && std::abs(x - FPressX) < 3)
        return;
    FDragMoved = true;
    if (FDrag == TDrag::Select) {
        SetSelection(qint64(MsAt(FPressX)), qint64(MsAt(x)));
        return;
    }
    const bool freely = event->modifiers() & Qt::ShiftModifier;
    const auto times = DraggedTimes(x, freely);
    FPreviewFromMs = times.first;
    FPreviewToMs = times.second;
    // Only the preview changes and is repainted; the data changes when TimesDragged is emitted on
    // release.
    update();
}

void TWaveformView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || FDrag == TDrag::None)
        return QWidget::mouseReleaseEvent(event);
    const int x = int(event->position().x());
    // The final times use the Shift state at the moment of release.
    const auto times = DraggedTimes(x, event->modifiers() & Qt::ShiftModifier);
    // The drag state is reset before the signals, so a repaint they cause draws the record's own
    // times and not the preview.
    const TDrag drag = std::exchange(FDrag, TDrag::None);
    const int recNo = std::exchange(FDragRecNo, 0);
    // A press without a drag is a click: on empty space it clears the selection, and any click
    // moves the player.
    if (!FDragMoved) {
        if (drag == TDrag::Select)
            ClearSelection();
        emit PositionClicked(MsAt(x));
    } else if (drag != TDrag::Select && (times.first != FDragFromMs || times.second != FDragToMs)) {
        emit TimesDragged(recNo, times.first, times.second);
    }
    update();
}

void TWaveformView::wheelEvent(QWheelEvent *event)
{
    // 120 units is one wheel notch.
    const double steps = event->angleDelta().y() / 120.0;
    if (event->modifiers() & Qt::ControlModifier)
        ZoomAbout(std::pow(0.8, steps), int(event->position().x()));
    else
        SetView(FStartMs - steps * width() * FMsPerPixel * 0.15, FMsPerPixel);
    event->accept();
}
