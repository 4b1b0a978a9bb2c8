/*
 * Sizes and draws what every interval chart shares. A subclass passes its plot widths to the
 * constructor, gives its names and accessible texts through showNames, and supplies plotHeight;
 * both size hints then join a names column, measured from those names, to the plot's width and
 * height. From its own paintEvent a subclass calls drawGridLine, drawName and drawFocus, which
 * draw with the widget's font and palette.
 */
#include "details/intervalchart.h"

#include <QPainter>

#include <algorithm>

namespace
{

// The names take at most this, and at most a third of a narrow chart; longer names are
// elided.
constexpr int kLabelMaximumWidth = 240;
// The third-of-the-chart limit never goes below this, however narrow the chart; shorter names
// still take only their own width.
constexpr int kLabelMinimumWidth = 80;

} // namespace

IntervalChart::IntervalChart(int plotWidth, int plotMinimumWidth, QWidget *parent)
    : QWidget(parent), m_plotWidth(plotWidth), m_plotMinimumWidth(plotMinimumWidth)
{
    // The chart takes the focus by Tab, not by a click, and drawFocus shows it.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void IntervalChart::showNames(const QStringList &names, const QString &title,
                              const QString &description)
{
    m_names = names;
    setAccessibleName(title);
    setAccessibleDescription(description);
    setToolTip(description);
    // The widest name may have changed, and both size hints with it.
    updateGeometry();
    update();
}

int IntervalChart::lineHeight() const
{
    // One band per line: a line of text plus a margin.
    return fontMetrics().height() + kMargin;
}

int IntervalChart::labelWidth(int chartWidth) const
{
    int width = 0;
    for (const QString &name : m_names)
        width = std::max(width, fontMetrics().horizontalAdvance(name));
    // With a widest name of 300, a chart 600 wide gives room 200, so the column is min(300, 240,
    // 200) + 16 = 216.
    const int room = std::max(kLabelMinimumWidth, chartWidth / 3);
    return std::min({width, kLabelMaximumWidth, room}) + 2 * kMargin;
}

QSize IntervalChart::sizeHint() const
{
    // QWIDGETSIZE_MAX lifts the third-of-the-chart limit, so the names take up to
    // kLabelMaximumWidth; minimumSizeHint's 0 holds the room to kLabelMinimumWidth.
    return {labelWidth(QWIDGETSIZE_MAX) + m_plotWidth,
            plotHeight() + 2 * fontMetrics().height() + 2 * kMargin};
}

QSize IntervalChart::minimumSizeHint() const
{
    return {labelWidth(0) + m_plotMinimumWidth, sizeHint().height()};
}

void IntervalChart::drawName(QPainter &painter, const QString &name, double middle,
                             int labels) const
{
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::WindowText));
    // Elided to the column less one margin, since the text starts at kMargin.
    painter.drawText(QRect(kMargin, int(middle - metrics.height() / 2.0), labels, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(name, Qt::ElideRight, labels - kMargin));
}

void IntervalChart::drawGridLine(QPainter &painter, double at, double top, double bottom,
                                 const QString &label) const
{
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawLine(QPointF(at, top), QPointF(at, bottom));
    painter.setPen(palette().color(QPalette::WindowText));
    // The label is centred on the grid line, with its baseline just under bottom.
    painter.drawText(
        QPointF(at - metrics.horizontalAdvance(label) / 2.0, bottom + metrics.ascent() + 2), label);
}

void IntervalChart::drawFocus(QPainter &painter) const
{
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
