#include "stats/strata/mantelhaenszeloddsratio.h"

#include "stats/normalquantile.h"

#include <cmath>

namespace Analysis
{

MantelHaenszelSums mantelHaenszelSums(TwoByTwoStrata strata)
{
    MantelHaenszelSums sums;
    for (const ComparisonCells &cells : strata) {
        if (!informative(cells))
            continue;
        const double n =
            cells.rowEvent + cells.rowOther + cells.referenceEvent + cells.referenceOther;
        sums.concordant += cells.rowEvent * cells.referenceOther / n;
        sums.discordant += cells.rowOther * cells.referenceEvent / n;
        ++sums.informativeStrata;
    }
    return sums;
}

PooledEstimate mantelHaenszelOddsRatio(TwoByTwoStrata strata)
{
    PooledEstimate pooled;
    pooled.reason = countsReason(strata);
    if (pooled.reason != StrataReason::Defined)
        return pooled;
    const MantelHaenszelSums sums = mantelHaenszelSums(strata);
    const double r = sums.concordant;
    const double s = sums.discordant;
    if (sums.informativeStrata == 0) {
        pooled.reason = StrataReason::NoInformativeStratum;
        return pooled;
    }
    // An informative stratum has a d > 0 or b c > 0, so r and s are not both 0.
    if (r == 0 || s == 0) {
        pooled.reason = r == 0 ? StrataReason::ZeroEstimate : StrataReason::InfiniteEstimate;
        pooled.estimate.value = r == 0 ? 0 : INFINITY;
        return pooled;
    }
    // Robins, Breslow and Greenland's variance of log(r / s), with P = (a + d) / n and
    // Q = (b + c) / n: sum(P R) / 2r^2 + sum(P S + Q R) / 2rs + sum(Q S) / 2s^2.
    double pr = 0;
    double mixed = 0;
    double qs = 0;
    for (const ComparisonCells &cells : strata) {
        if (!informative(cells))
            continue;
        const double n =
            cells.rowEvent + cells.rowOther + cells.referenceEvent + cells.referenceOther;
        const double p = (cells.rowEvent + cells.referenceOther) / n;
        const double q = (cells.rowOther + cells.referenceEvent) / n;
        const double rk = cells.rowEvent * cells.referenceOther / n;
        const double sk = cells.rowOther * cells.referenceEvent / n;
        pr += p * rk;
        mixed += p * sk + q * rk;
        qs += q * sk;
    }
    const double variance = pr / (2 * r * r) + mixed / (2 * r * s) + qs / (2 * s * s);
    const double ratio = r / s;
    const double reach = normalTwoSided95() * std::sqrt(variance);
    pooled.estimate = {ratio, std::exp(std::log(ratio) - reach), std::exp(std::log(ratio) + reach)};
    return pooled;
}

} // namespace Analysis
