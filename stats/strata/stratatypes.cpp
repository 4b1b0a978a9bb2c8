/*
 * Turns each 2 x n stratum into the ComparisonCells of one row against the reference row, keeping
 * the strata's order.
 */
#include "stats/strata/stratatypes.h"

namespace Analysis
{

std::vector<ComparisonCells> orientedStrata(TableStrata strata, int row, int referenceRow,
                                            int eventColumn)
{
    std::vector<ComparisonCells> oriented;
    oriented.reserve(strata.size());
    for (const Table &table : strata)
        oriented.push_back(comparisonCells(table.usedRows(), row, referenceRow, eventColumn));
    return oriented;
}

} // namespace Analysis
