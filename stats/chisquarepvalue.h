#pragma once

// The upper-tail probability P(X >= chi) of the chi-square distribution with any number of
// degrees of freedom from 1 on: chiSquareUpperTail's closed forms for 1 to 4, and the
// regularised upper incomplete gamma function Q(k / 2, chi / 2) beyond, by its series or
// continued fraction (Abramowitz and Stegun 6.5.29 and 6.5.31), with the factor
// e^-x x^a / Gamma(a) taken through the deviance so that it keeps its digits at many
// degrees of freedom. Relative accuracy about 1e-13 wherever the result is above 1e-300.
// NaN for a NaN chi or fewer than 1 degree of freedom.
namespace Analysis
{

double chiSquarePValue(double chi, int degreesOfFreedom);

} // namespace Analysis
