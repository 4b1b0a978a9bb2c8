#pragma once

#include <array>
#include <cmath>
#include <vector>

// The shapes of the reference values in stratareference.h and exactstratareference.h.

// A chi-square test; statistic and p NaN where the test is undefined.
struct StrataTestReference {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double p = 0;
};

// Strata of 2 x 2, one a line: a, b, c, d with the comparison row and the event column
// first.
using Strata = std::vector<std::array<double, 4>>;
// A value and its 95 % interval.
using Interval = std::array<double, 3>;

struct TwoByTwoStrataReference {
    const char *name;
    Strata strata;
    Interval mantelHaenszel;
    StrataTestReference corrected, uncorrected;
    Interval riskRatio;
    StrataTestReference breslowDay, tarone;
    Interval crude;
    double changeFromCrude;
    std::vector<std::array<double, 4>> perStratum; // odds ratio, lower, upper, weight
};

// Strata of 2 x n, each row by row (left, right).
using RowTable = std::vector<std::array<double, 2>>;

struct RowStrataReference {
    const char *name;
    std::vector<RowTable> strata;
    int eventColumn, referenceRow;
    StrataTestReference general, trend;
    std::vector<Interval> comparisons; // every row but the reference row
};

struct PairwiseReference {
    const char *name;
    RowTable table;
    int eventColumn;
    std::vector<double> fisher;
    std::vector<Interval> fisherAdjusted; // Holm, Benjamini-Hochberg, Bonferroni
    std::vector<double> pearson;
    std::vector<Interval> pearsonAdjusted;
    std::vector<Interval> difference;
};

struct ChiSquareReference {
    double chi;
    int degreesOfFreedom;
    double p;
};

struct ExactStrataReference {
    const char *name;
    Strata strata;
    double statistic, p, pLess, pGreater;
    Interval oddsRatio; // the conditional estimate and its exact interval
};
