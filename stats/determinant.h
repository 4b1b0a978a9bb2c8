#pragma once

#include <cmath>

namespace Analysis
{

// a d - b c to within a unit in the last place, by Kahan's algorithm, and exactly 0 where
// a d = b c: either product alone may be rounded, and with counts near 1e14 their
// difference would then keep none of its digits.
inline double determinant(double a, double b, double c, double d)
{
    const double bc = b * c;
    const double error = std::fma(-b, c, bc); // bc - b c, exactly
    return std::fma(a, d, -bc) + error;
}

} // namespace Analysis
