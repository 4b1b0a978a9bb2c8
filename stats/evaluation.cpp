/*
 * Builds a table's evaluation from its cell statistics: a refusal for a non-finite value or an
 * expected frequency below 5, or else chi-square (Yates' for two rows), its exact p, the
 * polynomial estimate and phi.
 */
#include "stats/evaluation.h"

#include "stats/associationtests.h"
#include "stats/cellstatistics.h"
#include "stats/polynomialtail.h"

#include <cassert>
#include <cmath>

namespace Analysis
{

Evaluation evaluate(const Table &table)
{
    assert(isTableSize(table.rows) && "table size outside 2 to 5");
    Evaluation e;
    e.table = table;
    const CellTable cells = cellStatistics(table.usedRows());
    e.total = cells.total;
    // Letters run across each row, then down it: letter 3 is row 1, column 1.
    for (int letter = 0; letter < table.letters(); ++letter)
        e.expected[letter] = cells.rows[letter / 2][letter % 2].expected;

    bool finite = std::isfinite(e.total);
    for (int letter = 0; letter < table.letters(); ++letter)
        finite = finite && std::isfinite(e.expected[letter]);
    if (!finite) {
        e.refusal = Refusal::NotFinite;
        return e;
    }
    // This runs after the finiteness check because a NaN expected frequency is not below 5 and
    // would pass.
    for (int letter = 0; letter < table.letters(); ++letter) {
        if (e.smallExpected(letter)) {
            e.refusal = Refusal::SmallExpected;
            return e;
        }
    }

    // Yates' correction for a 2 x 2 table, as the details give it too.
    const ChiSquareTest test = table.rows == 2
                                   ? yatesChiSquare(cells, Deviation::CountMinusExpected)
                                   : pearsonChiSquare(cells, Deviation::CountMinusExpected);
    if (!std::isfinite(test.statistic)) {
        e.refusal = Refusal::NotFinite;
        return e;
    }
    e.chi = test.statistic;
    e.exactTailP = test.p;
    e.estimate = polynomialTailEstimate(e.chi, table.rows);
    // For two rows, phi comes from the Yates-corrected statistic.
    e.phi = phiCoefficient(e.chi, e.total);
    return e;
}

} // namespace Analysis
