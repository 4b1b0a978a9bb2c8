#include "stats/exact/detail/stratapvalue.h"

#include "stats/exact/detail/logoddsroot.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Analysis::detail
{

namespace
{

// R's tolerance for ties: a value counts as at most as probable as the observed one within
// a relative 1e-7.
const double kTies = std::log1p(1e-7);
// The part of p the terms beyond a window may make at most, to take p from the window.
constexpr double kNegligible = 1e-13;
// Windows a search for the other side's tail may make.
constexpr int kMostSteps = 20;

// p from one window at odds ratio 1 holding the observed S, where the terms beyond it
// are negligible next to the observed term.
std::optional<ConditionalPValues> fromOneWindow(const SumWindow &window, double observed)
{
    if (observed < window.first || observed > window.last() || window.logWeights.size() < 2)
        return std::nullopt;
    const std::size_t count = window.logWeights.size();
    const auto at = [&](std::size_t i) {
        return logCentral(window, window.first + double(i), observed);
    };
    const double logObserved = logCentral(window, observed, observed);
    // Beyond a cut end the terms fall at least as fast as over its last step (the
    // distribution is log-concave): a geometric series bounds them.
    double beyond = 0;
    const auto bound = [&](std::size_t end, std::size_t inner) {
        const double fall = at(inner) - at(end);
        if (fall <= 0)
            return false;
        beyond += std::exp(at(end) - logObserved) / -std::expm1(-fall);
        return true;
    };
    if (!window.fromLowest && !bound(0, 1))
        return std::nullopt;
    if (!window.toHighest && !bound(count - 1, count - 2))
        return std::nullopt;
    if (beyond > kNegligible)
        return std::nullopt;
    double largest = -INFINITY;
    for (std::size_t i = 0; i < count; ++i)
        largest = std::max(largest, at(i));
    double total = 0;
    double asExtreme = 0;
    double less = 0;
    double greater = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = window.first + double(i);
        const double value = std::exp(at(i) - largest);
        total += value;
        if (at(i) <= logObserved + kTies)
            asExtreme += value;
        if (s <= observed)
            less += value;
        if (s >= observed)
            greater += value;
    }
    return ConditionalPValues{std::min(1.0, asExtreme / total), std::min(1.0, less / total),
                              std::min(1.0, greater / total)};
}

// The tail of the other side, beyond the value as probable as the observed one (log
// probability `level`). `side` is +1 where the observed S lies above the central mean.
std::optional<double> otherTail(StrataSum &sum, double level, int side)
{
    const double centre = sum.centralMean();
    const double observed = sum.observed();
    const double end = side > 0 ? sum.lowest() : sum.highest();
    if (sum.logCentralAtEnd(side < 0) > level)
        return 0.0; // even the far end is more probable
    // Distance outwards on the other side, from the central mean.
    const auto outwards = [&](double s) { return (centre - s) * side; };
    double guess = std::clamp(2 * centre - observed, std::min(end, centre), std::max(end, centre));
    for (int step = 0; step < kMostSteps; ++step) {
        // A window centred on the guess: at the theta where E(S) is the guess, just inside
        // the range, where the mean cannot reach its ends.
        const double target = std::clamp(guess, sum.lowest() + 0.5, sum.highest() - 0.5);
        const double theta = increasingRoot(
            [&](double t) { return sum.meanMinusObserved(t) - (target - observed); }, 0, 1);
        const SumWindow *window = std::isnan(theta) ? nullptr : sum.windowFor(theta);
        if (!window)
            return std::nullopt;
        // The window's values on the other side, innermost first.
        const double nearCentre = side > 0 ? std::ceil(centre) - 1 : std::floor(centre) + 1;
        const double innermost =
            side > 0 ? std::min(window->last(), nearCentre) : std::max(window->first, nearCentre);
        const double outermost = side > 0 ? window->first : window->last();
        if (innermost < window->first || innermost > window->last()) {
            // The window lies on the observed side: look farther out.
            guess = std::round((guess + end) / 2);
            continue;
        }
        const double stepOut = -side;
        const auto logAt = [&](double s) { return logCentral(*window, s, observed); };
        const bool crossingInwards = logAt(innermost) <= level && innermost != nearCentre;
        const bool crossingOutwards = logAt(outermost) > level && outermost != end;
        if (crossingInwards || crossingOutwards) {
            // The crossing lies beyond the window: a Newton step on the log probability,
            // from the end nearer to it, with the slope of its last step.
            const double from = crossingInwards ? innermost : outermost;
            const double neighbour = crossingInwards ? from + stepOut : from - stepOut;
            if (neighbour < window->first || neighbour > window->last())
                return std::nullopt;
            const double slope =
                (logAt(from) - logAt(neighbour)) / (outwards(from) - outwards(neighbour)); // < 0
            if (!(slope < 0))
                return std::nullopt;
            const double distance = outwards(from) + (level - logAt(from)) / slope;
            guess = std::clamp(centre - side * std::round(distance), std::min(end, centre),
                               std::max(end, centre));
            continue;
        }
        // The crossing is in the window: the innermost value at most as probable.
        double crossing = innermost;
        while (logAt(crossing) > level && crossing != outermost)
            crossing += stepOut;
        // Its tail is summed here if it lies well inside the window, where the terms
        // beyond the window's cut are negligible next to it.
        const double own = window->logWeights[std::size_t(crossing - window->first)];
        const double ownLargest =
            *std::max_element(window->logWeights.begin(), window->logWeights.end());
        if (own < ownLargest - StrataSum::kMargin && crossing != end) {
            guess = crossing;
            continue;
        }
        double tail = 0;
        for (double s = crossing; s >= window->first && s <= window->last(); s += stepOut)
            tail += std::exp(logAt(s));
        return tail;
    }
    return std::nullopt;
}

} // namespace

ConditionalPValues conditionalPValues(StrataSum &sum, double mleTheta)
{
    const double observed = sum.observed();
    const SumWindow *central = sum.windowFor(0);
    if (!central)
        return {};
    if (const std::optional<ConditionalPValues> p = fromOneWindow(*central, observed))
        return *p;
    // Far out: the observed term and its own tail from the window where S is the mean, or
    // the observed end of the range alone.
    const double centre = sum.centralMean();
    const int side = observed > centre ? 1 : -1;
    double level;
    double sameSide = 0;
    double beyond = 0; // the observed term and the tail beyond it
    if (std::isinf(mleTheta)) {
        level = sum.logCentralAtEnd(side > 0);
        sameSide = beyond = std::exp(level);
    } else {
        const SumWindow *window = sum.windowFor(mleTheta);
        if (!window)
            return {};
        level = logCentral(*window, observed, observed);
        for (double s = window->first; s <= window->last(); s += 1) {
            const double value = logCentral(*window, s, observed);
            if ((s - centre) * side > 0 && value <= level + kTies)
                sameSide += std::exp(value);
            if ((s - observed) * side >= 0)
                beyond += std::exp(value);
        }
    }
    const std::optional<double> other = otherTail(sum, level + kTies, side);
    if (!other)
        return {};
    // The observed side's tail is far below 1: the other one-sided p is 1 less it, but for
    // the observed term, which both hold.
    const double near = std::min(1.0, 1 - beyond + std::exp(level));
    return {std::min(1.0, sameSide + *other), side < 0 ? beyond : near, side > 0 ? beyond : near};
}

} // namespace Analysis::detail
