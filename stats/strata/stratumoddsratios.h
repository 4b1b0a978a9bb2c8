#pragma once

#include "stats/strata/stratatypes.h"

#include <vector>

// Each stratum's own odds ratio with Woolf's 95 % interval and its Mantel-Haenszel weight,
// and the crude odds ratio of the strata summed into one table.
namespace Analysis
{

struct StratumOddsRatio {
    // Both rows and both columns hold counts. Otherwise the stratum adds nothing to the
    // Mantel-Haenszel sums and has no odds ratio of its own (NaN).
    bool informative = false;
    Estimate oddsRatio{NAN, NAN, NAN};
    // A zero count left the ratio undefined, so 0.5 was added to each cell, as the
    // details of a data set do.
    bool corrected = false;
    // b c / n, the stratum's weight in the Mantel-Haenszel odds ratio (0 where it is not
    // informative): the pooled ratio is sum(weight * oddsRatio) / sum(weight).
    double weight = 0;
};

StratumOddsRatio stratumOddsRatio(const ComparisonCells &cells);
std::vector<StratumOddsRatio> stratumOddsRatios(TwoByTwoStrata strata);

ComparisonCells summedStrata(TwoByTwoStrata strata);

} // namespace Analysis
