/*
 * Wraps the drawn figures in a QIcon engine that paints a fresh pixmap at each requested size, and
 * chooses between a desktop theme icon and the drawn one. The QIcon owns its engine, and clones
 * carry a copy of the recipe.
 */
#include "app/actions/ActionIcons.h"

#include "app/actions/ActionIconFigures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

class TDrawnIconEngine : public QIconEngine {
public:
    explicit TDrawnIconEngine(const TIconRecipe &recipe) : FRecipe(recipe) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pix(size);
        pix.fill(Qt::transparent);
        {
            QPainter p(&pix);
            p.setRenderHint(QPainter::Antialiasing);
            const qreal side = qMin(size.width(), size.height());
            // The figure fills a centred square the size of the shorter side. Example: a 48 × 32
            // request gets a 32-unit square shifted 8 right, at scale 1.
            p.translate((size.width() - side) / 2, (size.height() - side) / 2);
            p.scale(side / IconGrid, side / IconGrid);
            PaintIconFigure(p, FRecipe);
        }
        // The style greys disabled pixmaps, which needs a QApplication. Without one, the coloured
        // pixmap is returned.
        if (mode == QIcon::Disabled && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pix, &option);
        }
        return pix;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine *clone() const override { return new TDrawnIconEngine(FRecipe); }
    QString key() const override { return QStringLiteral("cuemill-drawn"); }

private:
    TIconRecipe FRecipe;
};

} // namespace

QIcon DrawnIcon(const TIconRecipe &recipe)
{
    return QIcon(new TDrawnIconEngine(recipe));
}

QIcon ThemedIcon(const char *themeName, const TIconRecipe &fallback)
{
    const QString name = QString::fromLatin1(themeName);
    // An empty name, which many table rows have, skips the theme lookup.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return DrawnIcon(fallback);
}

QIcon ApplicationIcon()
{
    return ThemedIcon("cuemill", {TIconShape::Application});
}
