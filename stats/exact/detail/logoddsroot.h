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

// A value of a function and its derivative.
struct ValueAndSlope {
    double value = 0;
    double slope = 0;
};

// The root of `f`, increasing in the log odds ratio and returning its value and
// derivative, by Newton's method from `guess`, its steps at most `largestStep` long and
// kept within the bracket the signs so far have shown (halving it where a step would leave
// it). Newton's error after a step is about c times the square of the step, with c seen
// from the last two steps: it stops once that is below a quarter of the last bit of the log
// odds ratio (of 1 where that is smaller), c taken as at least 1. Nothing (NaN) where f is
// NaN or it does not settle within 100 steps; the caller then searches as increasingRoot
// does.
template <typename Function> double newtonRoot(Function f, double guess, double largestStep)
{
    double below = -kLargestLogOdds; // f < 0 there, as far as is known
    double above = kLargestLogOdds;  // f > 0
    double theta = std::clamp(guess, below, above);
    double previousStep = INFINITY;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const ValueAndSlope at = f(theta);
        if (std::isnan(at.value))
            return NAN;
        if (at.value == 0)
            return theta;
        (at.value < 0 ? below : above) = theta;
        double step = -at.value / at.slope;
        bool newton = at.slope > 0 && std::isfinite(step) && std::fabs(step) <= largestStep;
        if (!(at.slope > 0) || !std::isfinite(step))
            step = at.value < 0 ? largestStep : -largestStep;
        double next = theta + std::clamp(step, -largestStep, largestStep);
        if (!(next > below && next < above)) {
            next = below + (above - below) / 2;
            newton = false;
        }
        const double magnitude = std::max(1.0, std::fabs(theta));
        const double size = std::fabs(next - theta);
        const double curvature = std::max(1.0, size / (previousStep * previousStep));
        if ((newton && curvature * size * size <= DBL_EPSILON / 4 * magnitude) ||
            above - below <= 4 * DBL_EPSILON * magnitude)
            return next;
        previousStep = newton ? size : INFINITY;
        theta = next;
    }
    return NAN;
}
} // namespace Analysis::detail
