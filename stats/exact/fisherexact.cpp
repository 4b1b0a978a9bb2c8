#include "stats/exact/fisherexact.h"

#include "stats/exact/detail/fishersampling.h"
#include "stats/exact/detail/fisherwalk.h"
#include "stats/exact/detail/vectorstate.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Analysis
{

namespace
{

bool isWholeCount(double value)
{
    // 2^53: above it not every whole number is a double.
    return value >= 0 && value <= 9007199254740992.0 && value == std::floor(value);
}

// Rows ordered by their sums, then by their left counts: p does not depend on the order of
// the rows, and with the largest rows last the network's outer levels are the short ones
// and its lines the long ones. A full order, so that a table's random tables do not depend
// on the order its rows were given in either.
std::vector<std::array<std::int64_t, 2>> orderedRows(std::span<const std::array<double, 2>> rows)
{
    std::vector<std::array<std::int64_t, 2>> table;
    for (const auto &row : rows)
        table.push_back({std::int64_t(row[0]), std::int64_t(row[1])});
    std::sort(table.begin(), table.end(), [](const auto &a, const auto &b) {
        return std::pair(a[0] + a[1], a[0]) < std::pair(b[0] + b[1], b[0]);
    });
    // Empty rows change nothing.
    std::erase_if(table, [](const auto &row) { return row[0] + row[1] == 0; });
    return table;
}

// FNV-1a over the counts' bytes, then SplitMix64's finaliser, so that tables a count apart
// get unrelated seeds.
std::uint64_t hashOf(const std::vector<std::array<std::int64_t, 2>> &table)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const auto &row : table) {
        for (const std::int64_t count : row) {
            for (int byte = 0; byte < 8; ++byte) {
                hash ^= (std::uint64_t(count) >> (8 * byte)) & 0xff;
                hash *= 1099511628211u;
            }
        }
    }
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9u;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebu;
    return hash ^ (hash >> 31);
}

constexpr double kZ99 = 2.5758293035489004; // the 0.995 quantile of the normal distribution

ExactTest estimate(const TableMargins &margins, double logObserved, std::int64_t tables,
                   std::uint64_t seed)
{
    const SampledTail tail = sampledTail(margins, logObserved, tables, seed);
    ExactTest result;
    if (tail.counted == 0) {
        // Only the plain draws bound p: P(none of N) = (1 - p)^N <= 0.01 above this.
        result.status = ExactTest::Status::Below;
        result.randomTables = tail.plainTables;
        result.p = -std::expm1(std::log(0.01) / double(tail.plainTables));
        result.upper = result.p;
        return result;
    }
    result.status = ExactTest::Status::Estimated;
    result.randomTables = tail.tables;
    result.p = tail.p;
    result.lower = std::max(0.0, tail.p - kZ99 * tail.standardError);
    result.upper = std::min(1.0, tail.p + kZ99 * tail.standardError);
    return result;
}

} // namespace

ExactTest fisherExactTest(std::span<const std::array<double, 2>> rows,
                          const ExactTestOptions &options)
{
    clearUpperVectorState();
    ExactTest result;
    const int n = int(rows.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (!isWholeCount(rows[i][j])) {
                result.status = ExactTest::Status::NotWholeCount;
                result.cell = 2 * i + j;
                return result;
            }
        }
    }

    const std::vector<std::array<std::int64_t, 2>> table = orderedRows(rows);
    std::vector<std::int64_t> rowSums;
    std::vector<std::int64_t> observed;
    std::int64_t left = 0;
    std::int64_t total = 0;
    for (const auto &row : table) {
        rowSums.push_back(row[0] + row[1]);
        observed.push_back(row[0]);
        left += row[0];
        total += row[0] + row[1];
    }
    // A single table: the observed one.
    if (rowSums.size() < 2 || left == 0 || left == total) {
        result.p = 1;
        return result;
    }
    if (rowSums.size() == 2) {
        if (const auto p = twoRowsP(rowSums[0], rowSums[1], left, observed[0], options.work)) {
            result.p = *p;
            return result;
        }
    }

    const TableMargins margins(rowSums, left);
    const double logObserved = margins.logProbability(observed);
    // At most (total + 1)^n tables count, none more probable than the observed one.
    if (logObserved + double(rowSums.size()) * std::log(double(total) + 1) < std::log(1e-300)) {
        result.status = ExactTest::Status::Below;
        result.p = 1e-300;
        result.upper = result.p;
        return result;
    }
    if (const auto p = threeRowsComplementP(margins, observed, logObserved, options.work)) {
        result.p = *p;
        return result;
    }
    if (rowSums.size() <= kMostNetworkRows) {
        if (const auto sum = networkRelativeSum(margins, logObserved, options.work)) {
            result.p = std::min(1.0, std::exp(std::log(*sum) + logObserved));
            return result;
        }
    }
    return estimate(margins, logObserved, options.randomTables, hashOf(table));
}

std::uint64_t randomTablesSeed(std::span<const std::array<double, 2>> rows)
{
    return hashOf(orderedRows(rows));
}

} // namespace Analysis
