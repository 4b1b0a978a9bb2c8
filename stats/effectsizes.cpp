#include "stats/effectsizes.h"

#include "stats/associationtests.h"

#include "stats/normalquantile.h"

#include <cmath>

namespace Analysis
{

namespace
{

// exp(log(ratio) -/+ z se), the shape of both ratio intervals.
Estimate logNormalInterval(double ratio, double standardError)
{
    const double reach = normalTwoSided95() * standardError;
    return {ratio, std::exp(std::log(ratio) - reach), std::exp(std::log(ratio) + reach)};
}

bool oddsRatioNeedsCorrection(const ComparisonCells &cells)
{
    return cells.rowEvent == 0 || cells.rowOther == 0 || cells.referenceEvent == 0 ||
           cells.referenceOther == 0;
}

bool riskRatioNeedsCorrection(const ComparisonCells &cells)
{
    return cells.rowEvent == 0 || cells.referenceEvent == 0;
}

} // namespace

Estimate wilsonProportion(double events, double trials)
{
    // The limits are (2x + z^2 -/+ z root) / (2 (n + z^2)), root = sqrt(z^2 + 4x(n - x)/n).
    // The lower one, multiplied out against the upper, is 2x^2 / (n (2x + z^2 + z root)):
    // a sum of positive terms, exactly 0 at x = 0 and never a difference that cancels. The
    // upper limit is 1 minus the lower limit of the other outcome, exactly 1 at x = n;
    // written as the sum above where x <= n / 2, so that a small upper limit keeps its
    // digits.
    const double z = normalTwoSided95();
    const double zz = z * z;
    const auto lowerLimit = [&](double x) {
        const double root = std::sqrt(zz + 4 * x * (trials - x) / trials);
        return 2 * x * x / (trials * (2 * x + zz + z * root));
    };
    const double root = std::sqrt(zz + 4 * events * (trials - events) / trials);
    const double upper = 2 * events <= trials ? (2 * events + zz + z * root) / (2 * (trials + zz))
                                              : 1 - lowerLimit(trials - events);
    return {events / trials, lowerLimit(events), upper};
}

ComparisonCells withHalfAdded(const ComparisonCells &cells)
{
    return {cells.rowEvent + 0.5, cells.rowOther + 0.5, cells.referenceEvent + 0.5,
            cells.referenceOther + 0.5};
}

Estimate woolfOddsRatio(const ComparisonCells &cells)
{
    const double ratio =
        cells.rowEvent * cells.referenceOther / (cells.rowOther * cells.referenceEvent);
    return logNormalInterval(ratio, std::sqrt(1 / cells.rowEvent + 1 / cells.rowOther +
                                              1 / cells.referenceEvent + 1 / cells.referenceOther));
}

Estimate katzRiskRatio(const ComparisonCells &cells)
{
    const double rowTrials = cells.rowEvent + cells.rowOther;
    const double referenceTrials = cells.referenceEvent + cells.referenceOther;
    const double ratio = (cells.rowEvent / rowTrials) / (cells.referenceEvent / referenceTrials);
    return logNormalInterval(ratio, std::sqrt(1 / cells.rowEvent - 1 / rowTrials +
                                              1 / cells.referenceEvent - 1 / referenceTrials));
}

Estimate newcombeRiskDifference(const ComparisonCells &cells)
{
    const Estimate row = wilsonProportion(cells.rowEvent, cells.rowEvent + cells.rowOther);
    const Estimate reference =
        wilsonProportion(cells.referenceEvent, cells.referenceEvent + cells.referenceOther);
    const double difference = row.value - reference.value;
    return {difference,
            difference - std::hypot(row.value - row.lower, reference.upper - reference.value),
            difference + std::hypot(row.upper - row.value, reference.value - reference.lower)};
}

EffectSizes effectSizes(CountRows rows, const CellTable &cells, double pearsonChiSquare,
                        int eventColumn, int referenceRow)
{
    EffectSizes sizes;
    // min(rows, columns) - 1 is 1 for every 2 x n table.
    sizes.cramersV = phiCoefficient(pearsonChiSquare, cells.total);
    sizes.overallProportion = cells.columnTotals[eventColumn] / cells.total;
    for (std::size_t r = 0; r < rows.size(); ++r)
        sizes.proportions.push_back(wilsonProportion(rows[r][eventColumn], cells.rowTotals[r]));

    for (int r = 0; r < int(rows.size()); ++r) {
        if (r != referenceRow)
            sizes.comparisons.push_back(rowComparison(rows, r, referenceRow, eventColumn));
    }
    return sizes;
}

RowComparison rowComparison(CountRows rows, int row, int referenceRow, int eventColumn)
{
    const ComparisonCells counts = comparisonCells(rows, row, referenceRow, eventColumn);
    RowComparison comparison;
    comparison.row = row;
    comparison.oddsRatioCorrected = oddsRatioNeedsCorrection(counts);
    comparison.oddsRatio =
        woolfOddsRatio(comparison.oddsRatioCorrected ? withHalfAdded(counts) : counts);
    comparison.riskRatioCorrected = riskRatioNeedsCorrection(counts);
    comparison.riskRatio =
        katzRiskRatio(comparison.riskRatioCorrected ? withHalfAdded(counts) : counts);
    comparison.riskDifference = newcombeRiskDifference(counts);
    return comparison;
}

} // namespace Analysis
