#pragma once

#include "stats/counttable.h"

#include <array>
#include <vector>

// Where a table departs from independence, cell by cell.
namespace Analysis
{

// The |adjusted residual| above which a cell is marked: the two-sided 5 % point.
inline constexpr double kResidualMark = 1.96;

struct CellStatistics {
    double observed = 0;
    double expected = 0; // rowTotal * columnTotal / N
    // observed - expected, from the counts themselves: it keeps its digits where both are
    // near 1e14 and the difference is 1, and it is exactly 0 where the row is in proportion
    // to the column totals.
    double deviation = 0;
    double rowPercent = 0;            // 100 * observed / rowTotal
    double chiSquareContribution = 0; // (O - E)^2 / E
    // (O - E) / sqrt(E (1 - rowTotal/N) (1 - columnTotal/N)), standard normal under
    // independence.
    double adjustedResidual = 0;
    double residualP = 0; // its two-sided normal p
    bool marked = false;  // |adjustedResidual| > kResidualMark
};

struct CellTable {
    std::vector<std::array<CellStatistics, 2>> rows;
    std::vector<double> rowTotals;
    std::array<double, 2> columnTotals{};
    double total = 0;
    bool hasZeroCount = false; // some count is 0
    // The |adjusted residual| beyond which a cell stays significant at 5 % once the
    // rows are taken together; see bonferroniCriticalValue().
    double bonferroniCritical = 0;
};

CellTable cellStatistics(CountRows rows);

// The two-sided Bonferroni critical value of the adjusted residuals of a table with
// rowCount rows at an overall 5 %: the normal point for 0.05 / rowCount, split over
// both sides. The family is the rows, not the 2n cells: in a table of two columns the
// two residuals of a row are equal in size and opposite in sign, so each row is one
// comparison.
double bonferroniCriticalValue(int rowCount);

} // namespace Analysis
