/*
 * Paints the forest plot: showLines copies the sheet's forest lines and pooled estimate and hands
 * the names to IntervalChart, plotHeight gives one line per stratum plus the pooled one, and
 * paintEvent draws them. Each odds ratio is placed on a log10 axis whose whole decades axisRange
 * takes from the informative strata's bounds and the pooled interval. Values off the axis are
 * clamped to its ends, so a whisker reaching beyond is cut there.
 */
#include "combine/forestplot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kPlotWidth = 480;
constexpr int kPlotMinimumWidth = 200;
// The axis reaches no further than this many powers of ten either way; an interval
// beyond is cut at its end.
constexpr double kFarthestDecade = 6;

// Zero, negative, infinite and NaN values are left off the axis and, as a stratum's odds ratio,
// shown as none.
bool finitePositive(double value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

ForestPlot::ForestPlot(QWidget *parent) : IntervalChart(kPlotWidth, kPlotMinimumWidth, parent) {}

void ForestPlot::showLines(const Analysis::CombinedSheet &sheet)
{
    m_lines = sheet.forestLines;
    m_pooled = sheet.pooledOddsRatio;
    // The pooled line's name first, then one per stratum in order.
    QStringList names{tr("Mantel-Haenszel")};
    for (const Analysis::ForestLine &line : m_lines)
        names << line.label;
    showNames(names, sheet.forestTitle, sheet.forestDescription);
}

// The strata and the pooled line below them, set a little apart.
int ForestPlot::plotHeight() const
{
    // With 3 strata this is 4 line heights plus kMargin, the margin being the gap paintEvent
    // leaves before the pooled line.
    return int(m_lines.size() + 1) * lineHeight() + kMargin;
}

std::pair<double, double> ForestPlot::axisRange() const
{
    // Starting both ends at 0 keeps decade 0, the value 1, always on the axis.
    double low = 0, high = 0; // decades
    const auto take = [&low, &high](double value) {
        if (finitePositive(value)) {
            // Whole decades outward, e.g. an interval 0.35 to 4.2 gives floor(−0.46) = −1 and
            // ceil(0.62) = 1, an axis from 0.1 to 10.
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
    // The ends are whole numbers with low ≤ 0 ≤ high, so this holds only when both are 0 (no bound
    // taken, or all exactly 1); the axis then runs from 0.1 to 10.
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
    const int lineHeight = this->lineHeight();
    const int labels = labelWidth(width());
    const double left = labels + kMargin;
    // Half the width of a wide label is kept free on the right, so the last label is not cut.
    const double right =
        width() - kMargin - metrics.horizontalAdvance(QStringLiteral("1e+06")) / 2.0;
    const double top = kMargin;
    const double bottom = top + plotHeight();
    const auto [lowDecade, highDecade] = axisRange();
    const auto x = [&](double value) {
        // log10 of 0 is −infinity, clamped like any value off the axis to its nearest end.
        const double decade = std::clamp(std::log10(value), lowDecade, highDecade);
        return left + (decade - lowDecade) / (highDecade - lowDecade) * (right - left);
    };
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor grid = palette().color(QPalette::Mid);

    // The axis: a grid line and a label at every power of ten; 1 as a solid line.
    // Every power of ten that leaves room between the labels.
    int step = 1;
    const double labelRoom = metrics.horizontalAdvance(QStringLiteral("0.0001")) * 1.5;
    // Step grows until the labels fit, at most 12: 12 decades with 60 px each need 720 px, too
    // many for a 400 px axis, but a step of 2 needs 360 px.
    while ((highDecade - lowDecade) / step * labelRoom > right - left && step < 12)
        ++step;
    // Labels start at the low end, so it is always labelled.
    for (double decade = lowDecade; decade <= highDecade; decade += step) {
        const double value = std::pow(10.0, decade);
        drawGridLine(painter, x(value), top, bottom,
                     std::fabs(decade) <= 4 ? QString::number(value, 'f', std::max(0, -int(decade)))
                                            : QString::number(value, 'g', 1));
    }

    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(QPointF(x(1), top), QPointF(x(1), bottom));

    // The largest box side, that of a stratum with the whole weight.
    const double boxMost = lineHeight * 0.8;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Analysis::ForestLine &line = m_lines[i];
        // Each stratum's middle lies half a line into its row.
        const double middle = top + (double(i) + 0.5) * lineHeight;
        drawName(painter, line.label, middle, labels);
        // An uninformative stratum, or one without a finite positive odds ratio, gets text in
        // place of whisker and box.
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
    // The pooled line sits kMargin/2 below the strata, inside the extra kMargin that plotHeight
    // adds.
    const double pooledMiddle = top + (double(m_lines.size()) + 0.5) * lineHeight + kMargin / 2.0;
    drawName(painter, tr("Mantel-Haenszel"), pooledMiddle, labels);
    // The diamond spans the pooled interval, its upper and lower points at the estimate; without
    // finite positive bounds a text says there is none.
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
    drawFocus(painter);
}
