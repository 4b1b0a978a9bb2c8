#pragma once

#include "details/intervalchart.h"
#include "statstext/combinedsheet.h"

#include <optional>
#include <vector>

// A forest plot of strata of 2 x 2: one line per stratum with its odds ratio as a box,
// whose area follows its share of the Mantel-Haenszel weight, and its 95 % interval as a
// whisker, on a log axis; the pooled Mantel-Haenszel odds ratio as a diamond across its
// interval below them, and a line at 1. A stratum without an odds ratio says so on its
// line. Assistive technology reads the same numbers from its accessible description.
class ForestPlot : public IntervalChart
{
    Q_OBJECT

public:
    explicit ForestPlot(QWidget *parent = nullptr);

    void showLines(const Analysis::CombinedSheet &sheet);

protected:
    int plotHeight() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The axis' ends, powers of ten around every interval and 1.
    std::pair<double, double> axisRange() const;

    std::vector<Analysis::ForestLine> m_lines;
    std::optional<Analysis::Estimate> m_pooled;
};
