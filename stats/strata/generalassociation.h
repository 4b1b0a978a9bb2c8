#pragma once

#include "stats/strata/stratatypes.h"

// The generalised Cochran-Mantel-Haenszel test of general association in strata of 2 x n
// tables, on n - 1 d.f., as R's mantelhaen.test computes it for an n x 2 x K table: with
// U the sum over the strata of each row's event count less its expectation r_i c / N (all
// rows but the last) and V the sum of their covariances c c' / (N^2 (N - 1)) (N r_i d_ij -
// r_i r_j), the statistic U' V^-1 U. It does not depend on which column is the event or on
// the order of the rows. A stratum with an empty column, or with one row holding all its
// counts, adds nothing.
namespace Analysis
{

// Undefined with InvalidCount, DifferentSizes, NoInformativeStratum, or where V is
// singular: EmptyRowInEveryStratum, or RowsNotLinked (the rows fall into groups that no
// informative stratum holds together, as two strata of rows 1 and 2 and of rows 3 and 4).
StrataTest generalAssociation(TableStrata strata);

} // namespace Analysis
