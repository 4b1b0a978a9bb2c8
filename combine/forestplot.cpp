#include "combine/forestplot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kMargin = 8;
constexpr int kPlotWidth = 480;
constexpr int kPlotMinimumWidth = 200;
constexpr int kLabelMaximumWidth = 240;
constexpr int kLabelMinimumWidth = 80;
// The axis reaches no further than this many powers of ten either way; an interval
// beyond is cut at its end.
constexpr double kFarthestDecade = 6;

bool finitePositive(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

ForestPlot::ForestPlot(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ForestPlot::showLines(const Analysis::CombinedSheet &sheet)
{
    m_lines = sheet.forestLines;
    m_pooled = sheet.pooledOddsRatio;
    setAccessibleName(sheet.forestTitle);
    setAccessibleDescription(sheet.forestDescription);
    setToolTip(sheet.forestDescription);
    updateGeometry();
    update();
}

int ForestPlot::labelWidth(int plotWidth) const
{
    int width = fontMetrics().horizontalAdvance(tr("Mantel-Haenszel"));
    for (const Analysis::ForestLine &line : m_lines)
        width = std::max(width, fontMetrics().horizontalAdvance(line.label));
    const int room = std::max(kLabelMinimumWidth, plotWidth / 3);
    return std::min({width, kLabelMaximumWidth, room}) + 2 * kMargin;
}

QSize ForestPlot::sizeHint() const
{
    const int lineHeight = fontMetrics().height() + kMargin;
    return {labelWidth(QWIDGETSIZE_MAX) + kPlotWidth,
            int(m_lines.size() + 1) * lineHeight + 2 * fontMetrics().height() + 3 * kMargin};
}

QSize ForestPlot::minimumSizeHint() const
{
    return {labelWidth(0) + kPlotMinimumWidth, sizeHint().height()};
}

std::pair<double, double> ForestPlot::axisRange() const
{
    double low = 0, high = 0; // decades
    const auto take = [&low, &high](double value) {
        if (finitePositive(value)) {
            low = std::min(low, std::floor(std::log10(value)));
            high = std::max(high, std::ceil(std::log10(value)));
        }
    };
    for (const Analysis::ForestLine &line : m_lines) {
        if (line.informative) {
            take(line.oddsRatio.lower);
            take(line.oddsRatio.upper);
        }
    }
    if (m_pooled) {
        take(m_pooled->lower);
        take(m_pooled->upper);
    }
    low = std::max(low, -kFarthestDecade);
    high = std::min(high, kFarthestDecade);
    if (high - low < 1) {
        low -= 1;
        high += 1;
    }
    return {low, high};
}

void ForestPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height() + kMargin;
    const int labels = labelWidth(width());
    const double left = labels + kMargin;
    const double right =
        width() - kMargin - metrics.horizontalAdvance(QStringLiteral("1e+06")) / 2.0;
    const double top = kMargin;
    const double bottom = top + double(m_lines.size() + 1) * lineHeight + kMargin;
    const auto [lowDecade, highDecade] = axisRange();
    const auto x = [&](double value) {
        const double decade = std::clamp(std::log10(value), lowDecade, highDecade);
        return left + (decade - lowDecade) / (highDecade - lowDecade) * (right - left);
    };
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor grid = palette().color(QPalette::Mid);

    // The axis: a grid line and a label at every power of ten; 1 as a solid line.
    // Every power of ten that leaves room between the labels.
    int step = 1;
    const double labelRoom = metrics.horizontalAdvance(QStringLiteral("0.0001")) * 1.5;
    while ((highDecade - lowDecade) / step * labelRoom > right - left && step < 12)
        ++step;
    for (double decade = lowDecade; decade <= highDecade; decade += step) {
        const double value = std::pow(10.0, decade);
        const double at = x(value);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(at, top), QPointF(at, bottom));
        const QString label = std::fabs(decade) <= 4
                                  ? QString::number(value, 'f', std::max(0, -int(decade)))
                                  : QString::number(value, 'g', 1);
        painter.setPen(ink);
        painter.drawText(
            QPointF(at - metrics.horizontalAdvance(label) / 2.0, bottom + metrics.ascent() + 2),
            label);
    }

    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(QPointF(x(1), top), QPointF(x(1), bottom));

    const double boxMost = lineHeight * 0.8;
    const auto drawName = [&](const QString &name, double middle) {
        painter.setPen(ink);
        painter.drawText(
            QRect(kMargin, int(middle - metrics.height() / 2.0), labels, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(name, Qt::ElideRight, labels - kMargin));
    };
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Analysis::ForestLine &line = m_lines[i];
        const double middle = top + (double(i) + 0.5) * lineHeight;
        drawName(line.label, middle);
        if (!line.informative || !finitePositive(line.oddsRatio.value)) {
            painter.setPen(grid);
            painter.drawText(
                QRectF(left, middle - metrics.height() / 2.0, right - left, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, tr("no odds ratio"));
            continue;
        }
        painter.setPen(QPen(ink, 1.5));
        painter.drawLine(QPointF(x(line.oddsRatio.lower), middle),
                         QPointF(x(line.oddsRatio.upper), middle));
        // The box's area follows the weight, and even a stratum of no weight shows.
        const double side = std::max(3.0, boxMost * std::sqrt(line.weightShare));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRect(QRectF(x(line.oddsRatio.value) - side / 2, middle - side / 2, side, side));
        painter.setBrush(Qt::NoBrush);
    }
    const double pooledMiddle = top + (double(m_lines.size()) + 0.5) * lineHeight + kMargin / 2.0;
    drawName(tr("Mantel-Haenszel"), pooledMiddle);
    if (m_pooled && finitePositive(m_pooled->lower) && finitePositive(m_pooled->upper)) {
        const double half = lineHeight * 0.35;
        QPainterPath diamond;
        diamond.moveTo(x(m_pooled->lower), pooledMiddle);
        diamond.lineTo(x(m_pooled->value), pooledMiddle - half);
        diamond.lineTo(x(m_pooled->upper), pooledMiddle);
        diamond.lineTo(x(m_pooled->value), pooledMiddle + half);
        diamond.closeSubpath();
        painter.setPen(QPen(ink, 1));
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawPath(diamond);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(grid);
        painter.drawText(
            QRectF(left, pooledMiddle - metrics.height() / 2.0, right - left, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, tr("no pooled odds ratio"));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
