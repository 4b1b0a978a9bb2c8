#include "stats/exact/detail/fishertempered.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Analysis
{

namespace
{

// log(1 / (1 + exp(-t))), the log of the logistic distribution function, without overflow.
double logLogistic(double t)
{
    return t >= 0 ? -std::log1p(std::exp(-t)) : t - std::log1p(std::exp(t));
}

} // namespace

TemperedRows::TemperedRows(const std::vector<Int> &rowSums, double widening)
    : m_rows(rowSums), m_rest(rowSums.size() + 1, 0), m_widening2(widening * widening)
{
    for (size_t i = rowSums.size(); i-- > 0;)
        m_rest[i] = m_rest[i + 1] + rowSums[i];
}

TemperedRows::Row TemperedRows::row(int k, Int r) const
{
    const double all = double(m_rest[size_t(k)]);
    const double others = double(m_rest[size_t(k) + 1]);
    const double size = double(m_rows[size_t(k)]);
    const double left = double(r);
    Row row;
    row.low = std::max<Int>(0, r - m_rest[size_t(k) + 1]);
    row.high = std::min(m_rows[size_t(k)], r);
    // The mean and variance of the hypergeometric count given r; the logistic distribution
    // of scale s has the variance (pi s)^2 / 3. At least half a count wide, so that a row of
    // a count or two still spreads.
    row.centre = left * size / all;
    const double variance =
        left * (all - left) * size * others / (all * all * std::max(1.0, all - 1));
    row.scale = std::sqrt(3 * (m_widening2 * variance + 0.25)) / std::numbers::pi;
    row.step = 1 / row.scale;
    const double shrink = std::expm1(-row.step);
    row.shrink = 1 + shrink;
    row.logStep = std::log(-shrink);
    return row;
}

// The logistic's mass from x - 1/2 to x + 1/2, with the ends of the range taking all of
// it beyond them.
double TemperedRows::logCell(const Row &row, Int x)
{
    const double from = (double(x) - 0.5 - row.centre) * row.step;
    const double to = from + row.step;
    if (x == row.low)
        return logLogistic(to);
    if (x == row.high)
        return logLogistic(-from);
    if (from < 0 && to > 0)
        return std::log(std::exp(logLogistic(to)) - std::exp(logLogistic(from)));
    // From the side where it is small: for from >= 0, with E = exp(-from), the mass is
    // E (1 - exp(-step)) / ((1 + E)(1 + E exp(-step))).
    const double near = from >= 0 ? from : -to; // the end nearer the centre, mirrored
    const double e = std::exp(-near);
    return -near + row.logStep - std::log1p(e) - std::log1p(e * row.shrink);
}

TemperedRows::Int TemperedRows::draw(int k, Int r, std::mt19937_64 &engine, double &logProbability)
{
    const Row row = this->row(k, r);
    if (row.low == row.high)
        return row.low;
    // By inversion, then rounded to the nearest count in the range.
    const double u = m_unit(engine);
    const double y = row.centre + row.scale * (std::log(u) - std::log1p(-u));
    const Int x = !(y > double(row.low)) ? row.low
                  : !(y < double(row.high))
                      ? row.high
                      : std::clamp(Int(std::floor(y + 0.5)), row.low, row.high);
    logProbability += logCell(row, x);
    return x;
}

double TemperedRows::logProbability(int k, Int r, Int x) const
{
    const Row row = this->row(k, r);
    return row.low == row.high ? 0 : logCell(row, x);
}

} // namespace Analysis
