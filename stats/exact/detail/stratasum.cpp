/*
 * Gives the distribution of S at any theta from a small cache of windows. windowFor reuses a
 * stored window whose tilt to theta still leaves both cut ends kMargin below the largest tilted
 * term. Failing that, it convolves a new window at theta and charges it to the work budget shared
 * by all calls. logTail and variance then make one pass over the chosen window, scaling each sum
 * by its own largest term before taking exponentials. Once a convolution is refused or the window
 * cap is reached, m_tooMuchWork stays set, so every later windowFor returns null and the tails and
 * variance return NaN.
 */
#include "stats/exact/detail/stratasum.h"

#include "stats/noncentralhypergeometric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Analysis::detail
{

namespace
{

// The window's log weights tilted from its own theta to `theta`.
double tilted(const SumWindow &window, std::size_t i, double theta, double observed)
{
    // The stored weight is log P_1 + window.theta (s - observed), so adding (theta -
    // window.theta)(s - observed) gives log P_1 + theta (s - observed); e.g. window.theta 0.5,
    // theta 1, s - observed 2 adds 1.
    return window.logWeights[i] + (theta - window.theta) * (window.first + double(i) - observed);
}

double largestTilted(const SumWindow &window, double theta, double observed)
{
    double largest = -INFINITY;
    for (std::size_t i = 0; i < window.logWeights.size(); ++i)
        largest = std::max(largest, tilted(window, i, theta, observed));
    return largest;
}

} // namespace

double logCentral(const SumWindow &window, double s, double observed)
{
    // s must be a whole value from first to last(); the cast turns it into an index.
    return window.logWeights[std::size_t(s - window.first)] - window.theta * (s - observed);
}

StrataSum::StrataSum(std::vector<StratumMargins> strata, double work)
    : m_strata(std::move(strata)), m_workLeft(work)
{
    // Each stratum's count ranges over its own lowest to highest, so their sums bound S and the
    // observed counts sum to the observed S.
    for (const StratumMargins &stratum : m_strata) {
        m_lowest += stratum.lowest();
        m_highest += stratum.highest();
        m_observed += stratum.observed;
    }
}

double StrataSum::centralMean() const
{
    double mean = 0;
    for (const StratumMargins &stratum : m_strata)
        mean += stratum.firstRow * stratum.firstColumn / (stratum.firstRow + stratum.secondRow);
    return mean;
}

double StrataSum::meanMinusObserved(double theta) const
{
    double sum = 0;
    for (const StratumMargins &stratum : m_strata) {
        const NoncentralHypergeometric distribution(stratum.firstRow, stratum.secondRow,
                                                    stratum.firstColumn, theta);
        sum += distribution.meanMinus(stratum.observed);
    }
    return sum;
}

double StrataSum::logCentralAtEnd(bool atHighest) const
{
    double sum = 0;
    for (const StratumMargins &stratum : m_strata)
        sum += stratum.logCentralProbability(atHighest ? stratum.highest() : stratum.lowest());
    return sum;
}

bool StrataSum::serves(const SumWindow &window, double theta) const
{
    const double largest = largestTilted(window, theta, m_observed);
    // An end that is the support's own end was never cut, so only a cut end must lie kMargin below
    // the largest.
    const bool lowEnd =
        window.fromLowest || tilted(window, 0, theta, m_observed) <= largest - kMargin;
    const bool highEnd = window.toHighest || tilted(window, window.logWeights.size() - 1, theta,
                                                    m_observed) <= largest - kMargin;
    return lowEnd && highEnd;
}

const SumWindow *StrataSum::windowFor(double theta)
{
    if (m_tooMuchWork)
        return nullptr;
    // The nearest window first: it serves theta best if any does.
    std::vector<const SumWindow *> nearest;
    for (const SumWindow &window : m_windows)
        nearest.push_back(&window);
    std::sort(nearest.begin(), nearest.end(), [theta](const SumWindow *a, const SumWindow *b) {
        return std::fabs(a->theta - theta) < std::fabs(b->theta - theta);
    });
    for (const SumWindow *window : nearest) {
        if (serves(*window, theta))
            return window;
    }
    std::optional<SumWindow> window;
    // Reaching kMostWindows counts the same as a refused convolution: both set m_tooMuchWork for
    // good.
    if (int(m_windows.size()) < kMostWindows)
        window = convolveStrata(m_strata, theta, m_workLeft);
    if (!window) {
        m_tooMuchWork = true;
        return nullptr;
    }
    m_windows.push_back(std::move(*window));
    return &m_windows.back();
}

double StrataSum::logTail(double theta, double x, bool upper)
{
    const SumWindow *window = windowFor(theta);
    if (!window)
        return NAN;
    // Each sum relative to its own largest term, so that a far tail keeps its digits.
    const double largest = largestTilted(*window, theta, m_observed);
    double tailLargest = -INFINITY;
    for (std::size_t i = 0; i < window->logWeights.size(); ++i) {
        const double s = window->first + double(i);
        if (upper ? s >= x : s <= x)
            tailLargest = std::max(tailLargest, tilted(*window, i, theta, m_observed));
    }
    if (tailLargest == -INFINITY) // beyond the window: below e^-40 of the whole
        return std::log(DBL_MIN);
    double total = 0;
    double tail = 0;
    for (std::size_t i = 0; i < window->logWeights.size(); ++i) {
        const double s = window->first + double(i);
        const double value = tilted(*window, i, theta, m_observed);
        total += std::exp(value - largest);
        if (upper ? s >= x : s <= x)
            tail += std::exp(value - tailLargest);
    }
    // The ratio tail / total becomes (tailLargest + log tail) - (largest + log total), floored so
    // a vanishing tail never yields minus infinity.
    return std::max(std::log(DBL_MIN), tailLargest + std::log(tail) - largest - std::log(total));
}

double StrataSum::logUpperTail(double theta, double x)
{
    return logTail(theta, x, true);
}

double StrataSum::logLowerTail(double theta, double x)
{
    return logTail(theta, x, false);
}

double StrataSum::variance(double theta)
{
    const SumWindow *window = windowFor(theta);
    if (!window)
        return NAN;
    const double largest = largestTilted(*window, theta, m_observed);
    double total = 0;
    double first = 0;
    double second = 0;
    for (std::size_t i = 0; i < window->logWeights.size(); ++i) {
        const double weight = std::exp(tilted(*window, i, theta, m_observed) - largest);
        // Offsets are taken from the observed S, which leaves the variance unchanged but keeps the
        // squares small.
        const double offset = window->first + double(i) - m_observed;
        total += weight;
        first += weight * offset;
        second += weight * offset * offset;
    }
    const double mean = first / total;
    // Rounding can make second / total - mean² slightly negative; it is clamped to 0.
    return std::max(0.0, second / total - mean * mean);
}

} // namespace Analysis::detail
