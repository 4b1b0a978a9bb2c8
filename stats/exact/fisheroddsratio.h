#pragma once

#include "stats/counttable.h"

// Fisher's exact test of a 2 x 2 comparison by its one-sided tails, and the conditional
// maximum-likelihood odds ratio with its exact interval, from the same equations as R's
// fisher.test, solved on the log scale to full precision and without R's bound of 1 /
// DBL_EPSILON on the odds ratio. The two-sided p of the whole table is fisherExactTest's
// (fisherexact.h).
//
// X is the comparison row's count of the event column; "greater" is the alternative
// that the odds ratio of the row against the reference row is above 1.
//
// A pure function of its argument, ready within a few milliseconds at any counts below
// 1e14 (bench_tabledetails), so that it may run on any thread.
namespace Analysis
{

struct FisherTwoByTwo {
    double pLess = 0;        // P(X <= x) with both margins fixed
    double pGreater = 0;     // P(X >= x)
    double midPLess = 0;     // P(X < x) + P(X = x) / 2
    double midPGreater = 0;  // P(X > x) + P(X = x) / 2
    double midPTwoSided = 0; // twice the smaller one-sided mid-p
    // The conditional maximum-likelihood estimate of the odds ratio (0 or infinite at the
    // ends of the range of X) and its exact 95 % interval: the odds ratios at which the
    // one-sided tails of x are 2.5 %. All are NaN where a count is not a whole number from
    // 0 to 2^53.
    double oddsRatio = 0;
    double lower = 0;
    double upper = 0;
};

FisherTwoByTwo fisherTwoByTwo(const ComparisonCells &cells);

} // namespace Analysis
