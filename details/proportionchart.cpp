#include "details/proportionchart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{

constexpr int kMargin = 8;
constexpr int kDotRadius = 4;
constexpr int kPlotWidth = 480;
constexpr int kPlotMinimumWidth = 160;
// The row names take at most this, and at most a third of a narrow chart; longer names are
// elided.
constexpr int kLabelMaximumWidth = 240;
constexpr int kLabelMinimumWidth = 80;

} // namespace

ProportionChart::ProportionChart(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProportionChart::showLines(const Analysis::DetailsSheet &sheet)
{
    m_lines = sheet.chartLines;
    m_overall = sheet.overallProportion;
    setAccessibleName(sheet.chartTitle);
    setAccessibleDescription(sheet.chartDescription);
    setToolTip(sheet.chartDescription);
    updateGeometry();
    update();
}

int ProportionChart::labelWidth(int chartWidth) const
{
    int width = 0;
    for (const Analysis::ChartLine &line : m_lines)
        width = std::max(width, fontMetrics().horizontalAdvance(line.label));
    const int room = std::max(kLabelMinimumWidth, chartWidth / 3);
    return std::min({width, kLabelMaximumWidth, room}) + 2 * kMargin;
}

QSize ProportionChart::sizeHint() const
{
    const int lineHeight = fontMetrics().height() + kMargin;
    return {labelWidth(QWIDGETSIZE_MAX) + kPlotWidth,
            int(m_lines.size()) * lineHeight + 2 * fontMetrics().height() + 2 * kMargin};
}

QSize ProportionChart::minimumSizeHint() const
{
    return {labelWidth(0) + kPlotMinimumWidth, sizeHint().height()};
}

void ProportionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height() + kMargin;
    const int labels = labelWidth(width());
    const int left = labels + kMargin;
    const int right = width() - kMargin - metrics.horizontalAdvance(QStringLiteral("100 %")) / 2;
    const int top = kMargin;
    const int bottom = top + int(m_lines.size()) * lineHeight;
    const auto x = [left, right](double proportion) { return left + proportion * (right - left); };
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor grid = palette().color(QPalette::Mid);

    // The axis: a grid line and a label every 25 %.
    for (int percent = 0; percent <= 100; percent += 25) {
        const double at = x(percent / 100.0);
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(at, top), QPointF(at, bottom));
        const QString label = QStringLiteral("%1 %").arg(percent);
        painter.setPen(ink);
        painter.drawText(
            QPointF(at - metrics.horizontalAdvance(label) / 2.0, bottom + metrics.ascent() + 2),
            label);
    }
    painter.setPen(QPen(ink, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(x(m_overall), top), QPointF(x(m_overall), bottom));

    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Analysis::ChartLine &line = m_lines[i];
        const double middle = top + (double(i) + 0.5) * lineHeight;
        painter.setPen(ink);
        painter.drawText(
            QRect(kMargin, int(middle - metrics.height() / 2.0), labels, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(line.label, Qt::ElideRight, labels - kMargin));
        painter.setPen(QPen(ink, 2));
        const double low = x(line.proportion.lower), high = x(line.proportion.upper);
        painter.drawLine(QPointF(low, middle), QPointF(high, middle));
        painter.drawLine(QPointF(low, middle - kDotRadius), QPointF(low, middle + kDotRadius));
        painter.drawLine(QPointF(high, middle - kDotRadius), QPointF(high, middle + kDotRadius));
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(x(line.proportion.value), middle), kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
