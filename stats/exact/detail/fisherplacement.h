#pragma once

#include <cstdint>
#include <vector>

namespace Analysis
{

// The most probable way to place r units in the rows from k on (sums rowSums[k..], total
// restSum), each row's count into best[i] (an array or vector of at least as many counts
// as rows): the allocation closest to proportional, found exactly by exchanging single
// units, as the log-probability of a 2 x n table is a sum of concave terms of its counts.
template <typename Counts>
void placeMostProbably(const std::vector<std::int64_t> &rowSums, std::int64_t restSum, int k,
                       std::int64_t r, Counts &best)
{
    using Int = std::int64_t;
    const int n = int(rowSums.size());
    Int placed = 0;
    for (int i = k; i < n; ++i) {
        best[i] = restSum ? Int(__int128(r) * rowSums[i] / restSum) : 0;
        placed += best[i];
    }
    // Adding a unit to row i multiplies the probability by (R_i - x_i) / (x_i + 1) times a
    // constant; taking one from row j multiplies it by x_j / (R_j - x_j + 1) over it.
    const auto gainBeats = [&](int i, int j) { // adding to i beats adding to j
        return __int128(rowSums[i] - best[i]) * (best[j] + 1) >
               __int128(rowSums[j] - best[j]) * (best[i] + 1);
    };
    for (; placed < r; ++placed) {
        int pick = -1;
        for (int i = k; i < n; ++i) {
            if (best[i] < rowSums[i] && (pick < 0 || gainBeats(i, pick)))
                pick = i;
        }
        ++best[pick];
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = k; i < n; ++i) {
            for (int j = k; j < n; ++j) {
                if (i != j && best[i] < rowSums[i] && best[j] > 0 &&
                    __int128(rowSums[i] - best[i]) * best[j] >
                        __int128(best[i] + 1) * (rowSums[j] - best[j] + 1)) {
                    ++best[i];
                    --best[j];
                    moved = true;
                }
            }
        }
    }
}

} // namespace Analysis
