#include "stats/strata/mantelhaenszelriskratio.h"

#include "stats/normalquantile.h"

#include <cmath>

namespace Analysis
{

PooledEstimate mantelHaenszelRiskRatio(TwoByTwoStrata strata)
{
    PooledEstimate pooled;
    pooled.reason = countsReason(strata);
    if (pooled.reason != StrataReason::Defined)
        return pooled;
    double numerator = 0;
    double denominator = 0;
    // Greenland and Robins' sum of (n1 n0 m1 - a c n) / n^2, with m1 the event total,
    // multiplied out as (a d n1 + b c n0) / n^2: a sum of positive terms where the plain
    // form would cancel (every subject an event, say).
    double spread = 0;
    for (const ComparisonCells &cells : strata) {
        const double n1 = cells.rowEvent + cells.rowOther;
        const double n0 = cells.referenceEvent + cells.referenceOther;
        const double n = n1 + n0;
        if (n1 == 0 || n0 == 0)
            continue;
        numerator += cells.rowEvent * n0 / n;
        denominator += cells.referenceEvent * n1 / n;
        spread += (cells.rowEvent * cells.referenceOther * n1 +
                   cells.rowOther * cells.referenceEvent * n0) /
                  (n * n);
    }
    if (numerator == 0 && denominator == 0) {
        pooled.reason = StrataReason::NoInformativeStratum;
        return pooled;
    }
    if (numerator == 0 || denominator == 0) {
        pooled.reason =
            numerator == 0 ? StrataReason::ZeroEstimate : StrataReason::InfiniteEstimate;
        pooled.estimate.value = numerator == 0 ? 0 : INFINITY;
        return pooled;
    }
    const double ratio = numerator / denominator;
    const double reach = normalTwoSided95() * std::sqrt(spread / (numerator * denominator));
    pooled.estimate = {ratio, std::exp(std::log(ratio) - reach), std::exp(std::log(ratio) + reach)};
    return pooled;
}

} // namespace Analysis
