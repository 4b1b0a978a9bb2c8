#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

// The root searches of the conditional odds ratios: functions increasing in a log odds
// ratio, solved to the last bits of it, so that the odds ratio keeps its relative digits.
namespace Analysis::detail
{

// No log odds ratio of whole counts below 2^53 reaches 80 in size; beyond 600, e^theta
// times a product of two counts would overflow.
inline constexpr double kLargestLogOdds = 600;

// Brent's root finder as R's uniroot runs it (zeroin), given a bracket [a, b] and the
// function's values at its ends, of opposite signs. The tolerance is absolute, to the last
// bits of a log odds ratio: its error is the odds ratio's relative error.
template <typename Function> double brentRoot(Function f, double a, double b, double fa, double fb)
{
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    double c = a;
    double fc = fa;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double previousStep = b - a;
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * DBL_EPSILON * std::max(1.0, std::fabs(b));
        double step = (c - b) / 2;
        if (std::fabs(step) <= tolerance || fb == 0)
            return b;
        if (std::fabs(previousStep) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
            // Interpolation: secant with two points, inverse quadratic with three.
            const double cb = c - b;
            double p;
            double q;
            if (a == c) {
                const double t1 = fb / fa;
                p = cb * t1;
                q = 1 - t1;
            } else {
                const double qa = fa / fc;
                const double t1 = fb / fc;
                const double t2 = fb / fa;
                p = t2 * (cb * qa * (qa - t1) - (b - a) * (t1 - 1));
                q = (qa - 1) * (t1 - 1) * (t2 - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (p < 0.75 * cb * q - std::fabs(tolerance * q) / 2 &&
                p < std::fabs(previousStep * q / 2))
                step = p / q;
        }
        if (std::fabs(step) < tolerance)
            step = step > 0 ? tolerance : -tolerance;
        a = b;
        fa = fb;
        b += step;
        fb = f(b);
        if (std::isnan(fb))
            return NAN;
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
        }
    }
    return b;
}

// The root of `f`, increasing in the log odds ratio, searched outwards from `guess` by
// steps that double from `step` until it is bracketed; nothing (NaN) where f is NaN or
// keeps its sign.
template <typename Function> double increasingRoot(Function f, double guess, double step)
{
    double near = guess;
    double nearValue = f(guess);
    if (std::isnan(nearValue))
        return NAN;
    if (nearValue == 0)
        return guess;
    const double direction = nearValue < 0 ? 1 : -1;
    for (;;) {
        const double far = std::clamp(near + direction * step, -kLargestLogOdds, kLargestLogOdds);
        const double farValue = f(far);
        if (std::isnan(farValue))
            return NAN;
        if ((farValue < 0) != (nearValue < 0) || farValue == 0)
            return brentRoot(f, near, far, nearValue, farValue);
        if (far == near)
            return NAN;
        near = far;
        nearValue = farValue;
        step *= 2;
    }
}

} // namespace Analysis::detail
