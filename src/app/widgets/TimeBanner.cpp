/*
 * Paints the time dialogs' banner into a fixed-size pixmap in four layers, each over the last:
 * gradient, tick ruler, coloured subtitle bars with an arrow, and the caption. All placement
 * derives from the constants below and the banner's Width.
 */
#include "app/widgets/TimeBanner.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int RulerY = 72;
constexpr int RulerLeft = 16;
// With Width 394, the ruler runs from x 16 to 378, leaving a 16-pixel margin on each side.
constexpr int RulerRight = TimeBanner::Width - 16;
constexpr int TickStep = 18;

void DrawBackground(QPainter &painter)
{
    QLinearGradient gradient(0, 0, TimeBanner::Width, TimeBanner::Height);
    gradient.setColorAt(0, QColor(0x1c, 0x2a, 0x44));
    gradient.setColorAt(1, QColor(0x3a, 0x5a, 0x8c));
    painter.fillRect(QRect(0, 0, TimeBanner::Width, TimeBanner::Height), gradient);
}

void DrawRuler(QPainter &painter)
{
    painter.setPen(QPen(QColor(0xc8, 0xd8, 0xf0), 1));
    painter.drawLine(RulerLeft, RulerY, RulerRight, RulerY);
    // Draws a tick every 18 pixels, with every fifth tick 8 pixels long and the rest 4. From 16 to
    // 378 this gives 21 ticks, the last at x 376.
    for (int x = RulerLeft, i = 0; x <= RulerRight; x += TickStep, ++i)
        painter.drawLine(x, RulerY, x, RulerY + (i % 5 == 0 ? 8 : 4));
}

// Subtitles as rounded bars above the ruler, the middle one drawn as if moved along it.
void DrawBlocks(QPainter &painter)
{
    struct TBlock {
        int Left;
        int Width;
        QColor Colour;
    };
    const TBlock blocks[] = {{RulerLeft + 18, 70, QColor(0x6f, 0xb6, 0xf2)},
                             {RulerLeft + 126, 92, QColor(0xf2, 0xb8, 0x4b)},
                             {RulerLeft + 254, 80, QColor(0x6f, 0xb6, 0xf2)}};
    painter.setPen(Qt::NoPen);
    for (const TBlock &block : blocks) {
        painter.setBrush(block.Colour);
        // Bars run from y 52 to 66, which stops them 6 pixels short of the ruler at 72.
        painter.drawRoundedRect(QRectF(block.Left, RulerY - 20, block.Width, 14), 4, 4);
    }
    // The arrow over the moved block.
    const TBlock &moved = blocks[1];
    // At y 44, the arrow sits 8 pixels above the bars and is inset 8 pixels from each end of the
    // middle bar; its head is two strokes ending at the tip.
    const qreal y = RulerY - 28;
    QPainterPath arrow;
    arrow.moveTo(moved.Left + 8, y);
    arrow.lineTo(moved.Left + moved.Width - 8, y);
    arrow.moveTo(moved.Left + moved.Width - 14, y - 4);
    arrow.lineTo(moved.Left + moved.Width - 8, y);
    arrow.lineTo(moved.Left + moved.Width - 14, y + 4);
    painter.setPen(QPen(moved.Colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
}

void DrawCaption(QPainter &painter, const QString &caption)
{
    QFont font = painter.font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(RulerLeft, 6, TimeBanner::Width - 2 * RulerLeft, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     caption);
}

} // namespace

QPixmap TimeBanner::Draw(const QString &caption)
{
    // The gradient later covers every pixel, so the pixmap needs no fill first.
    QPixmap banner(Width, Height);
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBackground(painter);
    DrawRuler(painter);
    DrawBlocks(painter);
    DrawCaption(painter, caption);
    return banner;
}
