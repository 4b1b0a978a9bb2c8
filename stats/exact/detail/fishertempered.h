#pragma once

#include <cstdint>
#include <random>
#include <vector>

// The widened draw behind the estimate of Fisher's p (fishersampling.h): the left column
// drawn row by row, each count from a logistic distribution rounded to the nearest count
// still possible (so the ends of the range take all of its mass beyond them, and the
// tables at the corners, often the ones that count, are drawn often too). It is centred where the
// hypergeometric distribution of what is left has its mean and is `widening` times as wide, so that
// row by row it follows the tables' distribution with every log-probability divided by about
// widening^2: tables far from the most probable one are drawn often, and its tails, heavier than
// the tables' own, leave none out. Its probability of any table is a product of differences of the
// logistic function, known to the last few digits, so each drawn table can be weighted by
// the ratio of its own probability to it. (The logistic rather than the normal: its
// function and inverse take a logarithm or two, and it does nearly as well.)
namespace Analysis
{

class TemperedRows
{
public:
    using Int = std::int64_t;

    TemperedRows(const std::vector<Int> &rowSums, double widening);

    // Row k's count when r is left for it and the rows after it; adds the log of its
    // probability to logProbability.
    Int draw(int k, Int r, std::mt19937_64 &engine, double &logProbability);

    // The log of the probability that row k's count is x when r is left.
    double logProbability(int k, Int r, Int x) const;

private:
    // Row k's distribution given r: counts low to high, the logistic's centre and scale.
    struct Row {
        Int low = 0;
        Int high = 0;
        double centre = 0;
        double scale = 0;
        double step = 0;    // a count in units of the scale
        double shrink = 0;  // exp(-step)
        double logStep = 0; // log(1 - exp(-step))
    };
    Row row(int k, Int r) const;
    static double logCell(const Row &row, Int x);

    std::vector<Int> m_rows;
    std::vector<Int> m_rest; // m_rest[k]: the sum of the row sums from row k on
    double m_widening2;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
};

} // namespace Analysis
