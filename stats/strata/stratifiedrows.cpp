/*
 * Gathers the statistics of 2 x n strata. The general-association and trend tests run on the full
 * tables. Each row other than the reference row gets a Mantel-Haenszel odds ratio on the strata
 * reduced to that row against the reference. When the counts are invalid or the sizes differ, each
 * comparison carries that reason and no estimate.
 */
#include "stats/strata/stratifiedrows.h"

#include "stats/strata/generalassociation.h"
#include "stats/strata/mantelhaenszeloddsratio.h"
#include "stats/strata/manteltrend.h"

namespace Analysis
{

StratifiedRows stratifiedRows(TableStrata strata, int eventColumn, int referenceRow)
{
    StratifiedRows stratified;
    stratified.generalAssociation = generalAssociation(strata);
    stratified.trend = mantelTrend(strata);
    const StrataReason reason = countsReason(strata);
    const int rows = strata.empty() ? kMinRows : strata.front().rows;
    for (int row = 0; row < rows; ++row) {
        if (row == referenceRow)
            continue;
        StratifiedRowComparison comparison;
        comparison.row = row;
        if (reason == StrataReason::Defined)
            comparison.oddsRatio =
                mantelHaenszelOddsRatio(orientedStrata(strata, row, referenceRow, eventColumn));
        else
            comparison.oddsRatio.reason = reason;
        stratified.comparisons.push_back(comparison);
    }
    return stratified;
}

} // namespace Analysis
