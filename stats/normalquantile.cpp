#include "stats/normalquantile.h"

#include <cmath>
#include <numbers>

namespace Analysis
{

double normalUpperTail(double z)
{
    return 0.5 * std::erfc(z / std::numbers::sqrt2);
}

double normalUpperQuantile(double q)
{
    if (!(q > 0 && q < 1))
        return q == 0 ? INFINITY : q == 1 ? -INFINITY : NAN;
    // The lower half by symmetry, so that the iteration works where q is small.
    if (q > 0.5)
        return -normalUpperQuantile(1 - q);
    // A start within about 0.01 of the root (the rational approximation 26.2.23 of
    // Abramowitz and Stegun), then Halley steps on the tail itself.
    const double t = std::sqrt(-2 * std::log(q));
    double z = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                       (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    for (int step = 0; step < 6; ++step) {
        const double density = std::exp(-0.5 * z * z) / std::sqrt(2 * std::numbers::pi);
        const double excess = normalUpperTail(z) - q;
        // Newton's step for tail(z) = q, with Halley's curvature term.
        const double newton = excess / density;
        const double change = newton / (1 - 0.5 * z * newton);
        z += change;
        if (std::fabs(change) <= 1e-16 * std::fabs(z))
            break;
    }
    return z;
}

double normalTwoSided95()
{
    // Worked out once: every interval of every table asks for it.
    static const double z = normalUpperQuantile(0.025);
    return z;
}

} // namespace Analysis
