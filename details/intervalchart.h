#pragma once

#include <QStringList>
#include <QWidget>

class QPainter;

// What the charts of the sheet windows share: the names of their lines in a column at the
// left, each line's value and interval plotted at their right above an axis labelled below,
// the keyboard focus shown as a frame, and the same numbers for assistive technology in the
// accessible description (and as the tool tip).
class IntervalChart : public QWidget
{
    Q_OBJECT

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A plot `plotWidth` wide where there is room, and never narrower than
    // `plotMinimumWidth`.
    IntervalChart(int plotWidth, int plotMinimumWidth, QWidget *parent);

    // The chart shows new lines: `names` are every name it writes, `title` and `description`
    // what assistive technology reads.
    void showNames(const QStringList &names, const QString &title, const QString &description);
    // From the plot's top to its axis.
    virtual int plotHeight() const = 0;

    static constexpr int kMargin = 8;
    int lineHeight() const;
    // The width of the names' column in a chart `chartWidth` wide.
    int labelWidth(int chartWidth) const;

    // A line's name, elided to the names' column `labels` wide, centred on `middle`.
    void drawName(QPainter &painter, const QString &name, double middle, int labels) const;
    // A grid line across the plot at `at`, labelled below the axis.
    void drawGridLine(QPainter &painter, double at, double top, double bottom,
                      const QString &label) const;
    void drawFocus(QPainter &painter) const;

private:
    QStringList m_names;
    int m_plotWidth;
    int m_plotMinimumWidth;
};
