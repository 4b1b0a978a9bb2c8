#pragma once

#include "stats/cellstatistics.h"

#include <optional>

// The chi-square tests of a data set's details, each with its statistic, degrees of
// freedom and upper-tail p (chiSquareUpperTail).
namespace Analysis
{

struct ChiSquareTest {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double p = 0;
};

struct AssociationTests {
    ChiSquareTest pearson; // without correction
    // 2 x 2 only: Yates' correction, the results list's chi-square: |O - E| - 0.5 squared
    // even where it is negative.
    std::optional<ChiSquareTest> yates;
    // 2 x 2 only, and only where |O - E| < 0.5: the correction capped at |O - E|, as R's
    // chisq.test and SciPy apply it.
    std::optional<ChiSquareTest> yatesCapped;
    ChiSquareTest likelihoodRatio; // G^2; a zero cell contributes 0
    // 2 x 3 to 2 x 5 only: the Cochran-Armitage test for trend with scores 1 to n, as R's
    // prop.trend.test computes it (1 d.f.), and the departure from that trend, Pearson's
    // chi-square minus the trend's (n - 2 d.f.).
    std::optional<ChiSquareTest> trend;
    std::optional<ChiSquareTest> departureFromTrend;
};

AssociationTests associationTests(const CellTable &cells);

// Where the O - E of a chi-square comes from.
enum class Deviation {
    // Each cell's own deviation (CellStatistics::deviation), right to the last place even
    // for counts near 1e14.
    Exact,
    // The count minus its rounded expected count: the results list's chi-square, which
    // keeps the digits it has always given in the list, the report and the CSV export.
    CountMinusExpected,
};

// Pearson's chi-square, and with Yates' correction |O - E| - 0.5 squared even where it is
// negative; the terms are added cell by cell, left before right, row by row.
ChiSquareTest pearsonChiSquare(const CellTable &cells, Deviation deviation = Deviation::Exact);
ChiSquareTest yatesChiSquare(const CellTable &cells, Deviation deviation = Deviation::Exact);
std::optional<ChiSquareTest> cappedYatesChiSquare(const CellTable &cells);
ChiSquareTest likelihoodRatioChiSquare(const CellTable &cells);
ChiSquareTest trendChiSquare(const CellTable &cells);
ChiSquareTest departureFromTrend(const ChiSquareTest &pearson, const ChiSquareTest &trend);

// √(chi-square / N): the results list's phi from its chi-square, and Cramér's V of a
// table of two columns from Pearson's.
double phiCoefficient(double chiSquare, double total);

} // namespace Analysis
