#pragma once

#include <array>
#include <vector>

// The shapes of the reference values in tabledetailsreference.h.

using Table = std::vector<std::array<double, 2>>;

// A chi-square test; degreesOfFreedom 0 where the test does not apply.
struct TestReference {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double p = 0;
};

// Per cell, row by row, left then right.
struct CellsReference {
    const char *name;
    Table table;
    std::vector<double> expected, rowPercent, contribution, residual, residualP;
    double bonferroni;
};

// For a 2 x 2: Yates as the results list computes it and R's capped Yates; for larger
// tables: the trend and the departure from it.
struct TestsReference {
    const char *name;
    Table table;
    TestReference pearson, likelihoodRatio, third, fourth;
};

struct EffectsReference {
    const char *name;
    Table table;
    int eventColumn, referenceRow;
    double cramersV, overallProportion;
    std::vector<double> proportions; // per row: proportion, lower, upper
    // per row but the reference row: OR, lower, upper, RR, ..., RD, ...
    std::vector<double> comparisons;
    std::vector<bool> corrected; // per row but the reference: OR corrected, RR corrected
};

struct FisherReference {
    const char *name;
    Table table;
    int eventColumn, referenceRow;
    Table oriented; // the row against the reference row, event column first
    double pLess, pGreater, midPOneSided, midPTwoSided;
    std::vector<double> exact;    // MLE, lower, upper: fisher.test's equations, solved fully
    std::vector<double> rDefault; // the same as fisher.test prints them (tolerance 1.2e-4)
};
