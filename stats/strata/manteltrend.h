#pragma once

#include "stats/strata/stratatypes.h"

// Mantel's test for a trend across the rows of strata of 2 x n tables, with the scores 1 to
// n in the rows' order: the nonzero-correlation statistic of the generalised
// Cochran-Mantel-Haenszel family, on 1 d.f. (vcdExtra's CMHtest, "cor"). With T the sum over
// the strata of sum_i i (x_i - r_i c / N) and V the sum of c c' / (N^2 (N - 1)) sum_(i<j)
// r_i r_j (i - j)^2, it is T^2 / V. It does not depend on which column is the event, nor
// on whether the rows are taken upwards or downwards. A stratum with an empty column, or
// with one row holding all its counts, adds nothing.
namespace Analysis
{

// Undefined with InvalidCount, DifferentSizes or NoInformativeStratum.
StrataTest mantelTrend(TableStrata strata);

} // namespace Analysis
