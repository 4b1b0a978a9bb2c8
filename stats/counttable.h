#pragma once

#include <array>
#include <span>

// A data set's table as its details read it: n = 2 to 5 rows of two whole counts, the
// left column first. Rows and columns are indexed from 0.
namespace Analysis
{

using CountRows = std::span<const std::array<double, 2>>;

// The row every other row is set against unless the user picks another: row 2 of a 2 x 2
// table, so that the odds ratio is the textbook ad/bc, and row 1 of a larger table, the
// usual baseline of an ordered exposure. Answers the row's index.
int defaultReferenceRow(int rowCount);

// One row against the reference row as a 2 x 2 table: the row first, then the reference
// row, each as its count of the event column and its count of the other column.
struct ComparisonCells {
    double rowEvent = 0;
    double rowOther = 0;
    double referenceEvent = 0;
    double referenceOther = 0;
};

ComparisonCells comparisonCells(CountRows rows, int row, int referenceRow, int eventColumn);

} // namespace Analysis
