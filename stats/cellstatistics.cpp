#include "stats/cellstatistics.h"

#include "stats/determinant.h"
#include "stats/normalquantile.h"

#include <cmath>

namespace Analysis
{

double bonferroniCriticalValue(int rowCount)
{
    return normalUpperQuantile(0.05 / (2.0 * rowCount));
}

CellTable cellStatistics(CountRows rows)
{
    CellTable table;
    // N is added cell by cell, left before right, row by row: the order the results list
    // has always used, which matters only for counts that are not whole.
    for (const auto &row : rows) {
        table.rowTotals.push_back(row[0] + row[1]);
        table.columnTotals[0] += row[0];
        table.columnTotals[1] += row[1];
        table.total = (table.total + row[0]) + row[1];
        table.hasZeroCount = table.hasZeroCount || row[0] == 0 || row[1] == 0;
    }
    table.bonferroniCritical = bonferroniCriticalValue(int(rows.size()));

    const double n = table.total;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double rowTotal = table.rowTotals[r];
        // O - E of the left cell: (O N - rowTotal columnTotal) / N, whose numerator is
        // left * rightTotal - right * leftTotal; the right cell's is its negative.
        const double leftDeviation =
            determinant(rows[r][0], rows[r][1], table.columnTotals[0], table.columnTotals[1]) / n;
        std::array<CellStatistics, 2> cells;
        for (int c = 0; c < 2; ++c) {
            const double columnTotal = table.columnTotals[c];
            CellStatistics &cell = cells[c];
            cell.observed = rows[r][c];
            cell.expected = rowTotal * columnTotal / n;
            cell.rowPercent = 100 * cell.observed / rowTotal;
            cell.deviation = c == 0 ? leftDeviation : -leftDeviation;
            const double deviation = cell.deviation;
            cell.chiSquareContribution = deviation * deviation / cell.expected;
            cell.adjustedResidual =
                deviation / std::sqrt(cell.expected * (1 - rowTotal / n) * (1 - columnTotal / n));
            cell.residualP = 2 * normalUpperTail(std::fabs(cell.adjustedResidual));
            cell.marked = std::fabs(cell.adjustedResidual) > kResidualMark;
        }
        table.rows.push_back(cells);
    }
    return table;
}

} // namespace Analysis
