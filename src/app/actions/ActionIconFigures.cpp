/*
 * Draws each icon figure with QPainter on a 32-unit square grid in fixed coordinates, so one
 * drawing serves any pixel size once the caller scales the painter. PaintIconFigure passes the
 * recipe's shape to DrawShape, which picks one figure routine, and then paints the corner badge
 * over it. SignBadge draws the non-arrow signs and returns false for arrow badges, which
 * ArrowBadge then draws. The figure routines share a small palette and a few drawing helpers. Each
 * helper sets the pen and brush it needs and leaves them on the painter, so every step sets its
 * own before it draws.
 */
#include "app/actions/ActionIconFigures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The palette every figure draws from. Paper also serves as the white halo behind arrows and as
// the colour of the strokes inside badge discs.
const QColor Ink(0x40, 0x40, 0x40);
const QColor Paper(0xff, 0xff, 0xff);
const QColor Faint(0xb8, 0xb8, 0xb8);
const QColor Blue(0x2f, 0x6f, 0xd0);
const QColor LightBlue(0xa9, 0xc8, 0xf2);
const QColor Green(0x2e, 0x9b, 0x3e);
const QColor Red(0xd2, 0x3c, 0x3c);
const QColor Amber(0xf0, 0xb4, 0x00);
const QColor Dark(0x3a, 0x3a, 0x3a);

// Round caps and joins keep stroke ends and corners soft at small sizes. The default, a 1.5-unit
// Ink stroke, is the outline most shapes get.
QPen Outline(const QColor &color = Ink, qreal width = 1.5)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A closed outline through the points in order. closeSubpath joins the last point back to the
// first, so the stroke has no gap at the start.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Leaves the pen and brush set on the painter after drawing, so any later step that needs a
// particular pen must set it again.
void Fill(QPainter &p, const QPainterPath &path, const QColor &fill, const QPen &pen = Outline())
{
    p.setPen(pen);
    p.setBrush(fill);
    p.drawPath(path);
}

// Corners are rounded by 1.5 units. Passing Qt::NoPen gives a plain filled block, as used for the
// film window and the inner parts of the disk.
void Box(QPainter &p, const QRectF &rect, const QColor &fill, const QPen &pen = Outline())
{
    QPainterPath path;
    path.addRoundedRect(rect, 1.5, 1.5);
    Fill(p, path, fill, pen);
}

// Defaults to the Faint grey at 1.5 units, the stroke that stands for text.
void Line(QPainter &p, QPointF from, QPointF to, const QColor &color = Faint, qreal width = 1.5)
{
    p.setPen(Outline(color, width));
    p.drawLine(from, to);
}

// A straight arrow with a solid head, drawn over a white halo so it reads on any figure.
void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &color, qreal width = 3.0)
{
    // The head is a triangle whose back edge sits width × 2.2 behind the tip, with corners width ×
    // 1.5 to each side along the normal. Example, Span's arrow from (11,13) to (2,13) at width
    // 2.2: the base is (6.84,13) and the corners are (6.84,9.7) and (6.84,16.3).
    QLineF back(to, from);
    back.setLength(width * 2.2);
    const QPointF base = back.p2();
    QLineF side = back.normalVector();
    side.setLength(width * 1.5);
    const QPointF left = side.p2() - to + base;
    const QPointF right = base - (side.p2() - to);
    // Two passes, halo first. The white pen is 2.5 wider and fills and outlines the head in white,
    // then the coloured arrow is drawn over it. The shaft stops at the head's base, so its round
    // cap cannot poke out past the tip.
    for (const auto &[pen, brush] : {std::pair{Outline(Paper, width + 2.5), Paper}, std::pair{Outline(color, width), color}}) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawLine(from, base);
        p.drawPolygon(QPolygonF({to, left, right}));
    }
}

// One faint horizontal stroke per y, each standing for a line of text.
void TextLines(QPainter &p, qreal left, qreal right, std::initializer_list<qreal> ys)
{
    for (qreal y : ys)
        Line(p, {left, y}, {right, y});
}

// A sheet from x 7 to 26 whose top-right corner is cut along (20,3)–(26,9). The fold triangle is
// then filled grey into that cut.
void Page(QPainter &p)
{
    Fill(p, Polygon({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}), Paper);
    Fill(p, Polygon({{20, 3}, {20, 9}, {26, 9}}), Faint);
}

void Film(QPainter &p, const QRectF &r)
{
    Box(p, r, Dark);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    // Sprocket holes are an eighth of the width and step two holes apart. The loop stops when the
    // next hole would cross the right edge. Example, the 26-wide Film shape: holes of 3.25 at x
    // 4.95, 11.45, 17.95 and 24.45, along both edges.
    const qreal hole = r.width() / 8;
    for (qreal x = r.left() + hole * 0.6; x + hole <= r.right(); x += hole * 2) {
        p.drawRect(QRectF(x, r.top() + hole * 0.5, hole, hole));
        p.drawRect(QRectF(x, r.bottom() - hole * 1.5, hole, hole));
    }
    // The picture window is inset 0.8 hole at the sides and 2.3 holes at top and bottom. The holes
    // reach only 1.5 holes in from each edge, so the window sits between the two rows of holes.
    Box(p, r.adjusted(hole * 0.8, hole * 2.3, -hole * 0.8, -hole * 2.3), LightBlue, Qt::NoPen);
}

void Clock(QPainter &p, QPointF centre, qreal radius)
{
    // The hands point to twelve (0.65 of the radius) and to three (0.5 of it), drawn thicker than
    // the rim.
    p.setPen(Outline(Ink, 1.8));
    p.setBrush(Paper);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Outline(Ink, 2.0));
    p.drawLine(centre, centre + QPointF(0, -radius * 0.65));
    p.drawLine(centre, centre + QPointF(radius * 0.5, 0));
}

void DrawRows(QPainter &p, TRowMark mark)
{
    // Which of the four rows are lit, one line per TRowMark value in declaration order: None,
    // Current (row 1), FirstToCurrent (rows 0–1), CurrentToLast (rows 1–3), Selected (rows 0 and
    // 2) and All. Empty has no line here.
    const bool lit[6][4] = {
        {false, false, false, false}, {false, true, false, false}, {true, true, false, false},
        {false, true, true, true}, {true, false, true, false}, {true, true, true, true},
    };
    for (int i = 0; i < 4; ++i) {
        // Rows are 5 units high and repeat every 6.5 units, with tops at 4, 10.5, 17 and 23.5.
        const QRectF row(4, 4 + i * 6.5, 24, 5);
        // Empty shows its third row as a dashed red blank with no text stroke.
        if (mark == TRowMark::Empty && i == 2) {
            Box(p, row, Paper, QPen(Red, 1.2, Qt::DashLine));
            continue;
        }
        // The Empty test comes first, so lit is never indexed with Empty's value, which is one
        // past its last line.
        const bool on = mark != TRowMark::Empty && lit[static_cast<int>(mark)][i];
        Box(p, row, on ? LightBlue : Paper, Outline(on ? Blue : Ink, 1.2));
        // Text strokes alternate in length, 15 units on even rows and 11 on odd ones, so the rows
        // do not look identical.
        Line(p, {7, row.center().y()}, {i % 2 ? 18.0 : 22.0, row.center().y()}, on ? Blue : Faint, 1.2);
    }
}

void NumberedRows(QPainter &p)
{
    // Reuses the plain rows of TRowMark::None. The numbers 1 to 4 are written over the left end of
    // each row, where they cover the start of its text stroke.
    DrawRows(p, TRowMark::None);
    QFont font;
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Blue);
    for (int i = 0; i < 4; ++i)
        p.drawText(QRectF(4, 4 + i * 6.5, 6, 5), Qt::AlignCenter, QString::number(i + 1));
}

// Draws a timeline ruler along y 26 with ticks at x 5, 9, 13, 17, 21 and 25, and a blue span above
// it. Green arrows pull the span's left edge (from), its right edge (to), or both, outward.
void Span(QPainter &p, bool from, bool to)
{
    Line(p, {3, 26}, {29, 26}, Ink, 1.2);
    for (qreal x = 5; x < 29; x += 4)
        Line(p, {x, 24}, {x, 28}, Ink, 1.0);
    Box(p, QRectF(8, 9, 16, 8), LightBlue, Outline(Blue));
    if (from)
        Arrow(p, {11, 13}, {2, 13}, Green, 2.2);
    if (to)
        Arrow(p, {21, 13}, {30, 13}, Green, 2.2);
}

// Two source rows, a down arrow, then the joined result. A multi-line join gets a taller box with
// two text strokes; a single-line join gets a shorter box with one longer stroke.
void Combine(QPainter &p, bool multiLine)
{
    Box(p, QRectF(4, 2, 24, 5), Paper, Outline(Ink, 1.2));
    Box(p, QRectF(4, 8.5, 24, 5), Paper, Outline(Ink, 1.2));
    TextLines(p, 7, 20, {4.5, 11});
    Arrow(p, {16, 14}, {16, 20}, Blue, 2.2);
    if (multiLine) {
        Box(p, QRectF(4, 20.5, 24, 10), LightBlue, Outline(Blue, 1.2));
        TextLines(p, 7, 20, {23.5, 27.5});
    } else {
        Box(p, QRectF(4, 22, 24, 7), LightBlue, Outline(Blue, 1.2));
        TextLines(p, 7, 25, {25.5});
    }
}

// The reverse of Combine: one two-line box at the top, an arrow, and two one-line rows below.
void Split(QPainter &p)
{
    Box(p, QRectF(4, 2, 24, 10), LightBlue, Outline(Blue, 1.2));
    TextLines(p, 7, 20, {5, 9});
    Arrow(p, {16, 12.5}, {16, 18.5}, Blue, 2.2);
    Box(p, QRectF(4, 19.5, 24, 5), Paper, Outline(Ink, 1.2));
    Box(p, QRectF(4, 26, 24, 5), Paper, Outline(Ink, 1.2));
    TextLines(p, 7, 20, {22, 28.5});
}

void Brackets(QPainter &p)
{
    // The brackets are open polylines, so the brush is cleared to keep them from being filled.
    p.setPen(Outline(Blue, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{9, 5}, {5, 5}, {5, 27}, {9, 27}}));
    p.drawPolyline(QPolygonF({{23, 5}, {27, 5}, {27, 27}, {23, 27}}));
    TextLines(p, 10, 22, {11, 16, 21});
}

void Eraser(QPainter &p)
{
    TextLines(p, 3, 22, {5, 10, 15});
    // The pink eraser body lies on a diagonal. The second polygon repaints its lower-left part
    // white to form the rubber tip.
    Fill(p, Polygon({{9, 24}, {19, 14}, {27, 22}, {17, 32}}), QColor(0xf2, 0x8f, 0xa0));
    Fill(p, Polygon({{9, 24}, {13, 20}, {21, 28}, {17, 32}}), Paper);
}

void Magnifier(QPainter &p)
{
    // The handle points down to the left: the corner badge sits on the other side.
    p.setPen(Outline(Ink, 4.0));
    // Drawn before the lens, so the lens covers the handle's upper end: (12,19) lies 8.49 from the
    // lens centre, just inside its 8.5 radius.
    p.drawLine(QPointF(12, 19), QPointF(4, 27));
    p.setPen(Outline(Ink, 2.2));
    p.setBrush(QColor(0xe8, 0xf1, 0xfd));
    p.drawEllipse(QPointF(18, 13), 8.5, 8.5);
}

void Letter(QPainter &p, const QRectF &box, const QString &text, const QColor &fill, const QColor &ink)
{
    Box(p, box, fill, Outline(ink, 1.2));
    QFont font;
    // The text takes 90% of the box height, rounded to a whole size in grid units. A 13-unit box
    // gets 12 (11.7 rounded).
    font.setPixelSize(qRound(box.height() * 0.9));
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
}

void Replace(QPainter &p)
{
    // An "a" box turns into a "b" box. The two green arrows form an elbow, down from under the
    // first box and then right to the second.
    Letter(p, QRectF(2, 3, 13, 13), QStringLiteral("a"), Paper, Ink);
    Letter(p, QRectF(17, 16, 13, 13), QStringLiteral("b"), LightBlue, Blue);
    Arrow(p, {9, 18}, {9, 25}, Green, 2.0);
    Arrow(p, {8, 25}, {15, 25}, Green, 2.0);
}

void Merge(QPainter &p)
{
    // A blue sheet at the back, then the page drawn over its right part, each with its own text
    // strokes.
    Fill(p, Polygon({{3, 3}, {16, 3}, {16, 21}, {3, 21}}), LightBlue, Outline(Blue));
    TextLines(p, 6, 13, {8, 12, 16});
    Page(p);
    TextLines(p, 10, 22, {14, 18, 22});
}

void Sync(QPainter &p, bool toVideo)
{
    // Four subtitle rows on the left and a film strip on the right. The arrow runs right, towards
    // the film, for toVideo, and left, towards the rows, otherwise.
    for (int i = 0; i < 4; ++i) {
        Box(p, QRectF(2, 5 + i * 6, 12, 4.5), Paper, Outline(Ink, 1.1));
    }
    Film(p, QRectF(18, 5, 12, 22));
    if (toVideo)
        Arrow(p, {7, 16}, {26, 16}, Blue, 3.0);
    else
        Arrow(p, {25, 16}, {6, 16}, Blue, 3.0);
}

void Globe(QPainter &p)
{
    const QPointF c(16, 16);
    p.setPen(Outline(Blue, 1.6));
    p.setBrush(QColor(0xd6, 0xe6, 0xfb));
    p.drawEllipse(c, 13, 13);
    // The brush is cleared after the disc, so the meridian ellipse and the lines are drawn as
    // strokes only.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6, 13);
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(6, 9), QPointF(26, 9));
    p.drawLine(QPointF(6, 23), QPointF(26, 23));
}

void ApplicationFigure(QPainter &p)
{
    // Kept in step with data/cuemill.svg, the same picture for the desktop.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1.5, 4, 29, 24), 4, 4);
    Fill(p, frame, QColor(0x1e, 0x2a, 0x44), Outline(Dark, 1.2));
    Box(p, QRectF(4, 6.5, 24, 5), Dark);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    // Holes repeat every 6 units while x < 26, at 5.8, 11.8, 17.8 and 23.8, along both the top and
    // the bottom of the strip.
    for (qreal x = 5.8; x < 26; x += 6) {
        p.drawRect(QRectF(x, 7.25, 3, 0.62));
        p.drawRect(QRectF(x, 10.12, 3, 0.62));
    }
    Box(p, QRectF(6.4, 8.2, 19.2, 1.6), LightBlue, Qt::NoPen);
    Box(p, QRectF(7, 17, 18, 3.5), Amber, Qt::NoPen);
    Box(p, QRectF(10, 22, 12, 3.5), Amber, Qt::NoPen);
}

void Folder(QPainter &p)
{
    // The folder's back with its tab, then the lighter front flap drawn over it, slanting out to x
    // 31.
    Fill(p, Polygon({{3, 7}, {12, 7}, {14, 10}, {29, 10}, {29, 27}, {3, 27}}), QColor(0xe0, 0xa8, 0x30));
    Fill(p, Polygon({{3, 27}, {7, 14}, {31, 14}, {29, 27}}), QColor(0xf7, 0xcf, 0x5c));
}

void Disk(QPainter &p)
{
    // A blue body with a white shutter and its dark slot at the top, and a white label below.
    Box(p, QRectF(4, 4, 24, 24), Blue, Outline(QColor(0x1d, 0x4a, 0x94)));
    Box(p, QRectF(9, 4, 14, 9), Paper, Qt::NoPen);
    Box(p, QRectF(18, 5.5, 3, 6), Dark, Qt::NoPen);
    Box(p, QRectF(8, 17, 16, 11), Paper, Qt::NoPen);
}

void Transport(QPainter &p, TIconShape shape)
{
    // Stop falls to the default red square, as would any other shape passed here. DrawShape only
    // sends the five transport shapes.
    switch (shape) {
    case TIconShape::Play: Fill(p, Polygon({{9, 5}, {9, 27}, {26, 16}}), Green); break;
    case TIconShape::Pause:
        Box(p, QRectF(8, 6, 6, 20), Blue);
        Box(p, QRectF(18, 6, 6, 20), Blue);
        break;
    case TIconShape::FastForward:
        Fill(p, Polygon({{3, 8}, {3, 24}, {15, 16}}), Blue);
        Fill(p, Polygon({{15, 8}, {15, 24}, {28, 16}}), Blue);
        break;
    case TIconShape::FastBackward:
        Fill(p, Polygon({{29, 8}, {29, 24}, {17, 16}}), Blue);
        Fill(p, Polygon({{17, 8}, {17, 24}, {4, 16}}), Blue);
        break;
    default: Box(p, QRectF(7, 7, 18, 18), Red); break;
    }
}

void Trash(QPainter &p)
{
    Fill(p, Polygon({{8, 10}, {24, 10}, {22, 29}, {10, 29}}), QColor(0xe4, 0xe4, 0xe4));
    Box(p, QRectF(5, 6, 22, 4), QColor(0xc0, 0xc0, 0xc0));
    Line(p, {13, 14}, {13.5, 25}, Ink, 1.2);
    Line(p, {19, 14}, {18.5, 25}, Ink, 1.2);
}

// A curved arrow pointing back (undo) or, mirrored, forward (redo).
void Curve(QPainter &p, bool back)
{
    // Mirrors x across the grid for redo: x(25) is 25 for undo and 7 for redo. y is never
    // mirrored.
    auto x = [back](qreal v) { return back ? v : IconGrid - v; };
    QPainterPath curve;
    curve.moveTo(x(25), 27);
    curve.cubicTo(x(29), 14, x(22), 9, x(11), 10);
    p.setPen(Outline(Blue, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    // The arrowhead's tip sits at x(3), which becomes 29 when mirrored, just past the curve's end
    // at x(11).
    Fill(p, Polygon({{x(3), 10}, {x(12), 3}, {x(12), 17}}), Blue, Outline(Blue, 1.0));
}

void Funnel(QPainter &p)
{
    Fill(p, Polygon({{3, 5}, {29, 5}, {18.5, 17}, {18.5, 27}, {13.5, 30}, {13.5, 17}}), Blue,
         Outline(QColor(0x1d, 0x4a, 0x94)));
}

void Info(QPainter &p)
{
    p.setPen(Outline(Blue, 1.0));
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
}

void House(QPainter &p)
{
    // The wall is drawn first, so the red roof (base at y 16) overlaps the wall's top edge at y
    // 15.
    Box(p, QRectF(8, 15, 16, 14), Paper);
    Fill(p, Polygon({{3, 16}, {16, 4}, {29, 16}}), Red);
    Box(p, QRectF(14, 21, 5, 8), QColor(0xc8, 0x8a, 0x4c), Outline(Ink, 1.0));
}

void Exit(QPainter &p)
{
    Box(p, QRectF(4, 3, 14, 26), QColor(0xc8, 0x8a, 0x4c));
    Arrow(p, {12, 16}, {30, 16}, Red, 3.0);
}

void DrawShape(QPainter &p, const TIconRecipe &r)
{
    using S = TIconShape;
    // Has a case for each TIconShape value and no default, so a shape added to the enum draws
    // nothing until it gets a case here. Rows is the only shape that reads the recipe's row mark.
    switch (r.Shape) {
    case S::Page: Page(p); TextLines(p, 10, 23, {14, 18, 22}); break;
    case S::TextPage: Page(p); Letter(p, QRectF(10, 11, 12, 13), QStringLiteral("T"), Paper, Blue); break;
    case S::Folder: Folder(p); break;
    case S::Disk: Disk(p); break;
    case S::Film: Film(p, QRectF(3, 6, 26, 20)); break;
    case S::Play: case S::Pause: case S::FastForward: case S::FastBackward: case S::Stop: Transport(p, r.Shape); break;
    case S::Exit: Exit(p); break;
    case S::SyncFromVideo: Sync(p, false); break;
    case S::SyncToVideo: Sync(p, true); break;
    case S::Rows: DrawRows(p, r.Rows); break;
    case S::NumberedRows: NumberedRows(p); break;
    case S::Clock: Clock(p, {15, 15}, 12); break;
    case S::Trash: Trash(p); break;
    case S::Undo: Curve(p, true); break;
    case S::Redo: Curve(p, false); break;
    case S::SpanFrom: Span(p, true, false); break;
    case S::SpanTo: Span(p, false, true); break;
    case S::SpanBoth: Span(p, true, true); break;
    case S::CombineSingle: Combine(p, false); break;
    case S::CombineMulti: Combine(p, true); break;
    case S::Split: Split(p); break;
    case S::Brackets: Brackets(p); break;
    case S::Eraser: Eraser(p); break;
    case S::Funnel: Funnel(p); break;
    case S::Magnifier: Magnifier(p); break;
    case S::Replace: Replace(p); break;
    case S::Merge: Merge(p); break;
    case S::Info: Info(p); break;
    case S::House: House(p); break;
    case S::Globe: Globe(p); break;
    case S::Application: ApplicationFigure(p); break;
    }
}

void BadgeDisc(QPainter &p, QPointF c, const QColor &color)
{
    // A 7-unit disc with a white ring, which sets the sign apart from the figure beneath.
    p.setPen(Outline(Paper, 1.5));
    p.setBrush(color);
    p.drawEllipse(c, 7, 7);
}

// The corner sign's centre on the grid.
QPointF BadgeCentre(TIconBadge badge)
{
    return badge == TIconBadge::Above ? QPointF(25, 7) : QPointF(25, 25);
}

// Signs other than arrows; false for an arrow badge.
bool SignBadge(QPainter &p, TIconBadge badge)
{
    using B = TIconBadge;
    // Each stroke below is given relative to the disc centre and moved onto it by translated.
    const QPointF c = BadgeCentre(badge);
    auto at = [c](qreal dx, qreal dy) { return c + QPointF(dx, dy); };
    auto lines = [&](const QColor &disc, qreal width, std::initializer_list<QLineF> strokes) {
        BadgeDisc(p, c, disc);
        p.setPen(Outline(Paper, width));
        for (const QLineF &stroke : strokes)
            p.drawLine(stroke.translated(c));
    };
    switch (badge) {
    // Above draws the same green plus as Plus. Only its position, set by BadgeCentre, is
    // different.
    case B::Plus: case B::Above: lines(Green, 2.0, {{-4, 0, 4, 0}, {0, -4, 0, 4}}); return true;
    case B::Minus: lines(Red, 2.0, {{-4, 0, 4, 0}}); return true;
    case B::Cross: lines(Red, 2.0, {{-3, -3, 3, 3}, {-3, 3, 3, -3}}); return true;
    case B::Check: lines(Green, 2.0, {{-3.5, 0, -1, 3}, {-1, 3, 4, -3}}); return true;
    case B::Number: lines(Blue, 1.3, {{-1.5, -4, -2.5, 4}, {2.5, -4, 1.5, 4}, {-4, -1.5, 4, -1.5}, {-4, 1.5, 4, 1.5}}); return true;
    case B::All: lines(Blue, 1.4, {{-3.5, -3, 3.5, -3}, {-3.5, 0, 3.5, 0}, {-3.5, 3, 3.5, 3}}); return true;
    case B::Start: lines(Blue, 2.0, {{1, -4, -2, -4}, {-2, -4, -2, 4}, {-2, 4, 1, 4}}); return true;
    case B::End: lines(Blue, 2.0, {{-1, -4, 2, -4}, {2, -4, 2, 4}, {2, 4, -1, 4}}); return true;
    case B::Clock:
        BadgeDisc(p, c, Amber);
        p.setPen(Outline(Dark, 1.5));
        p.drawLine(c, at(0, -4));
        p.drawLine(c, at(3, 0));
        return true;
    case B::Pencil:
        // The pencil ignores the centre and has no disc. Its polygon is given in grid coordinates
        // and runs diagonally across the lower-right corner.
        Fill(p, Polygon({{17, 29}, {18.5, 24}, {27, 15.5}, {30.5, 19}, {22, 27.5}}), Amber, Outline(Dark, 1.0));
        return true;
    case B::Play:
        BadgeDisc(p, c, Green);
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({at(-2.5, -4), at(-2.5, 4), at(4, 0)}));
        return true;
    case B::Loop:
        BadgeDisc(p, c, Amber);
        p.setPen(Outline(Paper, 1.6));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree. The arc starts at the top and runs 270°
        // counter-clockwise, leaving the top-right quarter open for the arrowhead.
        p.drawArc(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({at(-0.5, -6), at(3, -3.5), at(-0.5, -1)}));
        return true;
    // None and every arrow badge land here.
    default: return false;
    }
}

void ArrowBadge(QPainter &p, TIconBadge badge)
{
    using B = TIconBadge;
    const QPointF c = BadgeCentre(badge);
    auto at = [c](qreal dx, qreal dy) { return c + QPointF(dx, dy); };
    const QPen white = Outline(Paper, 2.0);
    auto arrow = [&](QPointF from, QPointF to) {
        // The head is 3.2 units long and spreads 2.6 to each side. The white shaft stops at the
        // head's base.
        QLineF head(to, from);
        head.setLength(3.2);
        QLineF normal = head.normalVector();
        normal.setLength(2.6);
        const QPointF side = normal.p2() - to;
        p.setPen(white);
        p.drawLine(from, head.p2());
        p.setPen(Qt::NoPen);
        p.setBrush(Paper);
        p.drawPolygon(QPolygonF({to, head.p2() + side, head.p2() - side}));
    };
    auto bar = [&](qreal dy) {
        p.setPen(white);
        p.drawLine(at(-3.5, dy), at(3.5, dy));
    };
    // In is the one arrow badge on a green disc; every other arrow badge is on blue.
    BadgeDisc(p, c, badge == B::In ? Green : Blue);
    switch (badge) {
    case B::Up: arrow(at(0, 4.5), at(0, -4.5)); break;
    case B::Down: arrow(at(0, -4.5), at(0, 4.5)); break;
    case B::First: arrow(at(0, 4.5), at(0, -2)); bar(-4); break;
    case B::Last: arrow(at(0, -4.5), at(0, 2)); bar(4); break;
    // Two arrows start at the centre, one pointing each way.
    case B::LeftRight: arrow(c, at(-4.5, 0)); arrow(c, at(4.5, 0)); break;
    case B::Back: arrow(at(4, 0), at(-4.5, 0)); break;
    case B::In: arrow(at(4, 4), at(-3.5, -3.5)); break;
    case B::Out: arrow(at(-4, -4), at(3.5, 3.5)); break;
    default: break;
    }
}

} // namespace

void PaintIconFigure(QPainter &painter, const TIconRecipe &recipe)
{
    // The shape is painted first, so the badge lands on top. None gets no badge; otherwise
    // SignBadge is tried first, and ArrowBadge runs only when it returns false.
    DrawShape(painter, recipe);
    if (recipe.Badge != TIconBadge::None && !SignBadge(painter, recipe.Badge))
        ArrowBadge(painter, recipe.Badge);
}
