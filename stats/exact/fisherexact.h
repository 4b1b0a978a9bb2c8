#pragma once

#include <array>
#include <cstdint>
#include <span>

// Fisher's exact test for a 2 x n table (n rows of two counts), two-sided; for n > 2 it
// is the Freeman-Halton extension. With both margins fixed, every table with the same
// margins has the hypergeometric probability prod C(rowSum_i, left_i) / C(total,
// leftColumnSum); p is the sum over the tables that are at most as probable as the
// observed one, with the usual relative tolerance of 1e-7 for ties.
//
// p is found without going through every table (a network algorithm, fishernetwork.h),
// with a relative error below 1e-9 for totals up to a million and below 1e-7 up to 1e9.
// The tables met most often in screens take a quicker road (fisherwalk.h): a 2 x 2 table of
// a total up to about 16,000 (or with a small row) is summed whole from table to table, to
// about 1e-15, and a 2 x 3 table of p from 0.01 up by its complement, to about 1e-12.
// Should that take more than the work allowed, p is estimated from random tables with the
// observed margins instead (fishersampling.h), drawn so that they reach the tables as
// improbable as the observed one however far they lie. The random tables are seeded from
// the counts, so a table gets the same estimate every time, on any thread, while different
// tables get unrelated ones. The function reads nothing but its arguments, so it may run on
// any thread.
namespace Analysis
{

struct ExactTestOptions {
    // How much work the exact computation may take before the estimate replaces it, in
    // units of about a nanosecond on a current processor: about 100 ms. Counted rather
    // than timed, so that whether a table's p is exact does not depend on the machine.
    std::int64_t work = 100'000'000;
    std::int64_t randomTables = 500'000;
};

struct ExactTest {
    enum class Status {
        Computed,      // p holds the exact result
        Estimated,     // p is estimated from randomTables random tables
        Below,         // p is below p, the upper end of the interval
        NotWholeCount, // a count is negative, fractional or too large to be exact
    };

    Status status = Status::Computed;
    double p = 0;
    int cell = -1; // NotWholeCount: the first offending cell, row by row (A = 0)
    // Estimated: the number of random tables and the 99 % interval of p (the normal one,
    // from the spread of the tables' weights).
    // Below: lower is 0 and upper is p. With randomTables 0, the table is so improbable
    // that p < 1e-300 for certain. Otherwise none of randomTables tables drawn from the
    // tables' own distribution was as improbable as the observed one, and p is the
    // one-sided 99 % upper limit for none in that many, 1 - 0.01^(1 / randomTables).
    std::int64_t randomTables = 0;
    double lower = 0;
    double upper = 0;
};

ExactTest fisherExactTest(std::span<const std::array<double, 2>> rows,
                          const ExactTestOptions &options = {});

// The seed of a table's random tables: a hash of its counts, the same for any order of its
// rows (as p is). Needs whole counts.
std::uint64_t randomTablesSeed(std::span<const std::array<double, 2>> rows);

} // namespace Analysis
