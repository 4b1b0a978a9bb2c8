#pragma once

#include "stats/strata/stratatypes.h"

// The Cochran-Mantel-Haenszel test of a common odds ratio of 1 in strata of 2 x 2, as R's
// mantelhaen.test computes it: (|sum(a - E a)| - c)^2 / sum(Var a), with E a = n1 m1 / n and
// Var a = n1 n0 m1 m0 / (n^2 (n - 1)) from the rows' and columns' totals, on 1 d.f. The
// continuity correction c is 0.5 where |sum(a - E a)| is at least 0.5, and 0 otherwise
// (R's rule; statsmodels and metafor subtract 0.5 always). A stratum with an empty row or
// column adds nothing.
namespace Analysis
{

struct CochranMantelHaenszel {
    StrataTest corrected;   // correct = TRUE
    StrataTest uncorrected; // correct = FALSE
    // sum(a - E a): its sign says which way the strata lean.
    double difference = NAN;
};

// Undefined with InvalidCount or NoInformativeStratum.
CochranMantelHaenszel cochranMantelHaenszel(TwoByTwoStrata strata);

} // namespace Analysis
