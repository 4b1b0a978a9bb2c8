#pragma once

#include "stats/exact/detail/stratasum.h"

#include <cmath>

// The p-values of the exact conditional test of a common odds ratio of 1: one-sided, and
// two-sided of a common odds ratio of 1, as R's
// mantelhaen.test(exact = TRUE) takes it: the probability at odds ratio 1 of the values of
// S at most as probable as the observed one, within a relative 1e-7 for ties.
//
// Where the observed S lies within the window at odds ratio 1 and the terms beyond that
// window are below 1e-13 of the observed term, p is summed over that window. Farther out,
// where p is far below any level of interest but still exact, it is the tail from the
// observed S outwards, from the window at the conditional estimate (where S is the mean),
// plus the tail beyond the equally probable value on the other side, found from windows
// centred ever nearer to it. The distribution is log-concave, so the values at most as
// probable as the observed one are those two tails.
namespace Analysis::detail
{

struct ConditionalPValues {
    double twoSided = NAN;
    double less = NAN;    // P(S <= observed)
    double greater = NAN; // P(S >= observed)
};

// mleTheta: the log of the conditional maximum-likelihood odds ratio (-infinity or
// infinity where S is at an end of its range). NaN past the work allowed.
ConditionalPValues conditionalPValues(StrataSum &sum, double mleTheta);

} // namespace Analysis::detail
