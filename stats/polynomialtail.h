#pragma once

// The estimate of the upper-tail probability of chi-square that the results list shows: a
// cubic in ln chi with coefficients of its own for tables of 2 to 5 rows, shown only
// between two chi values of its size.
namespace Analysis
{

// The chi values at which the upper-tail probability is about 0.1 and about 0.001: below
// the first the list says "> 0.1", above the second "< 0.001".
struct PolynomialTailRange {
    double lower = 0;
    double upper = 0;
};

// The estimate for a table of `rows` rows; 0 for any other size.
double polynomialTailEstimate(double chi, long long rows);

// The range of a table of `rows` rows, which must be 2 to 5.
PolynomialTailRange polynomialTailRange(long long rows);

} // namespace Analysis
