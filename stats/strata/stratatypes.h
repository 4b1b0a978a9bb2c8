#pragma once

#include "stats/associationtests.h"
#include "stats/counttable.h"
#include "stats/effectsizes.h"
#include "stats/table.h"

#include <cmath>
#include <span>
#include <vector>

// What the analyses of strata share: a stratum of 2 x 2 is a ComparisonCells (the
// comparison row's event and other counts, then the reference row's), and every pooled
// statistic either has a value or says why it has none.
namespace Analysis
{

using TwoByTwoStrata = std::span<const ComparisonCells>;
// Strata of 2 x n as they are entered: n rows of two counts, the same n in each.
using TableStrata = std::span<const Table>;

enum class StrataReason {
    Defined,
    // A count is negative, infinite or not a number.
    InvalidCount,
    // The exact test takes whole counts below 2^53.
    NotWholeCount,
    // Every stratum has an empty row or column (or there are none): nothing to pool.
    NoInformativeStratum,
    // A test of homogeneity needs two strata that inform.
    OneInformativeStratum,
    // The pooled ratio is 0 (no informative stratum has a d > 0, say) or infinite: its log
    // interval, and the statistics resting on it, are undefined.
    ZeroEstimate,
    InfiniteEstimate,
    // Strata of 2 x 3 to 2 x 5: a row empty in every informative stratum, or rows that fall
    // into groups no stratum links, leave the covariance of the counts singular.
    EmptyRowInEveryStratum,
    RowsNotLinked,
    // The exact distribution would take more work than allowed.
    TooMuchWork,
    // Strata of 2 x n: not every stratum has the same number of rows.
    DifferentSizes,
};

struct PooledEstimate {
    // Where undefined: lower and upper NaN, and value 0, infinite or NaN as it is.
    Estimate estimate{NAN, NAN, NAN};
    StrataReason reason = StrataReason::Defined;
};

struct StrataTest {
    ChiSquareTest test{NAN, 0, NAN};
    StrataReason reason = StrataReason::Defined;
};

struct StrataValue {
    double value = NAN;
    StrataReason reason = StrataReason::Defined;
};

// A stratum with both rows and both columns holding counts; any other adds nothing to the
// Mantel-Haenszel sums.
inline bool informative(const ComparisonCells &cells)
{
    return cells.rowEvent + cells.rowOther > 0 && cells.referenceEvent + cells.referenceOther > 0 &&
           cells.rowEvent + cells.referenceEvent > 0 && cells.rowOther + cells.referenceOther > 0;
}

// InvalidCount where some count is negative or not finite, Defined otherwise.
inline StrataReason countsReason(TwoByTwoStrata strata)
{
    for (const ComparisonCells &cells : strata) {
        for (const double count :
             {cells.rowEvent, cells.rowOther, cells.referenceEvent, cells.referenceOther}) {
            if (!(count >= 0 && count < INFINITY))
                return StrataReason::InvalidCount;
        }
    }
    return StrataReason::Defined;
}

// InvalidCount or DifferentSizes, or Defined.
inline StrataReason countsReason(TableStrata strata)
{
    for (const Table &table : strata) {
        if (table.rows != strata.front().rows)
            return StrataReason::DifferentSizes;
        for (const auto &row : table.usedRows()) {
            for (const double count : row) {
                if (!(count >= 0 && count < INFINITY))
                    return StrataReason::InvalidCount;
            }
        }
    }
    return StrataReason::Defined;
}

// The strata of one row against the reference row, as 2 x 2 comparisons: the row's count
// of the event column and of the other column, then the reference row's. For a 2 x 2, the
// row is the one that is not the reference row.
std::vector<ComparisonCells> orientedStrata(TableStrata strata, int row, int referenceRow,
                                            int eventColumn);

} // namespace Analysis
