#pragma once

#include "stats/associationtests.h"
#include "stats/counttable.h"
#include "stats/effectsizes.h"
#include "stats/exact/fisherexact.h"

#include <cmath>
#include <vector>

// Which rows differ: every pair of rows of a 2 x n table compared as a 2 x 2 table, with
// the p-values adjusted over the pairs as R's pairwise.prop.test and rstatix's
// pairwise_fisher_test adjust them (p.adjust over all the pairs, padjust.h). A p that is
// undefined (NaN, R's NA) does not count among the pairs.
//
// Each pair takes a Fisher exact test, so the whole may take as long as n (n - 1) / 2 of
// them: run it where fisherExactTest runs.
namespace Analysis
{

struct AdjustedP {
    double holm = NAN;
    double benjaminiHochberg = NAN;
    double bonferroni = NAN;
};

struct RowPair {
    int first = 0; // row indices, first < second
    int second = 0;
    // Two-sided, as R's fisher.test.
    ExactTest fisher;
    AdjustedP fisherAdjusted;
    // Pearson's chi-square without correction, 1 d.f., as R's prop.test(correct = FALSE);
    // NaN where the two rows together leave a column (or a row) empty.
    ChiSquareTest pearson{NAN, 1, NAN};
    AdjustedP pearsonAdjusted;
    // The first row's proportion of the event column minus the second's, with Newcombe's
    // hybrid score interval.
    Estimate difference;
    // The pair differs at 5 % by Holm's adjustment of Fisher's p.
    bool marked = false;
};

// Pairs in the order (1, 2), (1, 3), ..., (2, 3), ...: rows counts of whole numbers.
std::vector<RowPair> pairwiseRows(CountRows rows, int eventColumn,
                                  const ExactTestOptions &options = {});

} // namespace Analysis
