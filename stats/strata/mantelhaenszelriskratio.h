#pragma once

#include "stats/strata/stratatypes.h"

// The Mantel-Haenszel common risk ratio of strata of 2 x 2 (the comparison row's risk of
// the event over the reference row's), sum(a n0 / n) / sum(c n1 / n) with n1 and n0 the
// rows' totals, and Greenland and Robins' 95 % interval (as epiR's epi.2by2 gives it). A
// stratum with an empty row or without events adds nothing to either sum; one in which
// every subject had the event adds n1 n0 / n to both, as the formula has it.
namespace Analysis
{

// Undefined with InvalidCount, NoInformativeStratum (no stratum adds to the sums), or
// ZeroEstimate or InfiniteEstimate (value 0 or infinity, no interval).
PooledEstimate mantelHaenszelRiskRatio(TwoByTwoStrata strata);

} // namespace Analysis
