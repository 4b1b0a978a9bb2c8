#include "stats/associationtests.h"

#include "stats/chisquaretail.h"
#include "stats/logbinomial.h"

#include <algorithm>
#include <cmath>

namespace Analysis
{

namespace
{

ChiSquareTest withTail(double statistic, int degreesOfFreedom)
{
    return {statistic, degreesOfFreedom, chiSquareUpperTail(statistic, degreesOfFreedom)};
}

int rowDegrees(const CellTable &cells)
{
    return int(cells.rows.size()) - 1;
}

// Sum of (|O - E| - correction)^2 / E over the cells: Pearson's statistic with a
// continuity correction chosen per cell (0 for none).
template <typename Correction>
double correctedChiSquare(const CellTable &cells, Deviation source, Correction correction)
{
    double sum = 0;
    for (const auto &row : cells.rows) {
        for (const CellStatistics &cell : row) {
            const double deviation = std::fabs(
                source == Deviation::Exact ? cell.deviation : cell.observed - cell.expected);
            sum += std::pow(deviation - correction(deviation), 2) / cell.expected;
        }
    }
    return sum;
}

} // namespace

ChiSquareTest pearsonChiSquare(const CellTable &cells, Deviation deviation)
{
    return withTail(correctedChiSquare(cells, deviation, [](double) { return 0.0; }),
                    rowDegrees(cells));
}

ChiSquareTest yatesChiSquare(const CellTable &cells, Deviation deviation)
{
    return withTail(correctedChiSquare(cells, deviation, [](double) { return 0.5; }),
                    rowDegrees(cells));
}

std::optional<ChiSquareTest> cappedYatesChiSquare(const CellTable &cells)
{
    bool capped = false;
    for (const auto &row : cells.rows)
        for (const CellStatistics &cell : row)
            capped = capped || std::fabs(cell.deviation) < 0.5;
    if (!capped)
        return std::nullopt;
    return withTail(correctedChiSquare(cells, Deviation::Exact,
                                       [](double deviation) { return std::min(0.5, deviation); }),
                    rowDegrees(cells));
}

ChiSquareTest likelihoodRatioChiSquare(const CellTable &cells)
{
    // 2 sum O log(O / E) is 2 sum [O log(O / E) - (O - E)], since the deviations sum to 0:
    // a sum of deviances, each >= 0 and summed as a series near independence, where the
    // plain form would cancel to a millionth of its size. A zero cell's O log(O / E) is 0.
    double sum = 0;
    for (const auto &row : cells.rows)
        for (const CellStatistics &cell : row)
            sum += deviance(cell.observed, cell.expected, cell.deviation);
    return withTail(2 * sum, rowDegrees(cells));
}

ChiSquareTest trendChiSquare(const CellTable &cells)
{
    // The weighted regression of the rows' proportions on the scores 1 to n, weights
    // n_i / (p (1 - p)), whose regression sum of squares prop.trend.test reports:
    // [sum x_i (s_i - mean s)]^2 / (p (1 - p) sum n_i (s_i - mean s)^2), the means
    // weighted by the row totals. Swapping the columns leaves it unchanged. The sum
    // x_i (s_i - mean s) is the sum of (x_i - E_i) s_i, from the cells' deviations: exactly
    // 0 for a table whose rows are in proportion.
    const std::size_t rowCount = cells.rows.size();
    double meanScore = 0;
    for (std::size_t r = 0; r < rowCount; ++r)
        meanScore += cells.rowTotals[r] * double(r + 1);
    meanScore /= cells.total;
    double covariation = 0;
    double scoreSpread = 0;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const double centred = double(r + 1) - meanScore;
        covariation += cells.rows[r][0].deviation * double(r + 1);
        scoreSpread += cells.rowTotals[r] * centred * centred;
    }
    const double variance =
        cells.columnTotals[0] / cells.total * (cells.columnTotals[1] / cells.total);
    return withTail(covariation * covariation / (variance * scoreSpread), 1);
}

ChiSquareTest departureFromTrend(const ChiSquareTest &pearson, const ChiSquareTest &trend)
{
    // Never below 0 but for rounding: the trend is one part of Pearson's statistic.
    return withTail(std::max(0.0, pearson.statistic - trend.statistic),
                    pearson.degreesOfFreedom - trend.degreesOfFreedom);
}

double phiCoefficient(double chiSquare, double total)
{
    return std::sqrt(chiSquare / total);
}

AssociationTests associationTests(const CellTable &cells)
{
    AssociationTests tests;
    tests.pearson = pearsonChiSquare(cells);
    tests.likelihoodRatio = likelihoodRatioChiSquare(cells);
    if (cells.rows.size() == 2) {
        tests.yates = yatesChiSquare(cells);
        tests.yatesCapped = cappedYatesChiSquare(cells);
    } else {
        tests.trend = trendChiSquare(cells);
        tests.departureFromTrend = departureFromTrend(tests.pearson, *tests.trend);
    }
    return tests;
}

} // namespace Analysis
