/*
 * Builds a single table's details: cell statistics feed the association tests, and both feed the
 * effect sizes. Fisher's test for a 2 x 2, or the pairwise row comparisons for larger tables, is
 * added on top.
 */
#include "stats/tabledetails.h"

#include "stats/evaluation.h"

#include <algorithm>

namespace Analysis
{

TableDetails closedFormDetails(CountRows rows, int eventColumn, int referenceRow)
{
    TableDetails details;
    details.cells = cellStatistics(rows);
    details.tests = associationTests(details.cells);
    details.effects = effectSizes(rows, details.cells, details.tests.pearson.statistic, eventColumn,
                                  referenceRow);
    Table table;
    table.rows = int(rows.size());
    // Rows are copied into a Table so that evaluate sees the same counts as the results list.
    std::copy(rows.begin(), rows.end(), table.counts.begin());
    if (const Evaluation listed = evaluate(table); listed.accepted())
        details.resultsList = ResultsListValues{listed.chi, listed.phi};
    return details;
}

FisherTwoByTwo twoByTwoFisher(CountRows rows, int eventColumn, int referenceRow)
{
    // In a 2 x 2, 1 - referenceRow is the other row, so referenceRow must be 0 or 1 here.
    return fisherTwoByTwo(comparisonCells(rows, 1 - referenceRow, referenceRow, eventColumn));
}

TableDetails tableDetails(CountRows rows, int eventColumn, int referenceRow)
{
    TableDetails details = closedFormDetails(rows, eventColumn, referenceRow);
    if (rows.size() == 2)
        details.fisher = twoByTwoFisher(rows, eventColumn, referenceRow);
    else
        details.pairs = pairwiseRows(rows, eventColumn);
    return details;
}

} // namespace Analysis
