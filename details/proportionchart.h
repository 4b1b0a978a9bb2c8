#pragma once

#include "statstext/detailssheet.h"

#include <QWidget>

#include <vector>

// A dot-and-whisker chart: one line per row with its proportion of the event column as a
// dot and its 95 % interval as a whisker, on an axis from 0 to 100 %, and the overall
// proportion as a dashed line. Assistive technology reads the same numbers from its
// accessible description.
class ProportionChart : public QWidget
{
    Q_OBJECT

public:
    explicit ProportionChart(QWidget *parent = nullptr);

    void showLines(const Analysis::DetailsSheet &sheet);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The width of the row names' column in a chart `chartWidth` wide.
    int labelWidth(int chartWidth) const;

    std::vector<Analysis::ChartLine> m_lines;
    double m_overall = 0;
};
