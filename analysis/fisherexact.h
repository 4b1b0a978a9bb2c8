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
// Should that take more than the work allowed, p is estimated from random tables with the
// observed margins instead. The function reads nothing but its arguments, so it may run on
// any thread.
namespace Analysis
{

struct ExactTestOptions {
    // How much work the exact computation may take before the estimate replaces it, in
    // units of about a nanosecond on a current processor: about 100 ms. Counted rather
    // than timed, so that whether a table's p is exact does not depend on the machine.
    std::int64_t work = 100'000'000;
    std::int64_t randomTables = 1'000'000;
    std::uint64_t seed = 20240518; // fixed, so that an estimate is the same every time
};

struct ExactTest {
    enum class Status {
        Computed,      // p holds the exact result
        Estimated,     // p is the share of randomTables random tables that count
        NotWholeCount, // a count is negative, fractional or too large to be exact
    };

    Status status = Status::Computed;
    double p = 0;
    int cell = -1; // NotWholeCount: the first offending cell, row by row (A = 0)
    // Estimated: the number of random tables and the 99 % (Wilson score) interval of p.
    std::int64_t randomTables = 0;
    double lower = 0;
    double upper = 0;
};

ExactTest fisherExactTest(std::span<const std::array<double, 2>> rows,
                          const ExactTestOptions &options = {});

} // namespace Analysis
