#include "analysis/fisherexact.h"

#include "analysis/fishernetwork.h"
#include "analysis/vectorstate.h"

#include <algorithm>
#include <cmath>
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

// 99 % Wilson score interval of a share counted out of `tables`.
void setInterval(ExactTest &result, std::int64_t counted, std::int64_t tables)
{
    constexpr double z = 2.5758293035489004; // the 0.995 quantile of the normal distribution
    const double n = double(tables);
    const double share = double(counted) / n;
    const double centre = (share + z * z / (2 * n)) / (1 + z * z / n);
    const double half =
        z * std::sqrt(share * (1 - share) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    result.lower = std::max(0.0, centre - half);
    result.upper = std::min(1.0, centre + half);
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

    // p does not depend on the order of the rows. With the largest rows last, the
    // network's outer levels are the short ones and its lines the long ones.
    std::vector<std::array<std::int64_t, 2>> table;
    for (const auto &row : rows)
        table.push_back({std::int64_t(row[0]), std::int64_t(row[1])});
    std::sort(table.begin(), table.end(),
              [](const auto &a, const auto &b) { return a[0] + a[1] < b[0] + b[1]; });
    // Empty rows change nothing.
    std::erase_if(table, [](const auto &row) { return row[0] + row[1] == 0; });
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

    const TableMargins margins(rowSums, left);
    const double logObserved = margins.logProbability(observed);
    // At most (total + 1)^n tables count, none more probable than the observed one.
    if (logObserved + double(rowSums.size()) * std::log(double(total) + 1) < std::log(1e-300)) {
        result.p = 0; // below 1e-300, which is all that is shown of it
        return result;
    }
    if (rowSums.size() <= kMostNetworkRows) {
        if (const auto sum = networkRelativeSum(margins, logObserved, options.work)) {
            result.p = std::min(1.0, std::exp(std::log(*sum) + logObserved));
            return result;
        }
    }

    result.status = ExactTest::Status::Estimated;
    result.randomTables = options.randomTables;
    const std::int64_t counted =
        randomTablesCounted(margins, logObserved, options.randomTables, options.seed);
    result.p = double(counted) / double(options.randomTables);
    setInterval(result, counted, options.randomTables);
    return result;
}

} // namespace Analysis
