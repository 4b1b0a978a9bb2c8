#pragma once

#include "stats/strata/stratatypes.h"

#include <vector>

// The statistics of strata of 2 x 3 to 2 x 5 tables (or 2 x 2, where the general
// association is the Cochran-Mantel-Haenszel test without correction): the generalised
// Cochran-Mantel-Haenszel test of general association, Mantel's test for trend across the
// rows, and each row against the reference row with its Mantel-Haenszel odds ratio.
namespace Analysis
{

struct StratifiedRowComparison {
    int row = 0;
    // Mantel-Haenszel, with the Robins-Breslow-Greenland interval.
    PooledEstimate oddsRatio;
};

struct StratifiedRows {
    StrataTest generalAssociation;                    // n - 1 d.f.
    StrataTest trend;                                 // 1 d.f.
    std::vector<StratifiedRowComparison> comparisons; // every row but the reference, in order
};

// eventColumn: 0 (left) or 1; referenceRow: an index into the strata's rows.
StratifiedRows stratifiedRows(TableStrata strata, int eventColumn, int referenceRow);

} // namespace Analysis
