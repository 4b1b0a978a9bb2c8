#pragma once

#include <array>
#include <span>

// Fisher's exact test for a 2 x n table (n rows of two counts), two-sided; for n > 2 it
// is the Freeman-Halton extension. With both margins fixed, every table with the same
// margins has the hypergeometric probability prod C(rowSum_i, left_i) / C(total,
// leftColumnSum); p is the sum over the tables that are at most as probable as the
// observed one, with the usual relative tolerance of 1e-7 for ties. Its relative error is
// about 1e-15 times the total (log-factorials in double precision), so below 1e-12 for
// the small tables it is meant for and below 1e-8 at the largest total.
namespace Analysis
{

struct ExactTest {
    enum class Status {
        Computed,      // p holds the result
        NotWholeCount, // a count is negative, fractional or too large to be exact
        TotalTooLarge, // the total is above kLargestExactTotal
        TooManyTables, // the margins allow more than kMostExactTables tables
    };

    Status status = Status::Computed;
    double p = 0;
    int cell = -1;     // NotWholeCount: the first offending cell, row by row (A = 0)
    double tables = 0; // the number of tables with these margins, once counted
};

// Limits that keep the test within about 100 ms on a modest machine (bench_exacttests).
inline constexpr double kLargestExactTotal = 1 << 20;
inline constexpr double kMostExactTables = 1e7;

ExactTest fisherExactTest(std::span<const std::array<double, 2>> rows);

// The number of 2 x n tables with these row sums and left-column sum, saturated at
// 1e30 (only its comparison with the limit matters then).
double tablesWithMargins(std::span<const double> rowSums, double leftColumnSum);

} // namespace Analysis
