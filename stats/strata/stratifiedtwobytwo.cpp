#include "stats/strata/stratifiedtwobytwo.h"

#include "stats/strata/mantelhaenszeloddsratio.h"
#include "stats/strata/mantelhaenszelriskratio.h"

namespace Analysis
{

StratifiedTwoByTwo stratifiedTwoByTwo(TwoByTwoStrata strata)
{
    StratifiedTwoByTwo stratified;
    stratified.strata = stratumOddsRatios(strata);
    for (const StratumOddsRatio &stratum : stratified.strata)
        stratified.informativeStrata += stratum.informative;
    stratified.oddsRatio = mantelHaenszelOddsRatio(strata);
    stratified.riskRatio = mantelHaenszelRiskRatio(strata);
    stratified.cochranMantelHaenszel = cochranMantelHaenszel(strata);
    stratified.breslowDay = breslowDay(strata);
    if (countsReason(strata) == StrataReason::Defined)
        stratified.crude = stratumOddsRatio(summedStrata(strata));
    // A pooled ratio strictly between 0 and infinity leaves no zero in the summed table (a
    // zero there is a zero in every stratum), so the crude ratio is uncorrected then.
    stratified.changeFromCrude.reason = stratified.oddsRatio.reason;
    if (stratified.oddsRatio.reason == StrataReason::Defined) {
        const double crude = stratified.crude.oddsRatio.value;
        stratified.changeFromCrude.value =
            100 * (stratified.oddsRatio.estimate.value - crude) / crude;
    }
    return stratified;
}

} // namespace Analysis
