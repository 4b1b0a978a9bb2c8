#pragma once

#include "stats/strata/stratatypes.h"

// The Mantel-Haenszel common odds ratio of strata of 2 x 2, sum(a d / n) / sum(b c / n),
// with the Robins-Breslow-Greenland 95 % interval (as R's mantelhaen.test and epiR's
// epi.2by2 give them). A stratum with an empty row or column adds nothing to either sum.
namespace Analysis
{

struct MantelHaenszelSums {
    double concordant = 0; // sum of a d / n over the informative strata
    double discordant = 0; // sum of b c / n
    int informativeStrata = 0;
};

MantelHaenszelSums mantelHaenszelSums(TwoByTwoStrata strata);

// Undefined with InvalidCount, NoInformativeStratum, or ZeroEstimate or InfiniteEstimate
// (value 0 or infinity, no interval).
PooledEstimate mantelHaenszelOddsRatio(TwoByTwoStrata strata);

} // namespace Analysis
