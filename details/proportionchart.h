#pragma once

#include "details/intervalchart.h"
#include "statstext/detailssheet.h"

#include <vector>

// A dot-and-whisker chart: one line per row with its proportion of the event column as a
// dot and its 95 % interval as a whisker, on an axis from 0 to 100 %, and the overall
// proportion as a dashed line. Assistive technology reads the same numbers from its
// accessible description.
class ProportionChart : public IntervalChart
{
    Q_OBJECT

public:
    explicit ProportionChart(QWidget *parent = nullptr);

    void showLines(const Analysis::DetailsSheet &sheet);

protected:
    int plotHeight() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Analysis::ChartLine> m_lines;
    double m_overall = 0;
};
