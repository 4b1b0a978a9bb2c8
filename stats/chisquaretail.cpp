#include "stats/chisquaretail.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Analysis
{

double chiSquareUpperTail(double chi, int degreesOfFreedom)
{
    if (std::isnan(chi) || degreesOfFreedom < 1 || degreesOfFreedom > 4)
        return std::numeric_limits<double>::quiet_NaN();
    if (chi <= 0)
        return 1;
    if (std::isinf(chi))
        return 0;
    // With h = chi / 2 (exact in binary), the tail is the regularised upper incomplete
    // gamma function Q(k / 2, h). For whole and half-integer k / 2 it reduces to erfc and
    // exp. Both terms of the odd cases are positive, so nothing cancels in the far tail.
    const double h = chi / 2;
    switch (degreesOfFreedom) {
    case 1:
        return std::erfc(std::sqrt(h));
    case 2:
        return std::exp(-h);
    case 3:
        return std::erfc(std::sqrt(h)) + 2 * std::numbers::inv_sqrtpi * std::sqrt(h) * std::exp(-h);
    default:
        return std::exp(-h) * (1 + h);
    }
}

} // namespace Analysis
