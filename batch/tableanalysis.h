#pragma once

#include "batch/columns.h"
#include "stats/effectsizes.h"
#include "stats/exact/fisherexact.h"
#include "stats/table.h"

#include <cmath>

// What the program writes of one table, each value from the function the window takes it
// from, so that both give the same numbers to the last digit:
// - the results list's chi-square (Yates' for a 2 x 2), d.f., phi and exact p, from
//   evaluate() (stats/evaluation.h), as the results list and the CSV export give them;
// - Pearson's chi-square, G-square and the trend test, from the details' functions
//   (stats/associationtests.h);
// - Fisher's two-sided p, from fisherExactTest() (stats/exact/fisherexact.h);
// - for a 2 x 2, the comparison of row 1 against row 2 with the left column as the event,
//   the details window's default choices: the odds ratio ad/bc with Woolf's interval, the
//   risk ratio with Katz's and the risk difference with Newcombe's (stats/effectsizes.h),
//   with 0.5 added where a zero leaves a ratio undefined, and the conditional maximum-
//   likelihood odds ratio with its exact interval (stats/exact/fisheroddsratio.h).
// Values a table has none of are NaN: they are written as empty fields.
namespace Batch
{

// Why the chi-square columns of a table carry a note.
enum class ChiSquareNote {
    None,
    SmallExpected, // the window refuses the table; its values are the details' formulas
    EmptyLine,     // a row or column of zeros: no chi-square at all
};

struct TableResult {
    double total = 0;
    double chiSquare = NAN;
    int degreesOfFreedom = 0; // 0: none
    double phi = NAN;
    double exactP = NAN;
    ChiSquareNote note = ChiSquareNote::None;
    double pearson = NAN;
    double pearsonP = NAN;
    double gSquare = NAN;
    double gSquareP = NAN;
    double trend = NAN;
    double trendP = NAN;
    Analysis::ExactTest fisher;
    bool comparison = false; // a 2 x 2 with no empty row or column: the effect sizes are set
    Analysis::RowComparison effects;
    Analysis::Estimate conditionalOddsRatio{NAN, NAN, NAN};
};

// Only the values of the columns asked for are worked out.
TableResult analyseTable(const Analysis::Table &table, const Columns &columns);

} // namespace Batch
