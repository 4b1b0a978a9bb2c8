#include "stats/evaluation.h"

#include "stats/chisquaretail.h"
#include "stats/polynomialtail.h"

#include <cassert>
#include <cmath>

namespace Analysis
{

double expectedFrequency(double rowSum, double columnSum, double total)
{
    return (rowSum * columnSum) / total;
}

namespace
{

// The sums are added in a fixed order (rows 1 and 2 first, then each further row) so
// that every run of the same table gives the same bits.
void addSums(Evaluation &e)
{
    const Table &t = e.table;
    e.columnSums[0] = t.cell(0) + t.cell(2);
    e.columnSums[1] = t.cell(1) + t.cell(3);
    e.rowSums[0] = t.cell(0) + t.cell(1);
    e.rowSums[1] = t.cell(2) + t.cell(3);
    e.total = ((t.cell(0) + t.cell(1)) + t.cell(2)) + t.cell(3);
    for (int row = 2; row < t.rows; ++row) {
        const double left = t.cell(2 * row);
        const double right = t.cell(2 * row + 1);
        e.rowSums[row] = left + right;
        e.columnSums[0] = e.columnSums[0] + left;
        e.columnSums[1] = e.columnSums[1] + right;
        e.total = (e.total + left) + right;
    }
    for (int letter = 0; letter < t.letters(); ++letter)
        e.expected[letter] =
            expectedFrequency(e.rowSums[letter / 2], e.columnSums[letter % 2], e.total);
}

// Terms added in letter order; for 2 x 2 with Yates' correction, deliberately not
// clamped at zero: a cell with |O − E| below 0.5 still adds (0.5 − |O − E|)² / E.
double chiSquare(const Evaluation &e)
{
    const bool yates = e.table.rows == 2;
    double chi = 0;
    for (int letter = 0; letter < e.table.letters(); ++letter) {
        const double observed = e.table.cell(letter);
        const double expected = e.expected[letter];
        const double deviation = yates ? std::fabs(observed - expected) - 0.5 : observed - expected;
        const double term = std::pow(deviation, 2) / expected;
        chi = letter == 0 ? term : chi + term;
    }
    return chi;
}

} // namespace

Evaluation evaluate(const Table &table)
{
    assert(isTableSize(table.rows) && "table size outside 2 to 5");
    Evaluation e;
    e.table = table;
    addSums(e);

    bool finite = std::isfinite(e.total);
    for (int letter = 0; letter < table.letters(); ++letter)
        finite = finite && std::isfinite(e.expected[letter]);
    if (!finite) {
        e.refusal = Refusal::NotFinite;
        return e;
    }
    for (int letter = 0; letter < table.letters(); ++letter) {
        if (e.smallExpected(letter)) {
            e.refusal = Refusal::SmallExpected;
            return e;
        }
    }

    e.chi = chiSquare(e);
    if (!std::isfinite(e.chi)) {
        e.refusal = Refusal::NotFinite;
        e.chi = 0;
        return e;
    }
    e.estimate = polynomialTailEstimate(e.chi, table.rows);
    e.phi = std::sqrt(e.chi / e.total);
    e.exactTailP = chiSquareUpperTail(e.chi, e.degreesOfFreedom());
    return e;
}

} // namespace Analysis
