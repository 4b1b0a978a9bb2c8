#pragma once

namespace Analysis
{

// The exact upper-tail probability P(X >= chi) of the chi-square distribution with
// 1 to 4 degrees of freedom, in closed form. Relative accuracy about 1e-13 wherever the
// result is above 1e-300; it is 0 only where it underflows. A chi of 0 or below gives 1,
// and NaN is returned for other degrees of freedom or a NaN chi.
double chiSquareUpperTail(double chi, int degreesOfFreedom);

} // namespace Analysis
