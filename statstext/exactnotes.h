#pragma once

#include "stats/exact/fisherexact.h"

#include <QString>

#include <array>
#include <span>

namespace Analysis
{
struct Evaluation;
struct Table;
} // namespace Analysis

// Texts that go beside the specified result rows: the exact probability of an accepted
// data set, and the details of the warning that refuses a table with small expected
// frequencies. The rows themselves never change.
namespace Analysis
{

// "p = 0.00818": three significant digits, in scientific form below 0.0001
// ("p = 2.9e-08"); "p < 1e-300" below 1e-300.
QString exactProbabilityText(double p);

// An upper bound of p to two significant digits, rounded up so that it still bounds:
// 4.605e-06 shows as "4.7e-06".
QString upperBoundText(double bound);

// The lines on Fisher's exact test for `table` (rows of two counts) with the result
// `test`: the exact p, the estimate with its interval, or why there is none.
QString exactTestText(std::span<const std::array<double, 2>> table, const ExactTest &test);

// The exact upper-tail probability of an accepted table's chi-square, with its degrees of
// freedom: "Exact upper-tail probability of chi-square 9.612 with 2 d.f.: p = 0.00818".
// chi is rounded to four significant digits, so the number and its p agree.
QString exactTailNote(const Evaluation &evaluation);

struct TableLabels {
    std::array<QString, 5> rows;    // names of table rows 1 to 5
    std::array<QString, 2> columns; // names of the left and the right column
};

// The details for a table refused because an expected frequency is below 5: every cell
// whose expected frequency is below 5, by its row's and column's names (isolated, see
// isolatedname.h), then Fisher's exact test for the table as entered, or why there is
// none. They are the two texts below, one after the other; the second may take long (up
// to its work allowed and the estimate after it), so the main window works it out on
// another thread and shows exactTestPendingText() meanwhile.
QString smallExpectedDetails(const Evaluation &evaluation, const TableLabels &labels);
QString smallCellsText(const Evaluation &evaluation, const TableLabels &labels);
QString exactTestLines(const Table &table);
QString exactTestPendingText();

} // namespace Analysis
