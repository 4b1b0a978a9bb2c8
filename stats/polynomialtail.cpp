/*
 * Evaluates a cubic in ln chi, with coefficients chosen by table size, to estimate the chi-square
 * tail, and returns the display range stored beside each size's coefficients.
 */
#include "stats/polynomialtail.h"

#include "stats/table.h"

#include <array>
#include <cassert>
#include <cmath>

namespace Analysis
{

namespace
{

struct TableSizeConstants {
    PolynomialTailRange range;
    double c3, c2, c1, c0; // estimate c3·x³ + c2·x² − c1·x + c0, x = ln chi
};

// Indexed by the number of rows − 2.
constexpr std::array<TableSizeConstants, 4> kTableSizes = {{
    {{2.7, 10.83}, -0.0198989, 0.164221, 0.446434, 0.401619},
    {{4.6, 13.82}, -0.0533518, 0.438928, 1.20436, 1.10735},
    {{6.25, 16.27}, -0.0897029, 0.764223, 2.17794, 2.07681},
    {{7.77, 18.47}, -0.129456, 1.1413, 3.3639, 3.3155},
}};

} // namespace

double polynomialTailEstimate(double chi, long long rows)
{
    // Any other size returns 0 before the table is indexed.
    if (!isTableSize(rows))
        return 0;
    const TableSizeConstants &c = kTableSizes[rows - kMinRows];
    const double x = std::log(chi);
    // c1 is stored positive and subtracted below, as in the struct's formula.
    double t = c.c3 * std::pow(x, 3);
    t = t + c.c2 * std::pow(x, 2);
    t = t - c.c1 * x;
    t = t + c.c0;
    return t;
}

PolynomialTailRange polynomialTailRange(long long rows)
{
    assert(isTableSize(rows) && "table size outside 2 to 5");
    // With asserts off, at() throws std::out_of_range for any index outside the four entries.
    return kTableSizes.at(rows - kMinRows).range;
}

} // namespace Analysis
