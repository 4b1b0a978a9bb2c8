/*
 * Draws a DetailsSheet's chart lines within IntervalChart's layout. showLines copies the lines and
 * the overall proportion and passes the labels and accessible texts to showNames, which sizes the
 * widget. paintEvent maps proportions from 0 to 1 across the plot's width. It draws the grid, the
 * dashed overall line, then each row's name, whisker and dot, and the focus frame last.
 */
#include "details/proportionchart.h"

#include <QPainter>

namespace
{

constexpr int kDotRadius = 4;
constexpr int kPlotWidth = 480;
constexpr int kPlotMinimumWidth = 160;

} // namespace

ProportionChart::ProportionChart(QWidget *parent)
    : IntervalChart(kPlotWidth, kPlotMinimumWidth, parent)
{
}

void ProportionChart::showLines(const Analysis::DetailsSheet &sheet)
{
    m_lines = sheet.chartLines;
    m_overall = sheet.overallProportion;
    QStringList names;
    for (const Analysis::ChartLine &line : m_lines)
        names << line.label;
    showNames(names, sheet.chartTitle, sheet.chartDescription);
}

int ProportionChart::plotHeight() const
{
    // One lineHeight for each line, so a sheet with no lines gives a plot of height zero.
    return int(m_lines.size()) * lineHeight();
}

void ProportionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = this->lineHeight();
    const int labels = labelWidth(width());
    const int left = labels + kMargin;
    // Half the width of "100 %" stays free at the right, so the last axis label, centred on x(1),
    // stays inside the widget.
    const int right = width() - kMargin - metrics.horizontalAdvance(QStringLiteral("100 %")) / 2;
    const int top = kMargin;
    const int bottom = top + plotHeight();
    // Proportions are fractions: with left 216 and right 580, 0.5 maps to 216 + 0.5 × 364 = 398.
    const auto x = [left, right](double proportion) { return left + proportion * (right - left); };
    const QColor ink = palette().color(QPalette::WindowText);

    // The axis: a grid line and a label every 25 %.
    for (int percent = 0; percent <= 100; percent += 25)
        drawGridLine(painter, x(percent / 100.0), top, bottom, QStringLiteral("%1 %").arg(percent));
    painter.setPen(QPen(ink, 1.5, Qt::DashLine));
    // m_overall is 0 until showLines is first called.
    painter.drawLine(QPointF(x(m_overall), top), QPointF(x(m_overall), bottom));

    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Analysis::ChartLine &line = m_lines[i];
        const double middle = top + (double(i) + 0.5) * lineHeight;
        drawName(painter, line.label, middle, labels);
        painter.setPen(QPen(ink, 2));
        const double low = x(line.proportion.lower), high = x(line.proportion.upper);
        painter.drawLine(QPointF(low, middle), QPointF(high, middle));
        painter.drawLine(QPointF(low, middle - kDotRadius), QPointF(low, middle + kDotRadius));
        painter.drawLine(QPointF(high, middle - kDotRadius), QPointF(high, middle + kDotRadius));
        // The brush fills only the dot and is cleared afterwards, so the focus rectangle drawn
        // later stays hollow.
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(x(line.proportion.value), middle), kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    // Drawn last, so the frame lies over the lines.
    drawFocus(painter);
}
