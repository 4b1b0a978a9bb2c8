#pragma once

#include "stats/exact/detail/fishernetwork.h"

#include <cstdint>

// The estimate of Fisher's p from random tables with the observed margins, for tables the
// network cannot work out in the work allowed. Most tables are drawn from a widened
// distribution (fishertempered.h) that reaches tables as improbable as the observed one
// however far they lie, and the rest from the tables' own distribution; every table that
// counts is weighted by its probability over that of the mixture it was drawn from
// (importance sampling with a defensive mixture, "multiple importance sampling" with the
// balance heuristic). The estimate is unbiased, and no weight exceeds 1 / the plain share.
namespace Analysis
{

struct SampledTail {
    double p = 0;                 // the estimate
    double standardError = 0;     // of the estimate, from the spread of the weights
    std::int64_t tables = 0;      // drawn in all
    std::int64_t counted = 0;     // tables at most as probable as the observed one
    std::int64_t plainTables = 0; // drawn from the tables' own distribution
};

// `tables` random tables (at least one), a tenth of them (at least one) plain, drawn with
// Mersenne twisters seeded from `seed`. Needs 0 < C < total and at least two rows.
SampledTail sampledTail(const TableMargins &margins, double logObserved, std::int64_t tables,
                        std::uint64_t seed);

} // namespace Analysis
