#pragma once

#include <array>
#include <cassert>
#include <span>

namespace Analysis
{

inline constexpr int kMinRows = 2;
inline constexpr int kMaxRows = 5;
inline constexpr int kLetterCount = 2 * kMaxRows; // cells A to J

// One 2 x n table as it was entered: n rows of a left and a right count. Cell letter k
// (A = 0 ... J = 9) sits in row k / 2 and column k % 2, so a table of n rows uses the
// first 2n letters. Rows past n are zero.
struct Table {
    int rows = kMinRows;
    std::array<std::array<double, 2>, kMaxRows> counts{};

    double cell(int letter) const
    {
        assert(letter >= 0 && letter < 2 * rows && "cell letter outside the table");
        return counts.at(letter / 2).at(letter % 2);
    }
    int letters() const { return 2 * rows; }
    // The rows in use, left count first, as the exact and descriptive statistics take them.
    std::span<const std::array<double, 2>> usedRows() const
    {
        return {counts.data(), std::size_t(rows)};
    }
};

inline bool isTableSize(long long rows)
{
    return rows >= kMinRows && rows <= kMaxRows;
}

} // namespace Analysis
