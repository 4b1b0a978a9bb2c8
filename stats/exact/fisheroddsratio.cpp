#include "stats/exact/fisheroddsratio.h"

#include "stats/noncentralhypergeometric.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Analysis
{

namespace
{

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
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
        }
    }
    return b;
}

// No log odds ratio of whole counts below 2^53 reaches 80 in size; beyond 600, e^theta
// times a product of two counts would overflow.
constexpr double kLargestLogOdds = 600;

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

bool wholeCount(double count)
{
    return count >= 0 && count < 0x1p53 && count == std::floor(count);
}

} // namespace

FisherTwoByTwo fisherTwoByTwo(const ComparisonCells &cells)
{
    FisherTwoByTwo fisher;
    if (!wholeCount(cells.rowEvent) || !wholeCount(cells.rowOther) ||
        !wholeCount(cells.referenceEvent) || !wholeCount(cells.referenceOther)) {
        // The conditional distribution is one of whole counts; a pasted negative or
        // fractional count has none.
        fisher.pLess = fisher.pGreater = fisher.midPLess = fisher.midPGreater =
            fisher.midPTwoSided = fisher.oddsRatio = fisher.lower = fisher.upper = NAN;
        return fisher;
    }
    const double firstRow = cells.rowEvent + cells.rowOther;
    const double secondRow = cells.referenceEvent + cells.referenceOther;
    const double firstColumn = cells.rowEvent + cells.referenceEvent;
    const auto at = [&](double logOddsRatio) {
        return NoncentralHypergeometric(firstRow, secondRow, firstColumn, logOddsRatio);
    };
    const double x = cells.rowEvent;
    const NoncentralHypergeometric independence = at(0);
    fisher.pLess = independence.lowerTail(x);
    fisher.pGreater = independence.upperTail(x);
    const double halfAtX = independence.probability(x) / 2;
    fisher.midPLess = fisher.pLess - halfAtX;
    fisher.midPGreater = fisher.pGreater - halfAtX;
    // At most 1: the two one-sided mid-p add up to 1, but only up to rounding.
    fisher.midPTwoSided = std::min(1.0, 2 * std::min(fisher.midPLess, fisher.midPGreater));

    // The search starts from the log odds ratio of the counts with 0.5 added and its
    // standard error, which the conditional estimates lie close to.
    const ComparisonCells half{cells.rowEvent + 0.5, cells.rowOther + 0.5,
                               cells.referenceEvent + 0.5, cells.referenceOther + 0.5};
    const double guess =
        std::log(half.rowEvent * half.referenceOther / (half.rowOther * half.referenceEvent));
    const double spread = std::sqrt(1 / half.rowEvent + 1 / half.rowOther +
                                    1 / half.referenceEvent + 1 / half.referenceOther);
    const double reach = 2 * spread;
    const bool lowest = x == independence.lowest();
    const bool highest = x == independence.highest();

    // The tails of x fall (lower) and rise (upper) with the odds ratio; their logarithms
    // are searched, which are nearly straight in the log odds ratio far into the tails.
    const double logAlpha = std::log(0.025);
    const auto logOf = [](double p) { return std::log(std::max(p, DBL_MIN)); };
    if (lowest)
        fisher.oddsRatio = 0;
    else if (highest)
        fisher.oddsRatio = INFINITY;
    else
        fisher.oddsRatio = std::exp(
            increasingRoot([&](double theta) { return at(theta).meanMinus(x); }, guess, spread));
    fisher.lower = lowest
                       ? 0
                       : std::exp(increasingRoot(
                             [&](double theta) { return logOf(at(theta).upperTail(x)) - logAlpha; },
                             guess - reach, spread));
    fisher.upper = highest
                       ? INFINITY
                       : std::exp(increasingRoot(
                             [&](double theta) { return logAlpha - logOf(at(theta).lowerTail(x)); },
                             guess + reach, spread));
    return fisher;
}

} // namespace Analysis
