#pragma once

#include "stats/exact/detail/fishernetwork.h"

#include <cstdint>
#include <optional>
#include <vector>

// Fisher's p of the tables of two and three rows met most often, by walking from table to
// table with the ratio of neighbouring probabilities, which takes no logarithm: about half
// a microsecond for a 2 x 2 table and a few for a 2 x 3 table, against several and about a
// hundred by the network. Each answers nothing where the network does better; the tables
// that count are the same as the network's, the ties within the same tolerance.
namespace Analysis
{

// A 2 x 2 table of row sums a and b, left column sum `left` and count `observed` in the
// first row's left cell, the way R's fisher.test sums it: every table's weight relative to
// the most probable one, from the top outwards until the rest cannot change the sums, then
// p = counted / (counted + not counted), to within about 1e-15 of itself. Nothing where the
// standard deviation of the count exceeds kMostWalkedSpread, where that would be thousands
// of tables, where the observed table is too improbable for its weight to be held, or where
// it could take more than `work` (ExactTestOptions::work).
inline constexpr double kMostWalkedSpread = 64;
std::optional<double> twoRowsP(std::int64_t a, std::int64_t b, std::int64_t left,
                               std::int64_t observed, std::int64_t work);

// A table of three rows (`observed` its left counts, logObserved its log-probability) by
// the complement of p: one minus the probability of the tables more probable than the
// observed one, which lie in a patch of the plane around the most probable table, reached
// line by line. 1 - P(obs) S loses digits as p falls (S, the summed ratios to the observed
// table, is held to about 1e-15, P(obs) to about 1e-14), so the answer is given only where
// p is at least kLeastComplementP, to within about 1e-12 of itself there; and nothing where
// the patch holds more than a few thousand tables (totals in the hundreds of thousands),
// where the network is quicker, or it would take more than `work`.
inline constexpr double kLeastComplementP = 0.01;
std::optional<double> threeRowsComplementP(const TableMargins &margins,
                                           const std::vector<std::int64_t> &observed,
                                           double logObserved, std::int64_t work);

} // namespace Analysis
