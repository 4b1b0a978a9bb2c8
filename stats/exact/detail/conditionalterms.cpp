#include "stats/exact/detail/conditionalterms.h"

#include <algorithm>
#include <cmath>

namespace Analysis::detail
{

namespace
{

// Terms stored down to this fraction of the largest: about 13.5 standard deviations from
// the mode, so that at the odds ratios searched, whose modes lie a few standard deviations
// from x, the terms beyond are still negligible.
constexpr double kWindowFloor = 1e-40;
// A term below this fraction of the sum no longer changes it in double precision.
constexpr double kNegligible = 1e-17;
// Stored terms stay below this, so that a few hundred steps of a modest odds ratio cannot
// take them beyond a double.
const double kLargestTerm = std::ldexp(1.0, 700);
// The sums run in this many independent lanes, which the compiler may vectorise.
constexpr int kLanes = 4;

} // namespace

ConditionalTerms::ConditionalTerms(double firstRow, double secondRow, double firstColumn, double x,
                                   double logOddsRatio)
    : m_firstRow(firstRow), m_innerCount(secondRow - firstColumn), m_firstColumn(firstColumn),
      m_x(x), m_logOddsRatio(logOddsRatio), m_oddsRatio(std::exp(logOddsRatio))
{
    const double highest = std::min(firstRow, firstColumn);
    const double lowest = std::max(0.0, -m_innerCount);
    const int aboveSteps = int(std::min<double>(kReach, highest - x));
    const int belowSteps = int(std::min<double>(kReach, x - lowest));
    m_usable =
        fill(m_above, m_aboveCount, aboveSteps, +1) && fill(m_below, m_belowCount, belowSteps, -1);
    m_aboveEndsSupport = m_aboveCount == highest - x;
    m_belowEndsSupport = m_belowCount == x - lowest;
}

bool ConditionalTerms::fill(std::array<double, kReach> &terms, int &count, int steps, int direction)
{
    double term = 1;
    double largest = 1;
    count = 0;
    while (count < steps) {
        const double k = m_x + direction * count;
        // term(k + 1) / term(k) above x, term(k - 1) / term(k) below it.
        const double step =
            direction > 0 ? (m_firstRow - k) * (m_firstColumn - k) * m_oddsRatio /
                                ((k + 1) * (m_innerCount + k + 1))
                          : k * (m_innerCount + k) /
                                ((m_firstRow - k + 1) * (m_firstColumn - k + 1) * m_oddsRatio);
        term *= step;
        if (!(term < kLargestTerm))
            return false;
        terms[std::size_t(count++)] = term;
        largest = std::max(largest, term);
        if (step < 1 && term < kWindowFloor * largest)
            break;
    }
    return true;
}

// The terms beyond the stored ones fall at least as fast as the last two, by the
// log-concavity of the distribution: where the geometric series from the last is
// negligible, so is what was not stored.
bool ConditionalTerms::sumSide(const std::array<double, kReach> &terms, int count, bool endsSupport,
                               double stepFactor, Sums::Side &side) const
{
    std::array<double, kLanes> power;
    power[0] = stepFactor;
    for (int lane = 1; lane < kLanes; ++lane)
        power[std::size_t(lane)] = power[std::size_t(lane - 1)] * stepFactor;
    const double laneStep = power[kLanes - 1];
    std::array<double, kLanes> offset;
    for (int lane = 0; lane < kLanes; ++lane)
        offset[std::size_t(lane)] = lane + 1;
    std::array<double, kLanes> sum{};
    std::array<double, kLanes> moment{};
    std::array<double, kLanes> square{};
    int j = 0;
    // The last two terms are taken one by one, for the bound on the rest.
    for (; j + kLanes + 2 <= count; j += kLanes) {
        const double *block = terms.data() + j;
        std::array<double, kLanes> weight;
        for (std::size_t l = 0; l < kLanes; ++l)
            weight[l] = block[l] * power[l];
        for (std::size_t l = 0; l < kLanes; ++l)
            sum[l] += weight[l];
        for (std::size_t l = 0; l < kLanes; ++l)
            weight[l] *= offset[l];
        for (std::size_t l = 0; l < kLanes; ++l)
            moment[l] += weight[l];
        for (std::size_t l = 0; l < kLanes; ++l)
            square[l] += weight[l] * offset[l];
        for (std::size_t l = 0; l < kLanes; ++l)
            power[l] *= laneStep;
        for (std::size_t l = 0; l < kLanes; ++l)
            offset[l] += kLanes;
    }
    double last = 1; // the term at x
    double beforeLast = 1;
    for (double power1 = power[0]; j < count; ++j) {
        const double weight = terms[std::size_t(j)] * power1;
        const double offset = j + 1;
        sum[0] += weight;
        moment[0] += offset * weight;
        square[0] += offset * offset * weight;
        beforeLast = last;
        last = weight;
        power1 *= stepFactor;
    }
    side.terms = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    side.moment = (moment[0] + moment[1]) + (moment[2] + moment[3]);
    side.square = (square[0] + square[1]) + (square[2] + square[3]);
    if (!std::isfinite(side.square))
        return false;
    if (endsSupport)
        return true;
    const double fall = last / beforeLast;
    return fall < 1 && last * fall / (1 - fall) < kNegligible * (1 + side.terms);
}

bool ConditionalTerms::at(double logOddsRatio, Sums &sums) const
{
    if (!m_usable)
        return false;
    const double stepFactor = std::exp(logOddsRatio - m_logOddsRatio);
    if (!sumSide(m_above, m_aboveCount, m_aboveEndsSupport, stepFactor, sums.m_above) ||
        !sumSide(m_below, m_belowCount, m_belowEndsSupport, 1 / stepFactor, sums.m_below))
        return false;
    sums.m_total = 1 + sums.m_above.terms + sums.m_below.terms;
    // The tails are compared with each other below 1e-17 of the total, not their own sums.
    return std::isfinite(sums.m_total);
}

double ConditionalTerms::Sums::upperTail() const
{
    return (1 + m_above.terms) / m_total;
}

double ConditionalTerms::Sums::lowerTail() const
{
    return (1 + m_below.terms) / m_total;
}

double ConditionalTerms::Sums::probabilityX() const
{
    return 1 / m_total;
}

double ConditionalTerms::Sums::logUpperTail() const
{
    return std::log(1 + m_above.terms) - std::log(m_total);
}

double ConditionalTerms::Sums::logLowerTail() const
{
    return std::log(1 + m_below.terms) - std::log(m_total);
}

double ConditionalTerms::Sums::meanMinusX() const
{
    return (m_above.moment - m_below.moment) / m_total;
}

double ConditionalTerms::Sums::variance() const
{
    const double mean = meanMinusX();
    return (m_above.square + m_below.square) / m_total - mean * mean;
}

double ConditionalTerms::Sums::upperTailSlope() const
{
    return m_above.moment / (1 + m_above.terms) - meanMinusX();
}

double ConditionalTerms::Sums::lowerTailSlope() const
{
    return -m_below.moment / (1 + m_below.terms) - meanMinusX();
}

} // namespace Analysis::detail
