/*
 * Computes each 2 x 2 stratum's own Woolf odds ratio and its Mantel-Haenszel weight, and sums the
 * strata cell by cell into the crude table.
 */
#include "stats/strata/stratumoddsratios.h"

namespace Analysis
{

StratumOddsRatio stratumOddsRatio(const ComparisonCells &cells)
{
    StratumOddsRatio stratum;
    // A one-element array lets the TwoByTwoStrata overload of countsReason check this single
    // stratum.
    const ComparisonCells one[] = {cells};
    if (countsReason(one) != StrataReason::Defined || !informative(cells))
        return stratum;
    stratum.informative = true;
    // A stratum can be informative and still hold a zero cell. For example, counts 3, 0, 2, 5 add
    // 0.5 to each cell.
    stratum.corrected = cells.rowEvent == 0 || cells.rowOther == 0 || cells.referenceEvent == 0 ||
                        cells.referenceOther == 0;
    stratum.oddsRatio = woolfOddsRatio(stratum.corrected ? withHalfAdded(cells) : cells);
    const double n = cells.rowEvent + cells.rowOther + cells.referenceEvent + cells.referenceOther;
    // For example, cells 10, 5, 4, 20 give n = 39 and a weight of 5 * 4 / 39, about 0.51.
    stratum.weight = cells.rowOther * cells.referenceEvent / n;
    return stratum;
}

std::vector<StratumOddsRatio> stratumOddsRatios(TwoByTwoStrata strata)
{
    std::vector<StratumOddsRatio> ratios;
    ratios.reserve(strata.size());
    for (const ComparisonCells &cells : strata)
        ratios.push_back(stratumOddsRatio(cells));
    return ratios;
}

ComparisonCells summedStrata(TwoByTwoStrata strata)
{
    ComparisonCells sum;
    for (const ComparisonCells &cells : strata) {
        sum.rowEvent += cells.rowEvent;
        sum.rowOther += cells.rowOther;
        sum.referenceEvent += cells.referenceEvent;
        sum.referenceOther += cells.referenceOther;
    }
    return sum;
}

} // namespace Analysis
