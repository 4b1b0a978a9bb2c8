#pragma once

#include "stats/strata/stratatypes.h"

// The exact conditional test of a common odds ratio of 1 in strata of 2 x 2, with the
// conditional maximum-likelihood common odds ratio and its exact 95 % interval, from the
// same equations as R's mantelhaen.test(exact = TRUE), solved on the log scale to full
// precision. Given every stratum's margins, S, the sum of the comparison rows' event
// counts, has a distribution proportional to P_1(S = s) psi^s, with P_1 the convolution of
// the strata's hypergeometric distributions (strata with an empty row or column have one
// value and add nothing). The estimate is the psi at which E(S) is the observed S; the
// interval's ends, those at which P(S >= observed) and P(S <= observed) are 2.5 %; p is the
// probability at psi = 1 of the values of S at most as probable as the observed one.
//
// The distribution is convolved over the values of S alone, within the window of terms
// that count (exact/detail/strataconvolution.h), so it stays exact at any counts: 100
// strata with totals of 10^4 each take about 30 ms, with totals of 10^6 several seconds
// (bench_strata). A pure function of its arguments, for any thread.
namespace Analysis
{

struct ExactStrataOptions {
    // The multiplications the convolutions may take together before the test gives up
    // with TooMuchWork: counted, not timed, so that the outcome does not depend on the
    // machine. About half a minute's work; 100 strata with totals of 10^6 each take less
    // than half of it.
    double work = 1e11;
};

struct ExactCommonOddsRatio {
    // InvalidCount, NotWholeCount, NoInformativeStratum or TooMuchWork: no p, estimate or
    // interval.
    StrataReason reason = StrataReason::Defined;
    double statistic = NAN; // S over every stratum, as R reports it
    double p = NAN;         // two-sided
    double pLess = NAN;     // P(S <= observed) at odds ratio 1: alternative "less"
    double pGreater = NAN;  // P(S >= observed): alternative "greater"
    // 0 or infinite where S is the lowest or highest it can be given the margins.
    double oddsRatio = NAN;
    double lower = NAN;
    double upper = NAN;
};

ExactCommonOddsRatio exactCommonOddsRatio(TwoByTwoStrata strata,
                                          const ExactStrataOptions &options = {});

} // namespace Analysis
