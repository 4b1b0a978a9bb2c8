/*
 * Chooses the default reference row and lays one row beside the reference row as event and other
 * counts.
 */
#include "stats/counttable.h"

namespace Analysis
{

int defaultReferenceRow(int rowCount)
{
    return rowCount == 2 ? 1 : 0;
}

ComparisonCells comparisonCells(CountRows rows, int row, int referenceRow, int eventColumn)
{
    // Event column 0 gives other column 1, and 1 gives 0.
    const int otherColumn = 1 - eventColumn;
    return {rows[row][eventColumn], rows[row][otherColumn], rows[referenceRow][eventColumn],
            rows[referenceRow][otherColumn]};
}

} // namespace Analysis
