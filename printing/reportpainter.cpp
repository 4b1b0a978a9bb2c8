#include "printing/reportpainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

namespace
{

constexpr qreal kInsetPoints = 50;
constexpr qreal kPointsPerInch = 72;

} // namespace

QFont reportFont(const QFont &surfaceFont)
{
    QFont font = surfaceFont;
    // Monaco is a Mac face. The others are common fixed-pitch faces elsewhere; the
    // style hint covers a system that has none of them.
    font.setFamilies({QStringLiteral("Monaco"), QStringLiteral("Menlo"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Consolas"), QStringLiteral("Courier New")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void drawReport(QPainter &painter, const QRectF &printable, const QString &text)
{
    painter.save();
    painter.setFont(reportFont(painter.font()));
    painter.setClipRect(printable);

    // A printer's device units are dots of its resolution, not points.
    const QPaintDevice *device = painter.device();
    const qreal left = printable.left() + kInsetPoints * device->logicalDpiX() / kPointsPerInch;
    qreal top = printable.top() + kInsetPoints * device->logicalDpiY() / kPointsPerInch;
    const QFontMetricsF metrics(painter.font(), device);

    for (const QString &line : text.split(QLatin1Char('\r'))) {
        if (top + metrics.height() > printable.bottom())
            break;
        if (!line.isEmpty())
            painter.drawText(QPointF(left, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
    painter.restore();
}
