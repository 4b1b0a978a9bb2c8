/*
 * Runs the exact conditional test of a common odds ratio over 2 x 2 strata. The counts are checked
 * first. Then each informative stratum's margins and observed row-event count go into one
 * StrataSum, which gives the conditional mean, variance and tails of S as functions of the log
 * odds ratio theta. The estimate and both interval ends are roots found by increasingRoot, each
 * started from searchStart's values or from the estimate. The p-values come from
 * conditionalPValues on the same sum. If the sum reports too much work, every result becomes NaN.
 */
#include "stats/exact/exactcommonoddsratio.h"

#include "stats/exact/detail/logoddsroot.h"
#include "stats/exact/detail/stratapvalue.h"
#include "stats/exact/detail/stratasum.h"
#include "stats/normalquantile.h"

#include <cmath>

namespace Analysis
{

using detail::increasingRoot;
using detail::StrataSum;
using detail::StratumMargins;

namespace
{

bool wholeCounts(TwoByTwoStrata strata)
{
    for (const ComparisonCells &cells : strata) {
        for (const double count :
             {cells.rowEvent, cells.rowOther, cells.referenceEvent, cells.referenceOther}) {
            // A NaN fails both comparisons, so it is rejected here as well.
            if (!(count < 0x1p53 && count == std::floor(count)))
                return false;
        }
    }
    return true;
}

// Where the searches start: the log of the Mantel-Haenszel odds ratio with 0.5 added to
// every cell, and the standard error of a stratum's log odds ratio pooled over the strata.
struct Start {
    double logOddsRatio = 0;
    double spread = 1;
};

// Only informative strata count. The caller reaches this only after finding at least one, so the
// ratio and the precision are never 0 / 0.
Start searchStart(TwoByTwoStrata strata)
{
    double concordant = 0;
    double discordant = 0;
    double precision = 0;
    for (const ComparisonCells &cells : strata) {
        if (!informative(cells))
            continue;
        const ComparisonCells half = withHalfAdded(cells);
        const double n = half.rowEvent + half.rowOther + half.referenceEvent + half.referenceOther;
        concordant += half.rowEvent * half.referenceOther / n;
        discordant += half.rowOther * half.referenceEvent / n;
        // Each stratum adds the reciprocal of its log odds ratio's variance, 1 / (1/a + 1/b + 1/c
        // + 1/d). For example, four cells of 1.5 add 0.375.
        precision += 1 / (1 / half.rowEvent + 1 / half.rowOther + 1 / half.referenceEvent +
                          1 / half.referenceOther);
    }
    // Pooling precisions and taking 1 / sqrt gives one stratum-level standard error, used as the
    // searches' first step.
    return {std::log(concordant / discordant), 1 / std::sqrt(precision)};
}

} // namespace

ExactCommonOddsRatio exactCommonOddsRatio(TwoByTwoStrata strata, const ExactStrataOptions &options)
{
    ExactCommonOddsRatio exact;
    exact.reason = countsReason(strata);
    if (exact.reason == StrataReason::Defined && !wholeCounts(strata))
        exact.reason = StrataReason::NotWholeCount;
    if (exact.reason != StrataReason::Defined)
        return exact;
    std::vector<StratumMargins> margins;
    double statistic = 0;
    // S counts every stratum, but only informative ones get margins: the others have one possible
    // value and do not change the distribution's shape.
    for (const ComparisonCells &cells : strata) {
        statistic += cells.rowEvent;
        if (informative(cells))
            margins.push_back({cells.rowEvent + cells.rowOther,
                               cells.referenceEvent + cells.referenceOther,
                               cells.rowEvent + cells.referenceEvent, cells.rowEvent});
    }
    exact.statistic = statistic;
    if (margins.empty()) {
        exact.reason = StrataReason::NoInformativeStratum;
        return exact;
    }
    StrataSum sum(std::move(margins), options.work);
    const double observed = sum.observed();
    // At either end of S's range the likelihood has no finite maximum. The estimate is then 0 or
    // infinite, and the matching interval end is fixed without a search.
    const bool atLowest = observed == sum.lowest();
    const bool atHighest = observed == sum.highest();
    const Start start = searchStart(strata);

    // E(S) is the sum of the strata's means: the estimate needs no convolution.
    const double mleTheta =
        atLowest    ? -INFINITY
        : atHighest ? INFINITY
                    : increasingRoot([&](double theta) { return sum.meanMinusObserved(theta); },
                                     start.logOddsRatio, start.spread);
    exact.oddsRatio = std::exp(mleTheta);

    // The interval's ends lie about two standard deviations of S from the estimate, in
    // units of theta 1 / sd(S): the window made at the estimate serves both searches.
    const double anchor = std::isfinite(mleTheta) ? mleTheta : start.logOddsRatio;
    const double spread = std::sqrt(sum.variance(anchor));
    // If the variance at the anchor is 0, 1 / spread would be infinite, so the step falls back to
    // the pooled standard error.
    const double step = spread > 0 ? 1 / spread : start.spread;
    const double reach = normalTwoSided95() * step;
    const double logAlpha = std::log(0.025);
    // P(S >= observed) rises with theta, so its log minus log 0.025 is increasing, and its root is
    // the lower end.
    exact.lower =
        atLowest ? 0
                 : std::exp(increasingRoot(
                       [&](double theta) { return sum.logUpperTail(theta, observed) - logAlpha; },
                       anchor - reach, step));
    // P(S <= observed) falls with theta; subtracting it from log 0.025 gives the increasing
    // function the search needs.
    exact.upper =
        atHighest ? INFINITY
                  : std::exp(increasingRoot(
                        [&](double theta) { return logAlpha - sum.logLowerTail(theta, observed); },
                        anchor + reach, step));
    const detail::ConditionalPValues p = detail::conditionalPValues(sum, mleTheta);
    exact.p = p.twoSided;
    exact.pLess = p.less;
    exact.pGreater = p.greater;
    // Checked only after every search, because the work is counted across all of the sum's calls.
    if (sum.tooMuchWork()) {
        exact.reason = StrataReason::TooMuchWork;
        exact.p = exact.pLess = exact.pGreater = exact.oddsRatio = exact.lower = exact.upper = NAN;
    }
    return exact;
}

} // namespace Analysis
