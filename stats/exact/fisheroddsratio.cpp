#include "stats/exact/fisheroddsratio.h"

#include "stats/exact/detail/conditionalterms.h"
#include "stats/exact/detail/logoddsroot.h"
#include "stats/noncentralhypergeometric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace Analysis
{

using detail::ConditionalTerms;
using detail::increasingRoot;
using detail::newtonRoot;
using detail::ValueAndSlope;

namespace
{

bool wholeCount(double count)
{
    return count >= 0 && count < 0x1p53 && count == std::floor(count);
}

// Up to this standard deviation of the counts (with 0.5 added) the distribution is summed
// term by term from stored terms (conditionalterms.h), which reach far enough at the odds
// ratios searched; wider ones are left to NoncentralHypergeometric.
constexpr double kMostStoredSpread = 64;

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
    // The search starts from the log odds ratio of the counts with 0.5 added and its
    // standard error, which the conditional estimates lie close to.
    const ComparisonCells half{cells.rowEvent + 0.5, cells.rowOther + 0.5,
                               cells.referenceEvent + 0.5, cells.referenceOther + 0.5};
    const double guess =
        std::log(half.rowEvent * half.referenceOther / (half.rowOther * half.referenceEvent));
    const double spread = std::sqrt(1 / half.rowEvent + 1 / half.rowOther +
                                    1 / half.referenceEvent + 1 / half.referenceOther);
    const double reach = 2 * spread;
    const double lowest = std::max(0.0, firstColumn - secondRow);
    const double highest = std::min(firstRow, firstColumn);
    const bool isLowest = x == lowest;
    const bool isHighest = x == highest;

    // The counts' own standard deviation, about that of X at the estimates.
    const double countSpread = 1 / spread;
    std::optional<ConditionalTerms> terms;
    if (countSpread <= kMostStoredSpread) {
        terms.emplace(firstRow, secondRow, firstColumn, x, guess);
        if (!terms->usable())
            terms.reset();
    }
    ConditionalTerms::Sums sums;

    if (terms && terms->at(0, sums)) {
        fisher.pLess = sums.lowerTail();
        fisher.pGreater = sums.upperTail();
        const double halfAtX = sums.probabilityX() / 2;
        fisher.midPLess = fisher.pLess - halfAtX;
        fisher.midPGreater = fisher.pGreater - halfAtX;
    } else {
        const NoncentralHypergeometric independence = at(0);
        fisher.pLess = independence.lowerTail(x);
        fisher.pGreater = independence.upperTail(x);
        const double halfAtX = independence.probability(x) / 2;
        fisher.midPLess = fisher.pLess - halfAtX;
        fisher.midPGreater = fisher.pGreater - halfAtX;
    }
    // At most 1: the two one-sided mid-p add up to 1, but only up to rounding.
    fisher.midPTwoSided = std::min(1.0, 2 * std::min(fisher.midPLess, fisher.midPGreater));

    // Newton's method on the stored terms where they serve, else a bracketing search on
    // sums taken afresh at each odds ratio.
    const double largestStep = std::max(1.0, reach);
    const auto solve = [&](auto valueAndSlope, auto value, double start, double newtonStart) {
        if (terms) {
            const double root = newtonRoot(
                [&](double theta) {
                    if (!terms->at(theta, sums))
                        return ValueAndSlope{NAN, NAN};
                    return valueAndSlope(sums);
                },
                newtonStart, largestStep);
            if (!std::isnan(root))
                return root;
        }
        return increasingRoot(value, start, spread);
    };

    // The tails of x fall (lower) and rise (upper) with the odds ratio; their logarithms
    // are searched, which are nearly straight in the log odds ratio far into the tails.
    const double logAlpha = std::log(0.025);
    const auto logOf = [](double p) { return std::log(std::max(p, DBL_MIN)); };
    if (isLowest)
        fisher.oddsRatio = 0;
    else if (isHighest)
        fisher.oddsRatio = INFINITY;
    else
        fisher.oddsRatio = std::exp(solve(
            [&](const ConditionalTerms::Sums &s) {
                return ValueAndSlope{s.meanMinusX(), s.variance()};
            },
            [&](double theta) { return at(theta).meanMinus(x); }, guess, guess));
    // Newton's method starts the limits from the estimate, where it has one.
    const double centre =
        std::isfinite(std::log(fisher.oddsRatio)) ? std::log(fisher.oddsRatio) : guess;
    const double normalReach = 1.96 * spread;
    fisher.lower =
        isLowest ? 0
                 : std::exp(solve(
                       [&](const ConditionalTerms::Sums &s) {
                           return ValueAndSlope{s.logUpperTail() - logAlpha, s.upperTailSlope()};
                       },
                       [&](double theta) { return logOf(at(theta).upperTail(x)) - logAlpha; },
                       guess - reach, centre - normalReach));
    fisher.upper =
        isHighest ? INFINITY
                  : std::exp(solve(
                        [&](const ConditionalTerms::Sums &s) {
                            return ValueAndSlope{logAlpha - s.logLowerTail(), -s.lowerTailSlope()};
                        },
                        [&](double theta) { return logAlpha - logOf(at(theta).lowerTail(x)); },
                        guess + reach, centre + normalReach));
    return fisher;
}

} // namespace Analysis
