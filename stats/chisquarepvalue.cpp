#include "stats/chisquarepvalue.h"

#include "stats/chisquaretail.h"
#include "stats/logbinomial.h"

#include <cmath>
#include <numbers>

namespace Analysis
{

namespace
{

// log(e^-x x^a / Gamma(a)) for a whole or half-integer a.
double logGammaDensityFactor(double a, double x)
{
    if (a >= 16 || a == std::floor(a)) {
        // log Gamma(a) = log((a - 1)!) through Stirling's series and its exact error, so
        // that a log x - x - log Gamma(a) = -deviance(a, x) + log(a / 2 pi) / 2 - error(a),
        // with nothing left to cancel.
        const double n = a;
        return -deviance(n, x, n - x) + 0.5 * std::log(n / (2 * std::numbers::pi)) -
               stirlingError(n);
    }
    // A half-integer below 16: Gamma(a) = Gamma(1/2) (1/2) (3/2) ... (a - 1).
    double gamma = std::sqrt(std::numbers::pi);
    for (double factor = 0.5; factor < a; factor += 1)
        gamma *= factor;
    return a * std::log(x) - x - std::log(gamma);
}

// P(a, x) by its series, for x < a + 1: e^-x x^a / Gamma(a + 1) times the sum of
// x^n / ((a + 1) ... (a + n)).
double lowerBySeries(double a, double x)
{
    double term = 1;
    double sum = 1;
    for (int n = 1; n < 10000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (term < 1e-17 * sum)
            break;
    }
    return std::exp(logGammaDensityFactor(a, x) - std::log(a)) * sum;
}

// Q(a, x) by its continued fraction, for x >= a + 1 (modified Lentz).
double upperByContinuedFraction(double a, double x)
{
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 10000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-16)
            break;
    }
    return std::exp(logGammaDensityFactor(a, x)) * h;
}

} // namespace

double chiSquarePValue(double chi, int degreesOfFreedom)
{
    if (std::isnan(chi) || degreesOfFreedom < 1)
        return NAN;
    if (degreesOfFreedom <= 4)
        return chiSquareUpperTail(chi, degreesOfFreedom);
    if (chi <= 0)
        return 1;
    if (std::isinf(chi))
        return 0;
    const double a = degreesOfFreedom / 2.0;
    const double x = chi / 2;
    if (x < a + 1)
        return 1 - lowerBySeries(a, x);
    return upperByContinuedFraction(a, x);
}

} // namespace Analysis
