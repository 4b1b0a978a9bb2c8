/*
 * Computes Mantel's trend statistic. Each stratum whose two columns both hold counts adds its
 * scored deviations to T and its pairwise row spread to V. The result is T^2 / V with its
 * chi-square tail on 1 d.f.
 */
#include "stats/strata/manteltrend.h"

#include "stats/chisquaretail.h"
#include "stats/determinant.h"

namespace Analysis
{

StrataTest mantelTrend(TableStrata strata)
{
    StrataTest result;
    result.reason = countsReason(strata);
    // Degrees of freedom are set before the early return, so an undefined result still reports 1.
    result.test.degreesOfFreedom = 1;
    if (result.reason != StrataReason::Defined)
        return result;
    double trend = 0;
    double variance = 0;
    for (const Table &table : strata) {
        const CountRows counts = table.usedRows();
        double left = 0;
        double right = 0;
        for (const auto &row : counts) {
            left += row[0];
            right += row[1];
        }
        const double total = left + right;
        if (left == 0 || right == 0)
            continue;
        // N sum(u^2 r) - (sum(u r))^2 as the sum over pairs of rows, which cannot cancel.
        double spread = 0;
        for (int i = 0; i < table.rows; ++i) {
            const double ri = counts[i][0] + counts[i][1];
            // Scores run from 1, so row index 0 has score 1.
            trend += (i + 1) * determinant(counts[i][0], counts[i][1], left, right) / total;
            for (int j = i + 1; j < table.rows; ++j)
                spread += ri * (counts[j][0] + counts[j][1]) * double((j - i) * (j - i));
        }
        variance += left / total * (right / total) / (total - 1) * spread;
    }
    // A stratum whose counts all lie in one row adds zero spread, since no pair of its rows is
    // nonempty.
    if (variance == 0) {
        result.reason = StrataReason::NoInformativeStratum;
        return result;
    }
    result.test.statistic = trend * trend / variance;
    result.test.p = chiSquareUpperTail(result.test.statistic, 1);
    return result;
}

} // namespace Analysis
