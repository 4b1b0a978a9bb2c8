#pragma once

#include "stats/cellstatistics.h"
#include "stats/counttable.h"

#include <vector>

// How strong an association is: Cramér's V, each row's proportion of the event column,
// and each row set against the reference row. Intervals are 95 %, two-sided.
namespace Analysis
{

struct Estimate {
    double value = 0;
    double lower = 0;
    double upper = 0;
};

struct RowComparison {
    int row = 0;
    // Woolf's logit interval. corrected: a zero count left the ratio or its interval
    // undefined, so 0.5 was added to each cell of the comparison.
    Estimate oddsRatio;
    bool oddsRatioCorrected = false;
    // Katz's log interval, corrected the same way where the row's or the reference row's
    // event count is 0.
    Estimate riskRatio;
    bool riskRatioCorrected = false;
    // The row's proportion minus the reference row's, with Newcombe's hybrid score
    // interval (method 10 of Newcombe 1998), which needs no correction.
    Estimate riskDifference;
};

struct EffectSizes {
    double cramersV = 0;                    // sqrt(Pearson chi-square without correction / N)
    double overallProportion = 0;           // the event column's share of N
    std::vector<Estimate> proportions;      // per row, with Wilson's score interval
    std::vector<RowComparison> comparisons; // every row but the reference row, in order
};

EffectSizes effectSizes(CountRows rows, const CellTable &cells, double pearsonChiSquare,
                        int eventColumn, int referenceRow);

// One row against the reference row, as effectSizes() sets it among its comparisons.
RowComparison rowComparison(CountRows rows, int row, int referenceRow, int eventColumn);

// Wilson's score interval for `events` out of `trials`, as R's prop.test(correct =
// FALSE) gives it.
Estimate wilsonProportion(double events, double trials);

Estimate woolfOddsRatio(const ComparisonCells &cells);
Estimate katzRiskRatio(const ComparisonCells &cells);
Estimate newcombeRiskDifference(const ComparisonCells &cells);

// The comparison with 0.5 added to each cell.
ComparisonCells withHalfAdded(const ComparisonCells &cells);

} // namespace Analysis
