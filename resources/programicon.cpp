#include "resources/programicon.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

void drawProgramIcon(QPainter &p, qreal side)
{
    const QColor paper(255, 255, 204); // the main window's colour
    const QColor frame(0x8a, 0x6d, 0x1f);
    const QColor rule(0xd6, 0xc2, 0x6e);
    const QColor chiRed(255, 0, 0); // the colour of the main window's captions

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal border = std::max<qreal>(1, std::round(side / 24));
    const QRectF tile(border / 2, border / 2, side - border, side - border);
    p.setPen(QPen(frame, border));
    p.setBrush(paper);
    p.drawRoundedRect(tile, side * 0.18, side * 0.18);

    // Below 32 pixels the table's rules are left out, so the chi alone stays clear.
    if (side >= 32) {
        // A 2x2 table: one rule across and one down, through the middle, meeting where
        // the chi's strokes cross. Whole pixels keep them sharp.
        const qreal width = std::max<qreal>(1, std::round(side / 40));
        const qreal middle = std::round(side / 2 - width / 2) + width / 2;
        p.setPen(QPen(rule, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(border, middle), QPointF(side - border, middle));
        p.drawLine(QPointF(middle, border), QPointF(middle, side - border));
    }

    // The chi: a heavy stroke falling from a curl at the top left to a curl at the bottom
    // right, crossed by a light straight stroke rising to the top right.
    const auto at = [side](qreal x, qreal y) { return QPointF(x * side, y * side); };
    QPainterPath heavy;
    heavy.moveTo(at(0.20, 0.30));
    heavy.cubicTo(at(0.24, 0.20), at(0.34, 0.19), at(0.40, 0.30));
    heavy.lineTo(at(0.62, 0.70));
    heavy.cubicTo(at(0.67, 0.80), at(0.76, 0.81), at(0.80, 0.71));
    QPainterPath light;
    light.moveTo(at(0.75, 0.22));
    light.lineTo(at(0.26, 0.80));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(chiRed, std::max<qreal>(1, side * 0.075), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(light);
    p.setPen(QPen(chiRed, side * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(heavy);
    p.restore();
}

namespace
{

// Draws the icon on demand and keeps each size once drawn. Window managers are offered the
// sizes they usually show; any other size is drawn when asked for.
class ProgramIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(rect.width(), rect.height());
        painter->save();
        painter->translate(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2);
        drawProgramIcon(*painter, side);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        if (const auto kept = m_pixmaps.constFind(side); kept != m_pixmaps.constEnd())
            return *kept;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawProgramIcon(painter, side);
        painter.end();
        return m_pixmaps[side] = QPixmap::fromImage(image);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("VeldranProgramIcon"); }

private:
    QHash<int, QPixmap> m_pixmaps;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}
