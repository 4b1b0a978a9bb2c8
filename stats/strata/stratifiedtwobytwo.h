#pragma once

#include "stats/strata/breslowday.h"
#include "stats/strata/cochranmantelhaenszel.h"
#include "stats/strata/stratatypes.h"
#include "stats/strata/stratumoddsratios.h"

#include <vector>

// Every closed-form statistic of strata of 2 x 2 tables, each stratum oriented as a
// comparison (orientedStrata): quick at any counts. The exact conditional test, which may
// take longer, is exactCommonOddsRatio's (exact/exactcommonoddsratio.h).
namespace Analysis
{

struct StratifiedTwoByTwo {
    std::vector<StratumOddsRatio> strata; // in the strata's order
    int informativeStrata = 0;
    // The strata summed into one table: its odds ratio, and how far the Mantel-Haenszel
    // odds ratio lies from it in per cent, 100 (pooled - crude) / crude (undefined where
    // the pooled ratio is, with its reason).
    StratumOddsRatio crude;
    StrataValue changeFromCrude;
    PooledEstimate oddsRatio; // Mantel-Haenszel, Robins-Breslow-Greenland interval
    PooledEstimate riskRatio; // Mantel-Haenszel, Greenland-Robins interval
    CochranMantelHaenszel cochranMantelHaenszel;
    BreslowDay breslowDay;
};

StratifiedTwoByTwo stratifiedTwoByTwo(TwoByTwoStrata strata);

} // namespace Analysis
