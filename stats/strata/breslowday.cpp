#include "stats/strata/breslowday.h"

#include "stats/chisquarepvalue.h"
#include "stats/strata/mantelhaenszeloddsratio.h"

#include <algorithm>
#include <cmath>

namespace Analysis
{

double expectedFirstCount(const ComparisonCells &cells, double oddsRatio)
{
    const double n1 = cells.rowEvent + cells.rowOther;
    const double n0 = cells.referenceEvent + cells.referenceOther;
    const double m1 = cells.rowEvent + cells.referenceEvent;
    const double lowest = std::max(0.0, m1 - n0);
    const double highest = std::min(n1, m1);
    if (oddsRatio == 1)
        return n1 * m1 / (n1 + n0);
    // (1 - r) a^2 + (n0 - m1 + r (n1 + m1)) a - r n1 m1 = 0, its roots taken without
    // cancellation: q = -(B + sign(B) sqrt(D)) / 2 gives the roots q / A and C / q.
    const double quadratic = 1 - oddsRatio;
    const double linear = n0 - m1 + oddsRatio * (n1 + m1);
    const double constant = -oddsRatio * n1 * m1;
    // The discriminant B^2 - 4 A C written as a sum of terms that are never negative,
    // (r (n1 - m1) + n0 - m1)^2 + 4 r m1 m0: near a double root (n1 near m1 at a huge r)
    // the plain form cancels to noise, or below 0.
    const double m0 = cells.rowOther + cells.referenceOther;
    const double shifted = oddsRatio * (n1 - m1) + n0 - m1;
    const double root = std::sqrt(shifted * shifted + 4 * oddsRatio * m1 * m0);
    const double q = -0.5 * (linear + std::copysign(root, linear));
    const double first = q / quadratic;
    const double second = constant / q;
    const double inside = std::fabs(first - std::clamp(first, lowest, highest)) <
                                  std::fabs(second - std::clamp(second, lowest, highest))
                              ? first
                              : second;
    return std::clamp(inside, lowest, highest);
}

ComparisonCells expectedCells(const ComparisonCells &cells, double oddsRatio)
{
    const double a = cells.rowEvent;
    const double b = cells.rowOther;
    const double c = cells.referenceEvent;
    const double d = cells.referenceOther;
    // Each cell solved as the first count of the table turned to put it there (swapping
    // the columns or the rows inverts the odds ratio): a cell near 0 keeps its relative
    // digits, which it would lose as a margin less a large cell.
    return {expectedFirstCount({a, b, c, d}, oddsRatio),
            expectedFirstCount({b, a, d, c}, 1 / oddsRatio),
            expectedFirstCount({c, d, a, b}, 1 / oddsRatio),
            expectedFirstCount({d, c, b, a}, oddsRatio)};
}

BreslowDay breslowDay(TwoByTwoStrata strata)
{
    BreslowDay test;
    const PooledEstimate pooled = mantelHaenszelOddsRatio(strata);
    StrataReason reason = pooled.reason;
    const int informativeStrata = mantelHaenszelSums(strata).informativeStrata;
    if (reason == StrataReason::Defined && informativeStrata < 2)
        reason = StrataReason::OneInformativeStratum;
    if (reason != StrataReason::Defined) {
        test.uncorrected.reason = test.tarone.reason = reason;
        test.uncorrected.test.degreesOfFreedom = test.tarone.test.degreesOfFreedom =
            std::max(0, informativeStrata - 1);
        return test;
    }
    const double ratio = pooled.estimate.value;
    double statistic = 0;
    double difference = 0;
    double variance = 0;
    for (const ComparisonCells &cells : strata) {
        if (!informative(cells))
            continue;
        const ComparisonCells expected = expectedCells(cells, ratio);
        const double v = 1 / (1 / expected.rowEvent + 1 / expected.rowOther +
                              1 / expected.referenceEvent + 1 / expected.referenceOther);
        // a - E a, from the smallest expected cell: the four deviations are equal but for
        // their signs, and the smallest cell's is the one without cancellation.
        const double fromRow = expected.rowOther < expected.rowEvent
                                   ? expected.rowOther - cells.rowOther
                                   : cells.rowEvent - expected.rowEvent;
        const double fromReference = expected.referenceEvent < expected.referenceOther
                                         ? expected.referenceEvent - cells.referenceEvent
                                         : cells.referenceOther - expected.referenceOther;
        const double deviation = std::min(expected.rowEvent, expected.rowOther) <
                                         std::min(expected.referenceEvent, expected.referenceOther)
                                     ? fromRow
                                     : fromReference;
        statistic += deviation * deviation / v;
        difference += deviation;
        variance += v;
    }
    const int degrees = informativeStrata - 1;
    // Never below 0 (Cauchy-Schwarz), but for rounding.
    const double tarone = std::max(0.0, statistic - difference * difference / variance);
    test.uncorrected = {{statistic, degrees, chiSquarePValue(statistic, degrees)},
                        StrataReason::Defined};
    test.tarone = {{tarone, degrees, chiSquarePValue(tarone, degrees)}, StrataReason::Defined};
    return test;
}

} // namespace Analysis
