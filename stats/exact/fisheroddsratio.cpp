#include "stats/exact/fisheroddsratio.h"

#include "stats/exact/detail/logoddsroot.h"
#include "stats/noncentralhypergeometric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Analysis
{

using detail::increasingRoot;

namespace
{

bool wholeCount(double count)
{
    return count >= 0 && count < 0x1p53 && count == std::floor(count);
}

} // namespace

FisherTwoByTwo fisherTwoByTwo(const ComparisonCells &cells)
{
    FisherTwoByTwo fisher;
    if (!wholeCount(cells.rowEvent) || !wholeCount(cells.rowOther) ||
        !wholeCount(cells.referenceEvent) || !wholeCount(cells.referenceOther)) {
        // The conditional distribution is one of whole counts; a pasted negative or
        // fractional count has none.
        fisher.pLess = fisher.pGreater = fisher.midPLess = fisher.midPGreater =
            fisher.midPTwoSided = fisher.oddsRatio = fisher.lower = fisher.upper = NAN;
        return fisher;
    }
    const double firstRow = cells.rowEvent + cells.rowOther;
    const double secondRow = cells.referenceEvent + cells.referenceOther;
    const double firstColumn = cells.rowEvent + cells.referenceEvent;
    const auto at = [&](double logOddsRatio) {
        return NoncentralHypergeometric(firstRow, secondRow, firstColumn, logOddsRatio);
    };
    const double x = cells.rowEvent;
    const NoncentralHypergeometric independence = at(0);
    fisher.pLess = independence.lowerTail(x);
    fisher.pGreater = independence.upperTail(x);
    const double halfAtX = independence.probability(x) / 2;
    fisher.midPLess = fisher.pLess - halfAtX;
    fisher.midPGreater = fisher.pGreater - halfAtX;
    // At most 1: the two one-sided mid-p add up to 1, but only up to rounding.
    fisher.midPTwoSided = std::min(1.0, 2 * std::min(fisher.midPLess, fisher.midPGreater));

    // The search starts from the log odds ratio of the counts with 0.5 added and its
    // standard error, which the conditional estimates lie close to.
    const ComparisonCells half{cells.rowEvent + 0.5, cells.rowOther + 0.5,
                               cells.referenceEvent + 0.5, cells.referenceOther + 0.5};
    const double guess =
        std::log(half.rowEvent * half.referenceOther / (half.rowOther * half.referenceEvent));
    const double spread = std::sqrt(1 / half.rowEvent + 1 / half.rowOther +
                                    1 / half.referenceEvent + 1 / half.referenceOther);
    const double reach = 2 * spread;
    const bool lowest = x == independence.lowest();
    const bool highest = x == independence.highest();

    // The tails of x fall (lower) and rise (upper) with the odds ratio; their logarithms
    // are searched, which are nearly straight in the log odds ratio far into the tails.
    const double logAlpha = std::log(0.025);
    const auto logOf = [](double p) { return std::log(std::max(p, DBL_MIN)); };
    if (lowest)
        fisher.oddsRatio = 0;
    else if (highest)
        fisher.oddsRatio = INFINITY;
    else
        fisher.oddsRatio = std::exp(
            increasingRoot([&](double theta) { return at(theta).meanMinus(x); }, guess, spread));
    fisher.lower = lowest
                       ? 0
                       : std::exp(increasingRoot(
                             [&](double theta) { return logOf(at(theta).upperTail(x)) - logAlpha; },
                             guess - reach, spread));
    fisher.upper = highest
                       ? INFINITY
                       : std::exp(increasingRoot(
                             [&](double theta) { return logAlpha - logOf(at(theta).lowerTail(x)); },
                             guess + reach, spread));
    return fisher;
}

} // namespace Analysis
