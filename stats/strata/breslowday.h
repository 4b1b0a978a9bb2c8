#pragma once

#include "stats/strata/stratatypes.h"

// The Breslow-Day test that the strata of 2 x 2 share one odds ratio, with Tarone's
// correction (statsmodels' StratifiedTable.test_equal_odds(adjust = True), metafor's
// rma.mh): with E a each stratum's expected first count given its margins and the
// Mantel-Haenszel odds ratio, and V its variance 1 / (1/Ea + 1/Eb + 1/Ec + 1/Ed),
// BD = sum((a - Ea)^2 / V), Tarone = BD - (sum(a - Ea))^2 / sum(V), on K - 1 d.f. for K
// informative strata (those with no empty row or column; as metafor counts them).
namespace Analysis
{

struct BreslowDay {
    StrataTest uncorrected;
    StrataTest tarone;
};

// Undefined with InvalidCount, NoInformativeStratum, OneInformativeStratum, or
// ZeroEstimate or InfiniteEstimate where the Mantel-Haenszel odds ratio is 0 or infinite.
BreslowDay breslowDay(TwoByTwoStrata strata);

// The a that has odds ratio `oddsRatio` with the margins of `cells`: the root of
// a (n0 - m1 + a) = oddsRatio (n1 - a) (m1 - a) between max(0, m1 - n0) and min(n1, m1).
double expectedFirstCount(const ComparisonCells &cells, double oddsRatio);
// All four expected cells given the margins of `cells` and `oddsRatio`, each to its own
// relative precision.
ComparisonCells expectedCells(const ComparisonCells &cells, double oddsRatio);

} // namespace Analysis
