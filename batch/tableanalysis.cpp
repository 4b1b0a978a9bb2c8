/*
 * Works out one table's TableResult for the columns asked for. It takes the total first, then the
 * chi-square groups from evaluate() and the cell statistics, then Fisher's test. For a 2 x 2 with
 * no empty row or column it adds the row comparison and the conditional odds ratio. A row or
 * column of zeros stops all chi-square work with a note, and cell statistics are made only when
 * the tests group or a refused table needs them.
 */
#include "batch/tableanalysis.h"

#include "stats/associationtests.h"
#include "stats/cellstatistics.h"
#include "stats/evaluation.h"
#include "stats/tabledetails.h"

#include <optional>

namespace Batch
{

namespace
{

bool hasEmptyLine(const Analysis::Table &table)
{
    // These are column totals. For example, rows {0, 2} and {0, 5} pass the row check but leave
    // left at 0, so the table has an empty column.
    double left = 0;
    double right = 0;
    for (const auto &row : table.usedRows()) {
        if (row[0] + row[1] == 0)
            return true;
        left += row[0];
        right += row[1];
    }
    return left == 0 || right == 0;
}

// The results list's values, or for a table it refuses for a small expected count, the same
// statistic from the details' formulas: Yates' for a 2 x 2, Pearson's otherwise, and phi
// from it as the list makes it.
void addChiSquare(const Analysis::Evaluation &evaluation, const Analysis::CellTable *cells,
                  TableResult &result)
{
    if (evaluation.accepted()) {
        result.chiSquare = evaluation.chi;
        result.degreesOfFreedom = evaluation.degreesOfFreedom();
        result.phi = evaluation.phi;
        result.exactP = evaluation.exactTailP;
        return;
    }
    // cells is non-null here, because analyseTable makes it whenever the evaluation is not
    // accepted.
    const Analysis::ChiSquareTest test = evaluation.table.rows == 2
                                             ? Analysis::yatesChiSquare(*cells)
                                             : Analysis::pearsonChiSquare(*cells);
    result.chiSquare = test.statistic;
    result.degreesOfFreedom = test.degreesOfFreedom;
    // For example, a statistic of 4 over a total of 100 gives phi = sqrt(0.04) = 0.2.
    result.phi = std::sqrt(test.statistic / evaluation.total);
    result.exactP = test.p;
}

} // namespace

TableResult analyseTable(const Analysis::Table &table, const Columns &columns)
{
    TableResult result;
    const Analysis::CountRows rows = table.usedRows();
    for (const auto &row : rows)
        result.total += row[0] + row[1];
    const bool empty = hasEmptyLine(table);
    const bool chiSquare = columns.has(Group::ChiSquare);
    const bool tests = columns.has(Group::Tests);
    // The empty check comes first, so evaluate() is never called for such a table and every
    // chi-square value stays NaN.
    if ((chiSquare || tests) && empty) {
        result.note = ChiSquareNote::EmptyLine;
    } else if (chiSquare || tests) {
        const Analysis::Evaluation evaluation = Analysis::evaluate(table);
        if (!evaluation.accepted())
            result.note = ChiSquareNote::SmallExpected;
        std::optional<Analysis::CellTable> cells;
        if (tests || !evaluation.accepted())
            cells = Analysis::cellStatistics(rows);
        if (chiSquare)
            addChiSquare(evaluation, cells ? &*cells : nullptr, result);
        if (tests) {
            // cells is always set here, since the tests group alone is enough to make it.
            const Analysis::ChiSquareTest pearson = Analysis::pearsonChiSquare(*cells);
            const Analysis::ChiSquareTest likelihoodRatio =
                Analysis::likelihoodRatioChiSquare(*cells);
            result.pearson = pearson.statistic;
            result.pearsonP = pearson.p;
            result.gSquare = likelihoodRatio.statistic;
            result.gSquareP = likelihoodRatio.p;
            // The trend test needs more than two rows; for a 2 x 2 it stays NaN.
            if (table.rows > 2) {
                const Analysis::ChiSquareTest trend = Analysis::trendChiSquare(*cells);
                result.trend = trend.statistic;
                result.trendP = trend.p;
            }
        }
    }
    if (columns.has(Group::Fisher))
        result.fisher = Analysis::fisherExactTest(rows);

    // The details window's default choices: the left column is the event, row 2 the
    // reference, so the odds ratio is ad / bc.
    result.comparison = table.rows == 2 && !empty;
    // Larger tables and tables with an empty line keep effects and conditionalOddsRatio at their
    // defaults, with comparison false; the writer turns these into empty fields.
    if (!result.comparison)
        return result;
    constexpr int kEventColumn = 0;
    const int referenceRow = Analysis::defaultReferenceRow(2);
    // The compared row is the other one of the two, 1 - referenceRow.
    if (columns.has(Group::OddsRatio) || columns.has(Group::Risks))
        result.effects =
            Analysis::rowComparison(rows, 1 - referenceRow, referenceRow, kEventColumn);
    if (columns.has(Group::ExactOddsRatio)) {
        const Analysis::FisherTwoByTwo fisher =
            Analysis::twoByTwoFisher(rows, kEventColumn, referenceRow);
        result.conditionalOddsRatio = {fisher.oddsRatio, fisher.lower, fisher.upper};
    }
    return result;
}

} // namespace Batch
